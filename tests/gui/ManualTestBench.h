#pragma once

#include "GuiFixture.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestTab.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

// The manual test tab on screen over the default virtual bench (the station wired to the test-mode
// device the tab opened last), with host waits and device time sped up together.
struct ManualTestBench
{
    static constexpr const char* s_dut = "ZVDH051020008"; // VYR-D HW2, test mode
    static constexpr const char* s_station = "ZVBH067010001";
    static const int SpeedUp = 50;

    std::shared_ptr<USBVirtualBus> pBus;
    std::unique_ptr<VYRManualTestTab> pTab;

    // The default bench, or the bench kept in a folder.
    explicit ManualTestBench(const VirtualBench& bench = VirtualBench::defaultBench())
        : pBus(bench.createBus())
    {
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        USBFtdiIDriver::setCurrent(pBus);
        Idler::setTestSpeedUp(SpeedUp);
        EmulatedClock::setTestSpeedUp(SpeedUp);
        pTab = std::make_unique<VYRManualTestTab>(nullptr, GuiFixture::plainSession());
        pTab->show();
    }

    ~ManualTestBench()
    {
        pTab.reset();
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
        USBFtdiIDriver::setCurrent(nullptr);
        DeviceIBootloaderService::setConcreteService(nullptr);
    }

    static void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }

    static void typeInto(QSpinBox* pSpinBox, const QString& text)
    {
        pSpinBox->setFocus();
        pSpinBox->selectAll();
        QTest::keyClicks(pSpinBox, text);
        QTest::keyClick(pSpinBox, Qt::Key_Enter);
    }

    // Chooses the device in the selector's list (filled by the tab's timer) and connects it.
    static bool connect(VYRInstrumentSelector& selector, const QString& serial)
    {
        QComboBox* pCombo = selector.combo();
        if (!QTest::qWaitFor([pCombo, &serial] { return pCombo->findData(serial) >= 0; }, 2500))
            return false;
        pCombo->setCurrentIndex(pCombo->findData(serial));
        press(selector.connectButton());
        return selector.connectButton()->text() == QStringLiteral("Disconnect");
    }

    bool connectDut() { return connect(pTab->dutSelector(), s_dut); }
    bool connectStation() { return connect(pTab->stationSelector(), s_station); }
    bool reconnectStation()
    {
        press(pTab->stationSelector().connectButton());
        return !pTab->station().isConnected() && connectStation();
    }

    // The station's firmware on the bench, as the operator's hands reach it.
    std::shared_ptr<EmulatedTestStation> emulatedStation() const
    {
        const auto pChip = pBus->chip(QLatin1String(s_station));
        return std::dynamic_pointer_cast<EmulatedTestStation>(
            pChip->interface(EmulatedDeviceModels::commandInterface(*pChip))->handler());
    }

    // Until the station's pending stream packet is in.
    bool waitForStream()
    {
        const std::shared_ptr<VYRTestStation> pStation = pTab->station().station();
        return pStation && QTest::qWaitFor([&pStation] { return !pStation->isStreaming(); }, 5000);
    }

    QString dutStatus() const { return pTab->dutStatus()->toPlainText(); }
    QString stationStatus() const { return pTab->stationStatus()->toPlainText(); }

    // The raw average of `type` on the station's status panel.
    int stationRaw(int type) const
    {
        const QString prefix = QStringLiteral("RawAvg-%1   ").arg(type);
        for (const QString& line : stationStatus().split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).toInt();
        }
        return 0;
    }

    // The number after `label` and its tab in the device's status text.
    double dutValue(const QString& label) const
    {
        for (const QString& line : dutStatus().split(QLatin1Char('\n'))) {
            if (line.startsWith(label + QLatin1Char('\t')))
                return line.section(QLatin1Char('\t'), 1).toDouble();
        }
        return qQNaN();
    }
};
