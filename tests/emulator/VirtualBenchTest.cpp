/*
 * Checks the virtual bench: its default device list, how bench.json is created, saved, reread and
 * refused with a message, and how faults, link model, model factories and identity writes survive
 * a round trip through the file. It also checks a running bus following edits made to the file,
 * station fixtures keeping their units under faults and in the line bench, and parsing of the
 * simulation command-line options. The last test installs the bench bus as the current driver, and
 * checks that it is removed again when the setup object goes out of scope.
 */
#include "emulator/VirtualBench.h"

#include "LineBench.h"
#include "TestRegistry.h"
#include "emulator/EmulatedFaultHandler.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBenchLive.h"
#include "emulator/VirtualBenchModelRegistry.h"
#include "emulator/VirtualBenchSetup.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiEmptyDriver.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualEchoHandler.h"
#include "usb/USBVirtualInterface.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// True only when the file opens and every byte is written.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class VirtualBenchTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultBenchCoversTheBoardsAndChips()
    {
        const QList<VirtualBenchEntry> entries = VirtualBench::defaultBench().entries();
        QSet<QChar> boards;
        QSet<quint32> chipTypes;
        int stations = 0;
        int unprefixed = 0;
        for (const VirtualBenchEntry& entry : entries) {
            chipTypes.insert(entry.chipType);
            // Exactly one default entry has a serial without the "ZV" prefix; it is counted here
            // and left out of the board and station checks.
            if (!entry.serial.startsWith("ZV")) {
                ++unprefixed;
                continue;
            }
            // The third serial character is taken as the board letter; dual high-speed chips are
            // left out of this set.
            if (entry.chipType != USBFtdiChipType::DualHighSpeed)
                boards.insert(entry.serial.at(2));
            if (entry.modelKind() == "teststation") {
                ++stations;
                // The station's serial carries "06701" at positions 4 to 8.
                QCOMPARE(entry.serial.mid(4, 5), QString("06701"));
            }
        }
        QVERIFY(boards.contains('A') && boards.contains('B') && boards.contains('D'));
        QVERIFY(chipTypes.contains(5) && chipTypes.contains(6) && chipTypes.contains(8) &&
                chipTypes.contains(9));
        QCOMPARE(stations, 1);
        QCOMPARE(unprefixed, 1);

        // Every chip shows up; the dual-channel one with two rows.
        quint32 rows = 0;
        // The bus lists one row per channel, so the one dual-channel chip adds one row to the
        // entry count.
        QCOMPARE(VirtualBench::defaultBench().createBus()->createDeviceInfoList(rows), 0);
        QCOMPARE(int(rows), entries.size() + 1);
    }

    void directoryIsCreatedAndKept()
    {
        QTemporaryDir temp;
        const QString dir = temp.filePath("bench");
        VirtualBench bench;
        QString error;
        // Opening a directory that does not exist yet creates it and fills it with the default
        // bench.
        QVERIFY2(VirtualBench::openDirectory(dir, bench, &error), qPrintable(error));
        QCOMPARE(bench.directory(), dir);
        QCOMPARE(bench.entries().size(), VirtualBench::defaultBench().entries().size());

        // What the file says is what the next run gets.
        QList<VirtualBenchEntry> entries = bench.entries().mid(0, 2);
        // Changes one flag and one model key so the reread can show that both reached the file.
        entries[1].eepromBlank = true;
        entries[1].model.insert("firmware", "9.9");
        bench.setEntries(entries);
        QVERIFY(bench.save(&error));
        VirtualBench reread;
        QVERIFY(VirtualBench::openDirectory(dir, reread, &error));
        QCOMPARE(reread.entries().size(), 2);
        QVERIFY(reread.entries().at(1).eepromBlank);
        QCOMPARE(reread.entries().at(1).model.value("firmware").toString(), QString("9.9"));
        // The whole JSON must match, not only the two edited fields.
        QCOMPARE(reread.toJson(), bench.toJson());
    }

    void badBenchFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        // An empty reason matches any message, so this row only requires the error to name
        // bench.json.
        QTest::newRow("not json") << QByteArray("{\"version\": 1,") << "";
        QTest::newRow("wrong version") << QByteArray("{\"version\": 7, \"devices\": []}") << "version";
        QTest::newRow("chip type")
            << QByteArray(R"({"version":1,"devices":[{"chipType":7,"serial":"ZV","location":1}]})")
            << "device 1: \"chipType\"";
        QTest::newRow("fractional location")
            << QByteArray(R"({"version":1,"devices":[{"chipType":5,"serial":"ZV","location":1.5}]})")
            << "location";
        QTest::newRow("negative device id")
            << QByteArray(
                   R"({"version":1,"devices":[{"chipType":5,"serial":"ZV","location":1,"deviceId":-3}]})")
            << "deviceId";
        QTest::newRow("serial too long for the dual chip")
            << QByteArray(
                   R"({"version":1,"devices":[{"chipType":6,"serial":"ZVBH0670100012345","location":1}]})")
            << "serial";
        QTest::newRow("no serial") << QByteArray(R"({"version":1,"devices":[{"chipType":5,"location":1}]})")
                                   << "serial";
        // Prefix up to the fault value; each row below closes it with a different fault object.
        const QByteArray device =
            R"({"version":1,"devices":[{"chipType":5,"serial":"ZV","location":1,"fault":)";
        QTest::newRow("fault not an object") << device + "3}]}"
                                             << "\"fault\" must be an object";
        QTest::newRow("unknown fault") << device + R"({"explode":1}}]})"
                                       << "\"fault\" takes one of";
        QTest::newRow("two faults") << device + R"({"dropReply":1,"corruptByte":2}}]})"
                                    << "one fault";
        QTest::newRow("negative count") << device + R"({"unplugAfterBytes":-1}}]})"
                                        << "unplugAfterBytes";
        QTest::newRow("stall without time") << device + R"({"stallAfterBytes":1}}]})"
                                            << "stallMs";
        // Reply counts start at 1, so a count of 0 is refused.
        QTest::newRow("reply zero") << device + R"({"dropReply":0}}]})"
                                    << "counts from 1";
        QTest::newRow("unknown key beside a fault") << device + R"({"dropReply":1,"after":2}}]})"
                                                    << "unknown key \"fault.after\"";
        // Keys the bench would otherwise ignore without a word.
        QTest::newRow("devices not a list")
            << QByteArray(R"({"version":1,"devices":"x"})") << "\"devices\" must be a list";
        QTest::newRow("device not an object")
            << QByteArray(R"({"version":1,"devices":[3]})") << "device 1 must be an object";
        QTest::newRow("misspelt root key")
            << QByteArray(R"({"version":1,"devices":[],"linkmodel":true})") << "unknown key \"linkmodel\"";
        const QByteArray entry = R"({"version":1,"devices":[{"chipType":5,"serial":"ZV","location":1,)";
        QTest::newRow("misspelt entry key") << entry + R"("attach":false}]})"
                                            << "device 1: unknown key \"attach\"";
        QTest::newRow("attached not a flag") << entry + R"("attached":"no"}]})"
                                             << "\"attached\" must be true or false";
        QTest::newRow("unknown model") << entry + R"("model":{"kind":"toaster"}}]})"
                                       << "\"model.kind\" names no device model: \"toaster\"";
        QTest::newRow("model not an object") << entry + R"("model":[]}]})"
                                             << "\"model\" must be an object";
        QTest::newRow("misspelt model key") << entry + R"("model":{"kind":"vyr","firmwares":"1.0"}}]})"
                                            << "unknown key \"model.firmwares\"";
        QTest::newRow("misspelt deviation")
            << entry + R"("model":{"kind":"vyr","deviations":{"supplyCurrent":3}}}]})"
            << "unknown key \"model.deviations.supplyCurrent\"";
        QTest::newRow("deviation as text")
            << entry + R"("model":{"kind":"vyr","deviations":{"supplyCurrentMa":"3"}}}]})"
            << "\"model.deviations.supplyCurrentMa\" must be a number";
        QTest::newRow("misspelt station fault")
            << entry + R"("model":{"kind":"teststation","faults":{"stall":true}}}]})"
            << "unknown key \"model.faults.stall\"";
        const QByteArray station =
            R"({"chipType":6,"serial":"ZV","location":1,"model":{"kind":"teststation",)";
        // Locations 512 and 514 are expected to clash for two dual-channel chips.
        QTest::newRow("two dual-channel chips in one place")
            << QByteArray(R"({"version":1,"devices":[{"chipType":6,"serial":"ZVBH067010001","location":512},)"
                          R"({"chipType":6,"serial":"ZVBH067010002","location":514}]})")
            << "device 2: \"location\" 514 is the place of device 1";
        // The third station names the same unit as the first; the "none" fixture of the second
        // station causes no clash.
        QTest::newRow("one unit in two fixtures")
            << R"({"version":1,"devices":[)" + station + R"("fixture":"ZVDH051020008"}},)" + station +
                   R"("fixture":"none"}},)" + station + R"("fixture":"ZVDH051020008"}}]})"
            << "device 3: \"model.fixture\" names ZVDH051020008, already wired to device 1";
    }

    // Each fault survives writing and reading bench.json.
    void faultsRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::newRow("unplug after bytes") << QByteArray(R"({"unplugAfterBytes":100})");
        QTest::newRow("unplug after time") << QByteArray(R"({"unplugAfterMs":2500})");
        QTest::newRow("stall") << QByteArray(R"({"stallAfterBytes":10,"stallMs":3000})");
        QTest::newRow("corrupt") << QByteArray(R"({"corruptByte":7})");
        QTest::newRow("drop") << QByteArray(R"({"dropReply":2})");
    }

    void faultsRoundTrip()
    {
        QFETCH(QByteArray, fault);
        // The fault object is spliced into a minimal one-device bench.
        const QByteArray json =
            R"({"version":1,"devices":[{"chipType":5,"serial":"ZV","location":1,"fault":)" + fault + "}]}";
        VirtualBench bench;
        QString error;
        QVERIFY2(VirtualBench::fromJson(json, bench, &error), qPrintable(error));
        QVERIFY(bench.entries().first().fault.isSet());
        VirtualBench again;
        QVERIFY(VirtualBench::fromJson(bench.toJson().toJson(), again, &error));
        // Serializing the parsed bench must give back the exact fault object that was read.
        QCOMPARE(again.entries().first().fault.toJson(), QJsonDocument::fromJson(fault).object());
        // The link model is off unless set, and setting it must also survive the round trip.
        QVERIFY(!again.linkModel());
        bench.setLinkModel(true);
        QVERIFY(VirtualBench::fromJson(bench.toJson().toJson(), again, &error));
        QVERIFY(again.linkModel());
    }

    void badBenchFilesAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QTemporaryDir temp;
        QVERIFY(writeFile(QDir(temp.path()).filePath("bench.json"), json));
        VirtualBench bench;
        QString error;
        QVERIFY(!VirtualBench::openDirectory(temp.path(), bench, &error));
        // The message must give the reason and also name bench.json.
        QVERIFY2(error.contains(reason) && error.contains("bench.json"), qPrintable(error));
        // A refused file is never rewritten.
        QCOMPARE(readFile(QDir(temp.path()).filePath("bench.json")), json); // left as it was
    }

    void modelFactoriesAttachTheDevices()
    {
        // The factory receives the entry with its whole model object, and an empty directory
        // because this bench was never opened from disk.
        VirtualBenchModelRegistry::registerFactory(
            "echo", [](const VirtualBenchEntry& entry, USBVirtualChip& chip, const QString& directory) {
                QVERIFY(directory.isEmpty());
                QCOMPARE(entry.model.value("speed").toInt(), 3);
                chip.setHandler(0, std::make_shared<USBVirtualEchoHandler>());
            });
        VirtualBenchEntry entry;
        entry.serial = "ZVAH009010001";
        entry.locationId = 0x10;
        entry.model = QJsonObject{{"kind", "echo"}, {"speed", 3}};
        VirtualBench bench;
        bench.setEntries({entry});
        const auto pBus = bench.createBus();
        // Unregistering after createBus leaves the bus already built with its echo handler.
        VirtualBenchModelRegistry::registerFactory("echo", nullptr);

        quint32 rows = 0;
        pBus->createDeviceInfoList(rows);
        USBFtdiHandle handle = 0;
        QCOMPARE(pBus->open(0, handle), 0);
        quint32 done = 0;
        pBus->write(handle, "ping", 4, done);
        char reply[4];
        // The echo handler returns the four written bytes on the read.
        QCOMPARE(pBus->read(handle, reply, 4, done), 0);
        QCOMPARE(QByteArray(reply, 4), QByteArray("ping"));
    }

    void identityWritesAreSavedIntoTheBench()
    {
        QTemporaryDir temp;
        VirtualBench bench;
        QString error;
        QVERIFY(VirtualBench::openDirectory(temp.path(), bench, &error));
        const auto pBus = bench.createBus();
        quint32 rows = 0;
        pBus->createDeviceInfoList(rows);
        USBFtdiHandle handle = 0;
        QCOMPARE(pBus->open(0, handle), 0);
        // The first default device, the VYR-C, sits on a FIFO chip: program record version 5.
        USBFtdiProgramRecord record = USBFtdiProgramRecord::forVersion(5);
        // The record is read first, so only the serial changes when it is written back.
        QCOMPARE(pBus->readProgramRecord(handle, record), 0);
        record.strings.setSerial("ZVBH01601XXXX");
        // Writing the identity through the bus updates bench.json on disk, which a fresh open
        // shows.
        QCOMPARE(pBus->programRecord(handle, record), 0);

        VirtualBench reread;
        QVERIFY(VirtualBench::openDirectory(temp.path(), reread, &error));
        QCOMPARE(reread.entries().first().serial, QString("ZVBH01601XXXX"));
        QCOMPARE(reread.entries().size(), bench.entries().size());

        // An edit made while the bus runs stays when the next identity is written.
        QList<VirtualBenchEntry> edited = reread.entries();
        edited[1].attached = false;
        edited[1].model.insert("deviations", QJsonObject{{"supplyCurrentMa", 30}});
        reread.setEntries(edited);
        QVERIFY(reread.save(&error));
        record.strings.setSerial("ZVBH016010042");
        // This second identity write must keep the unplugged flag and the deviations saved by the
        // other bench object.
        QCOMPARE(pBus->programRecord(handle, record), 0);
        VirtualBench after;
        QVERIFY(VirtualBench::openDirectory(temp.path(), after, &error));
        QCOMPARE(after.entries().first().serial, QString("ZVBH016010042"));
        QVERIFY(!after.entries().at(1).attached);
        QCOMPARE(after.entries().at(1).model, edited.at(1).model);
    }

    // The running bus follows bench.json: a device pulled and plugged back in, a fault put on
    // and taken off, deviations changed; a file that does not read changes nothing.
    void liveBenchAppliesEdits()
    {
        QTemporaryDir temp;
        VirtualBench bench;
        QString error;
        QVERIFY(VirtualBench::openDirectory(temp.path(), bench, &error));
        const auto pBus = bench.createBus();
        VirtualBenchLive live(bench, pBus);
        // Index into the default bench's entries, which matches the index into the bus's chip
        // list.
        const int vyrD2 = 7; // ZVDH051020008 in the default bench
        const auto pChip = pBus->chips().at(vyrD2);
        const auto pDevice = std::dynamic_pointer_cast<EmulatedVYRDevice>(pChip->interface(0)->handler());
        QVERIFY(pDevice);

        // Changes one entry, saves the file and asks the live bench to apply it; returns false
        // when either step fails and leaves the message in `error`.
        const auto edit = [&](const std::function<void(VirtualBenchEntry&)>& change) {
            QList<VirtualBenchEntry> entries = bench.entries();
            change(entries[vyrD2]);
            bench.setEntries(entries);
            return bench.save(&error) && live.refresh(&error);
        };
        QVERIFY(edit([](VirtualBenchEntry& e) { e.attached = false; }));
        QVERIFY(!pChip->isPlugged());
        QVERIFY(edit([](VirtualBenchEntry& e) { e.attached = true; }));
        QVERIFY(pChip->isPlugged());
        QVERIFY(edit([](VirtualBenchEntry& e) {
            e.fault.kind = VirtualBenchFault::UnplugAfterBytes;
            e.fault.count = 1000;
            e.model.insert("deviations", QJsonObject{{"supplyCurrentMa", 30}});
        }));
        // A fault wraps the device in a fault handler, so the interface no longer holds the device
        // itself, while `modelOf` unwraps it back to the same object.
        QVERIFY(pChip->interface(0)->handler() != pDevice);
        QCOMPARE(EmulatedFaultHandler::modelOf(pChip->interface(0)->handler()), pDevice);
        QCOMPARE(pDevice->firmware().deviations(), QJsonObject({{"supplyCurrentMa", 30}}));
        QVERIFY(edit([](VirtualBenchEntry& e) { e.fault = VirtualBenchFault(); }));
        // With the fault cleared, the device itself is the handler again.
        QCOMPARE(pChip->interface(0)->handler(), pDevice);

        QVERIFY(
            writeFile(QDir(temp.path()).filePath("bench.json"), R"({"version":1,"devices":[{"attach":1}]})"));
        // A file that does not parse makes refresh fail and changes nothing: the chip stays
        // plugged and the deviations stay as they were.
        QVERIFY(!live.refresh(&error));
        QVERIFY2(error.contains("unknown key \"attach\""), qPrintable(error));
        QVERIFY(pChip->isPlugged());
        QCOMPARE(pDevice->firmware().deviations(), QJsonObject({{"supplyCurrentMa", 30}}));
    }

    // A fault on a device or on the station keeps the device in the station's fixture.
    void faultsKeepTheFixtureWiring()
    {
        VirtualBench bench = VirtualBench::defaultBench();
        QList<VirtualBenchEntry> entries = bench.entries();
        for (VirtualBenchEntry& entry : entries) {
            entry.fault.kind = VirtualBenchFault::UnplugAfterBytes;
            // The count of 1000000 bytes is far more than this test sends.
            entry.fault.count = 1000000;
        }
        bench.setEntries(entries);
        const auto pBus = bench.createBus();
        const auto pChip = pBus->chip("ZVBH067010001");
        const auto pStation = std::dynamic_pointer_cast<EmulatedTestStation>(
            EmulatedFaultHandler::modelOf(pChip->interface(1)->handler()));
        QVERIFY(pStation);
        // The fixture still holds a device even with every entry wrapped.
        QVERIFY(pStation->fixture().device());
    }

    // Every station of the line bench measures its own unit, whichever unit the host opened
    // last; a station without wiring takes none of the wired units.
    void lineBenchWiresEachStationToItsOwnUnit_data()
    {
        QTest::addColumn<bool>("fourthUnwired");
        QTest::newRow("as sampled") << false;
        QTest::newRow("fourth station unwired") << true;
    }

    void lineBenchWiresEachStationToItsOwnUnit()
    {
        QFETCH(bool, fourthUnwired);
        VirtualBench bench;
        QString error;
        QVERIFY2(LineBench::load(bench, &error), qPrintable(error));
        QList<VirtualBenchEntry> entries = bench.entries();
        // The line bench holds eight entries; each pair gives a station serial and its unit
        // serial.
        QCOMPARE(entries.size(), 8);
        if (fourthUnwired) {
            for (VirtualBenchEntry& entry : entries) {
                // Removing "fixture" from the last station makes it unwired.
                if (entry.serial == LineBench::pairs().last().first)
                    entry.model.remove("fixture");
            }
            bench.setEntries(entries);
        }
        const auto pBus = bench.createBus();
        // The host opens the units in turn, the first station's unit last.
        auto pairs = LineBench::pairs();
        // Reversed so that the unit of the first station is opened last, which tests that the most
        // recently opened unit does not decide the wiring.
        std::reverse(pairs.begin(), pairs.end());
        for (const auto& pair : pairs) {
            USBFtdiHandle handle = 0;
            quint32 rows = 0;
            pBus->createDeviceInfoList(rows);
            // The device list is rebuilt for each open, so `rows` and the node list match the bus
            // at that moment.
            std::vector<USBFtdiDeviceInfoNode> nodes(rows);
            pBus->getDeviceInfoList(nodes.data(), rows);
            for (quint32 row = 0; row < rows; ++row) {
                if (nodes[row].serialText() == pair.second)
                    QCOMPARE(pBus->open(int(row), handle), 0);
            }
            QVERIFY(handle != 0);
            pBus->close(handle);
        }
        for (const auto& pair : LineBench::pairs()) {
            const auto pStation = std::dynamic_pointer_cast<EmulatedTestStation>(
                pBus->chip(pair.first)->interface(1)->handler());
            QVERIFY(pStation);
            const auto pUnit = pStation->fixture().device();
            const bool unwired = fourthUnwired && pair == LineBench::pairs().last();
            QVERIFY2(pUnit, qPrintable(pair.first));
            // Unwired, it holds the one unit no other station is wired to.
            QCOMPARE(pUnit->config().infoSerial, unwired ? LineBench::pairs().last().second : pair.second);
        }
    }

    void commandLineOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("simulate");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("trace");
        QTest::addColumn<QStringList>("rest");
        // Arguments the backend does not know, such as --super-user, are left in the rest list.
        QTest::newRow("nothing") << QStringList{"--super-user"} << true << false << ""
                                 << "" << QStringList{"--super-user"};
        QTest::newRow("simulate") << QStringList{"--simulate", "devices"} << true << true << ""
                                  << "" << QStringList{"devices"};
        QTest::newRow("simulate dir") << QStringList{"--simulate=/tmp/b"} << true << true << "/tmp/b"
                                      << "" << QStringList{};
        QTest::newRow("trace") << QStringList{"--trace", "t.txt", "x"} << true << false << ""
                               << "t.txt" << QStringList{"x"};
        QTest::newRow("trace=") << QStringList{"--trace=t.txt"} << true << false << ""
                                << "t.txt" << QStringList{};
        // --trace needs a file name, and --simulate= with nothing after the equals sign is
        // refused.
        QTest::newRow("trace without file") << QStringList{"--trace"} << false << false << ""
                                            << "" << QStringList{};
        QTest::newRow("empty dir") << QStringList{"--simulate="} << false << false << ""
                                   << "" << QStringList{};
    }

    void commandLineOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ok);
        VirtualBenchSetup::Options options;
        QString error;
        QCOMPARE(VirtualBenchSetup::parseArguments(arguments, options, &error), ok);
        if (!ok) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QTEST(options.simulate, "simulate");
        QTEST(options.benchDirectory, "directory");
        QTEST(options.traceFile, "trace");
        // The rest is the list with the backend options and their values removed, whether a value
        // comes as the next argument or after an equals sign.
        QTEST(VirtualBenchSetup::withoutBackendArguments(arguments), "rest");
    }

    void setupInstallsAndRemovesTheBackend()
    {
        QTemporaryDir temp;
        const QString trace = temp.filePath("trace.txt");
        {
            // Inside this scope the setup installs the bench bus as the current driver, so the
            // driver's `open` reaches the emulated devices.
            VirtualBenchSetup setup;
            QString error;
            QVERIFY2(setup.installFromArguments({"--simulate", "--trace", trace}, &error), qPrintable(error));
            QVERIFY(setup.bus());
            quint32 rows = 0;
            USBFtdiIDriver::current()->createDeviceInfoList(rows);
            USBFtdiHandle handle = 0;
            QCOMPARE(USBFtdiIDriver::current()->open(0, handle), 0);
        }
        // Once the setup is destroyed, the current driver is an empty one again.
        QVERIFY(std::dynamic_pointer_cast<USBFtdiEmptyDriver>(USBFtdiIDriver::current()));
        // The trace file records the open call with the device serial and its result.
        QVERIFY(readFile(trace).contains("ZVBH016010005 open(0) -> 0"));

        VirtualBenchSetup failing;
        QString error;
        // The trace file cannot be created in a directory that does not exist, so installation
        // fails and an error is set.
        QVERIFY(!failing.installFromArguments({"--trace", temp.filePath("no/such/dir/t.txt")}, &error));
        QVERIFY(!error.isEmpty());
    }
};

TARVO_TEST_CLASS(VirtualBenchTest)

#include "VirtualBenchTest.moc"
