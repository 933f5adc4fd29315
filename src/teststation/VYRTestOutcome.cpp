/*
 * Maps each outcome value to a fixed text and colour by its enum position, and maps a check
 * result's severity to an outcome.
 */
#include "teststation/VYRTestOutcome.h"

#include <QStringList>

namespace {
// The order must match the enum, because text and fromText index by it.
const QStringList s_texts = {QStringLiteral("PASS"), QStringLiteral("WARN"), QStringLiteral("FAIL"),
                             QStringLiteral("ERROR"), QStringLiteral("ABORTED")};
} // namespace

QString VYRTestOutcome::text(Value value)
{
    return s_texts.value(int(value));
}

VYRTestOutcome::Value VYRTestOutcome::fromText(const QString& text)
{
    const int index = s_texts.indexOf(text);
    // The match is exact and case-sensitive.
    return index < 0 ? Error : Value(index);
}

QString VYRTestOutcome::colour(Value value)
{
    static const char* const s_colours[] = {"green", "green", "red", "#c08000", "grey"};
    return QLatin1String(s_colours[int(value)]);
}

VYRTestOutcome::Value VYRTestOutcome::ofResult(const DeviceResult& result)
{
    return result.isOk() ? Pass : result.isWarning() ? Warn : Fail;
}
