#pragma once

#include <QString>

class VYRTestSteps;

// The test groups of the production test, each a fixed script of station and DUT steps, waits
// and checks. Run one with run(title); the titles are those of VYRTestRun::groupTitles.
class VYRTestGroups
{
public:
    explicit VYRTestGroups(VYRTestSteps& steps);

    void run(const QString& title);

private:
    enum class Polarity { Unipolar, Bipolar };
    enum class Output { Both, Current };

    void chargeTest();
    void enterTestMode();
    void supplyTests();
    void continuityTest();
    void voltageSweepTest(Polarity polarity);
    void voltageModulatedTest();
    void currentTest(Output output, bool modulated);
    void frequencyTest(int outputMode);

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
