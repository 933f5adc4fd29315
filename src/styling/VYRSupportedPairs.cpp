#include "styling/VYRSupportedPairs.h"

const QList<VYRSupportedPair>& VYRSupportedPairs::all()
{
    static const QList<VYRSupportedPair> s_pairs = {
        {{9, 1}, 1},  {{9, 1}, 2},  {{9, 2}, 2},  {{9, 3}, 2},  {{9, 3}, 3},  {{32, 1}, 1}, {{16, 1}, 1},
        {{16, 1}, 2}, {{16, 1}, 3}, {{16, 2}, 1}, {{51, 1}, 1}, {{51, 2}, 1}, {{70, 1}, 1},
    };
    return s_pairs;
}

QString VYRSupportedPairs::styleHistoryKey(const DeviceDescriptor& descriptor, int firmwareMajor)
{
    const int code = descriptor.productNumber() * 100 + descriptor.revisionNumber();
    return QStringLiteral("StyleHist_%1_%2").arg(code, 6, 10, QLatin1Char('0')).arg(firmwareMajor);
}
