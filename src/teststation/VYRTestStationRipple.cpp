#include "teststation/VYRTestStationRipple.h"

#include "teststation/VYST.h"

#include <QtEndian>

VYRTestStationRipple VYRTestStationRipple::fromPacket(const QByteArray& data)
{
    Q_ASSERT(data.count() == VYST::ADC_FREQUENCY_SIZE);
    VYRTestStationRipple ripple;
    if (data.size() != PacketSize)
        return ripple;
    ripple.m_frequencies.reserve(PeriodCount);
    for (int i = 0; i < PeriodCount; ++i) {
        const int count = qFromLittleEndian<quint16>(data.constData() + 2 * i);
        ripple.m_frequencies.append(count == 0 ? 0.0 : ClockHz / count);
    }
    return ripple;
}
