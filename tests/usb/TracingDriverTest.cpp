/*
 * Checks that the tracing driver, wrapped around a virtual bus with one echo chip, writes a
 * readable trace of every driver call and data transfer. The helpers drive a fixed sequence of
 * calls or a bare enumeration through the USBFtdiIDriver interface, and the tests compare the
 * written lines after stripping their leading timestamps. Lines name the device by serial while
 * its handle is open and use "-" otherwise, enumerations are written only when their result
 * changes, and the file variant's output is checked after finish().
 */
#include "TestRegistry.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"
#include "usb/USBFtdiTracingDriver.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualEchoHandler.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TracingDriverTest : public QObject
{
    Q_OBJECT
private:
    // Drives one open, configuration, write, read and close through `driver`.
    static void exchange(USBFtdiIDriver& driver)
    {
        quint32 count = 0;
        driver.createDeviceInfoList(count);
        USBFtdiDeviceInfoNode rows[2];
        count = 2;
        // The create and get calls together produce one enumerate line plus one line per row.
        driver.getDeviceInfoList(rows, count);
        USBFtdiHandle handle = 0;
        driver.open(0, handle);
        driver.setBaudRate(handle, 500000);
        quint32 done = 0;
        // The echo handler returns these two bytes, so the following read takes them back; the
        // trace shows them as "> 01 ab" and "< 01 ab".
        driver.write(handle, "\x01\xab", 2, done);
        char buffer[3];
        driver.read(handle, buffer, 2, done);
        driver.setTimeouts(handle, 10, 10);
        // With 10 ms time-outs this read ends empty, which the trace writes as a bare "<".
        driver.read(handle, buffer, 1, done); // nothing left: a time-out
        driver.close(handle);
        // The handle no longer names a device, so this call is written under "-" with its non-zero
        // status.
        driver.setLatencyTimer(handle, 2); // stale handle
    }

    static constexpr const char* rowLine =
        "- row 0: type 5 id 04036001 location 111 flags 0 serial \"ZVAH009010001\" "
        "description \"Lumen device\"";

    static void enumerate(USBFtdiIDriver& driver)
    {
        quint32 count = 0;
        driver.createDeviceInfoList(count);
        USBFtdiDeviceInfoNode rows[4];
        // Caps the count at the array size, and skips the get call when no device is listed.
        count = qMin<quint32>(count, 4);
        if (count > 0)
            driver.getDeviceInfoList(rows, count);
    }

    static std::shared_ptr<USBVirtualBus> echoBus()
    {
        auto pBus = std::make_shared<USBVirtualBus>();
        auto pChip = std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001",
                                                      "Lumen device", 0x0111);
        // The echo handler on interface 0 sends back every byte the host writes.
        pChip->setHandler(0, std::make_shared<USBVirtualEchoHandler>());
        pBus->plug(pChip);
        return pBus;
    }

private slots:
    void writesOneLinePerTransferAndCall()
    {
        auto pOutput = std::make_unique<QBuffer>();
        pOutput->open(QIODevice::WriteOnly);
        // The raw pointer stays valid because the tracer, which now owns the buffer, is alive
        // until the end of the test.
        QBuffer* pBuffer = pOutput.get();
        USBFtdiTracingDriver tracer(echoBus(), std::move(pOutput));
        exchange(tracer);
        const QByteArray text = pBuffer->data();
        tracer.finish();

        QStringList lines = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
        // Every line starts with seconds carrying six decimals and a space; each is checked and
        // then removed so that the rest can be compared exactly.
        const QRegularExpression seconds("^\\d+\\.\\d{6} ");
        for (QString& line : lines) {
            QVERIFY2(seconds.match(line).hasMatch(), qPrintable(line));
            line.remove(seconds);
        }
        QCOMPARE(lines.mid(0, 2), (QStringList{"- enumerate -> 0: 1 rows", rowLine}));
        lines = lines.mid(2);
        QCOMPARE(lines, (QStringList{"ZVAH009010001 open(0) -> 0", "ZVAH009010001 setBaudRate(500000) -> 0",
                                     "ZVAH009010001 > 01 ab", "ZVAH009010001 < 01 ab",
                                     "ZVAH009010001 setTimeouts(10, 10) -> 0", "ZVAH009010001 <",
                                     "ZVAH009010001 close() -> 0", "- setLatencyTimer(2) -> 1"}));
    }

    // Polling the bus every second must not flood the trace, yet every change shows, so a user
    // can see why a device is not listed.
    void enumerationIsWrittenWhenItChanges()
    {
        auto pOutput = std::make_unique<QBuffer>();
        pOutput->open(QIODevice::WriteOnly);
        QBuffer* pBuffer = pOutput.get();
        auto pBus = echoBus();
        USBFtdiTracingDriver tracer(pBus, std::move(pOutput));
        enumerate(tracer);
        enumerate(tracer);
        // Five enumerations but three result changes, so only three enumerate lines are expected:
        // 1 row, 0 rows, 1 row again; repeats write nothing.
        pBus->chips().first()->setPlugged(false);
        enumerate(tracer);
        enumerate(tracer);
        pBus->chips().first()->setPlugged(true);
        enumerate(tracer);
        QStringList lines = QString::fromUtf8(pBuffer->data()).split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line.remove(QRegularExpression("^\\S+ "));
        QCOMPARE(lines, (QStringList{"- enumerate -> 0: 1 rows", rowLine, "- enumerate -> 0: 0 rows",
                                     "- enumerate -> 0: 1 rows", rowLine}));
    }

    void fileAppearsWhenTheTracerFinishes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("trace.txt");
        QString error;
        auto pTracer = USBFtdiTracingDriver::toFile(echoBus(), path, &error);
        QVERIFY2(pTracer, qPrintable(error));
        exchange(*pTracer);
        QVERIFY(pTracer->finish());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Ten lines: the enumerate line and its row, then open, setBaudRate, the write, the read,
        // setTimeouts, the empty read, close and setLatencyTimer.
        QCOMPARE(file.readAll().count('\n'), 10);

        // A path in a directory that does not exist makes toFile return null and put an error
        // naming the file into error.
        QVERIFY(!USBFtdiTracingDriver::toFile(echoBus(), dir.filePath("missing/dir/trace.txt"), &error));
        QVERIFY(error.contains("trace.txt"));
    }
};

TARVO_TEST_CLASS(TracingDriverTest)

#include "TracingDriverTest.moc"
