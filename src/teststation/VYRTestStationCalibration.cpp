/*
 * Converts the station's 14-byte calibration record to and from per-type maps of zero offset and
 * scale factor, and judges whether a record holds a usable calibration. fromData and
 * readCalibration fill the maps, toData writes them back, and state() judges the maps by
 * re-encoding them.
 */
#include "teststation/VYRTestStationCalibration.h"

VYRTestStationCalibration VYRTestStationCalibration::fromData(const QByteArray& data)
{
    Q_ASSERT(data.size() == 14);
    VYRTestStationCalibration calibration;
    // A record of the wrong size gives empty maps, which state() reports as Unknown.
    if (data.size() != RecordSize)
        return calibration;
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
        const auto type = static_cast<VYST::MeasurementType>(i);
        // Offsets are read signed and scale factors unsigned, so the byte 0xFE gives -2 as an
        // offset and 254 as a scale factor.
        calibration.m_zeroOffset.insert(type, static_cast<qint8>(data.at(i)));
        calibration.m_scaleFactor.insert(type, static_cast<quint8>(data.at(VYST::MeasurementTypeCount + i)));
    }
    return calibration;
}

QByteArray VYRTestStationCalibration::toData() const
{
    QByteArray data(RecordSize, '\0');
    for (int i = 0; i < VYST::MeasurementTypeCount; ++i) {
        Q_ASSERT(m_zeroOffset.contains((VYST::MeasurementType)i));
        Q_ASSERT(m_scaleFactor.contains((VYST::MeasurementType)i));
        const auto type = static_cast<VYST::MeasurementType>(i);
        // A type missing from a map is written as 0 through the accessors' default.
        data[i] = static_cast<char>(static_cast<qint8>(zeroOffset(type)));
        data[VYST::MeasurementTypeCount + i] = static_cast<char>(static_cast<quint8>(scaleFactor(type)));
    }
    return data;
}

VYRTestStationCalibration::State VYRTestStationCalibration::stateOf(const QByteArray& record)
{
    if (record.size() != RecordSize)
        return State::Unknown;
    if (record == QByteArray(RecordSize, char(0xFF)) || record == QByteArray(RecordSize, '\0'))
        return State::NotCalibrated;
    // Only the scale-factor half, bytes 7 to 13, is checked: a zero scale factor fails the record,
    // while a zero offset is valid.
    for (int i = VYST::MeasurementTypeCount; i < RecordSize; ++i) {
        if (record.at(i) == '\0')
            return State::NotCalibrated;
    }
    return State::Calibrated;
}

VYRTestStationCalibration::State VYRTestStationCalibration::state() const
{
    // Both maps must hold every type, or the record cannot be rebuilt and the state is Unknown.
    if (m_scaleFactor.size() != VYST::MeasurementTypeCount ||
        m_zeroOffset.size() != VYST::MeasurementTypeCount)
        return State::Unknown;
    return stateOf(toData());
}

QString VYRTestStationCalibration::stateText(State state)
{
    switch (state) {
    case State::Calibrated:
        return QStringLiteral("calibrated");
    case State::NotCalibrated:
        return QStringLiteral("not calibrated");
    case State::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString VYRTestStationCalibration::notCalibratedText()
{
    return QStringLiteral("The test station is not calibrated: calibrate it in the Manual Test tab "
                          "(Cal Zeros, then Cal Gains)");
}
