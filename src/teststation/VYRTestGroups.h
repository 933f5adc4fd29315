#pragma once

#include "styling/VYRModel.h"
#include "vyr/VYROutputMode.h"

#include <QString>

class VYRTestSteps;

// The test groups of the production test, each a fixed script of station and DUT steps, waits
// and checks. A model's row in the model table lists the groups it runs; one table here gives
// each group its title and its steps together.
class VYRTestGroups
{
public:
    using Group = VYRModel::TestGroup;

    explicit VYRTestGroups(VYRTestSteps& steps);

    // The title the log shows for a group: "Continuity test".
    static QString title(Group group);
    // The checks a passing run of the group makes with `channels` voltage channels.
    static int checkCount(Group group, int channels);
    void run(Group group);

private:
    enum class Polarity { Unipolar, Bipolar };
    enum class Output { Both, Current };
    struct Entry;
    static const Entry& entry(Group group);

    void chargeTest();
    void enterTestMode();
    void supplyTests();
    void continuityTest();
    void voltageSweepTest(Polarity polarity);
    void voltageModulatedTest();
    void currentTest(Output output, bool modulated);
    void frequencyTest(VYROutputMode outputMode);

    void prepareChannels(bool rsense, bool divider);
    void exitProgram();
    // The channel's voltage waveform checked against the output ranges of `amplitude`; recorded
    // as plot `plotIndex` when that is not negative.
    void checkVoltage(int channel, Polarity polarity, int amplitude, int timeoutMs, int plotIndex);
    void checkCurrentWaveform(int plotIndex);
    void checkReportedCurrent(bool shorted);
    void checkOutputFrequency(int channel, int measurementType, int frequency, const QString& text);
    void checkModulationFrequencies(int channel, int measurementType);
    static int rangeFor(int frequency);

    VYRTestSteps& m_steps;
};
