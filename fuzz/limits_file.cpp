// The test-limits reader on the input as text, for each model key. Whatever it kept must be
// readable, and the voltage tables are always complete.
#include "teststation/VYRTestLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const char* key : {"DEFAULT", "VYRCS", "VYRD"}) {
        const VYRTestLimits limits(text, QLatin1String(key));
        for (int a = 0; a < VYRTestLimits::AmplitudeSteps; ++a)
            (void)limits.getUnipolarVoltageRange(a);
        if (limits.hasRange(QStringLiteral("SupplyVoltage")))
            (void)limits.getRange(QStringLiteral("SupplyVoltage"));
    }
    return 0;
}
