/*
 * Sets up the manual test tab in test mode, connects a device under test and a station by serial,
 * starts playback and takes three station measurements in turn before grabbing the tab. Each step
 * runs only if the one before it succeeded, and the first failure returns its error text.
 */
#include "ManualTestShot.h"

#include "ScreenshotWait.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRStationControls.h"
#include "teststation/VYRTestStation.h"
#include "vyr/VYRSession.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace {

// Waits up to 5 s for the serial to appear in the selector, then emits the connect button's
// pressed signal. The label is read at once, so success counts only if the press has already
// turned it into Disconnect.
bool connect(VYRInstrumentSelector& selector, const QString& serial)
{
    QComboBox* pCombo = selector.combo();
    if (!waitFor([pCombo, &serial] { return pCombo->findData(serial) >= 0; }, 5000))
        return false;
    pCombo->setCurrentIndex(pCombo->findData(serial));
    selector.connectButton()->pressed();
    return selector.connectButton()->text() == QStringLiteral("Disconnect");
}

// Presses the button and waits until the station's stream has been drawn.
bool measure(VYRManualTestTab& tab, QPushButton* pButton)
{
    pButton->pressed();
    const auto pStation = tab.station().station();
    // Gives the stream up to 5 s to stop before the measurement counts as missing; the tab's
    // device check then runs.
    if (!waitFor([&pStation] { return !pStation->isStreaming(); }, 5000))
        return false;
    tab.onCheckDevices();
    return true;
}

} // namespace

QString drawManualTestTab(const QString& fileName)
{
    // Test mode needs no UI description: a session without a registry will do.
    const auto session = std::make_shared<VYRSession>(nullptr, true);
    VYRManualTestTab tab(nullptr, session);
    tab.resize(1400, 860);
    tab.show();
    // By short-circuit, the station is tried only after the device under test has connected.
    if (!connect(tab.dutSelector(), QStringLiteral("ZVDH051020008")) ||
        !connect(tab.stationSelector(), QStringLiteral("ZVBH067010001")))
        return QStringLiteral("the device under test or the station did not connect");
    tab.instruction().setValue(VYRTestInstruction::Frequency, 100);
    tab.instruction().setValue(VYRTestInstruction::OutputMode, 0);
    tab.dutControls().playButton()->pressed();
    VYRStationControls& station = tab.stationControls();
    station.sampleRate()->setCurrentIndex(2);
    station.frequencyRange()->setCurrentIndex(3);
    // Waveform, frequency and ripple are measured in this order, each one finished before the next
    // button is pressed.
    if (!measure(tab, station.measureWaveform()) || !measure(tab, station.measureFrequency()) ||
        !measure(tab, station.measureRipple()))
        return QStringLiteral("a measurement did not arrive");
    tab.onCheckDevices();
    waitFor([] { return false; }, 300);
    if (!tab.grab().save(fileName))
        return QStringLiteral("cannot write %1").arg(fileName);
    return QString();
}
