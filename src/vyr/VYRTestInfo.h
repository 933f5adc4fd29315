#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The status record a device under test reports in its test mode (24 bytes, little-endian).
class VYRTestInfo
{
    Q_DECLARE_TR_FUNCTIONS(VYRTestInfo)

public:
    static const int RecordSize = 24;

    // A default record: output mode 1, everything else 0.
    VYRTestInfo() = default;
    // The record must hold exactly RecordSize bytes.
    explicit VYRTestInfo(const QByteArray& data);

    int testState() const { return m_testState; }
    double batteryVoltage() const { return m_batteryVoltage; }
    bool isPlaying() const { return m_playing; }
    int targetFrequency() const { return m_targetFrequency; }
    double targetVoltage() const { return m_targetVoltage; }
    int measuredCurrent() const { return m_measuredCurrent; }
    double remainingTime() const { return m_remainingTime; }
    bool isShorted() const { return m_shorted; }
    int outputMode() const { return m_outputMode; }
    int outputFlags() const { return m_outputFlags; }
    int backlight() const { return m_backlight; }

    QString testStateText() const;
    QString outputModeText() const;
    QString outputFlagsText() const;
    QString backlightText() const;

private:
    int m_testState = 0;
    double m_batteryVoltage = 0;
    bool m_playing = false;
    int m_targetFrequency = 0;
    double m_targetVoltage = 0;
    int m_measuredCurrent = 0;
    double m_remainingTime = 0;
    bool m_shorted = false;
    int m_outputMode = 1;
    int m_outputFlags = 0;
    int m_backlight = 0;
};
