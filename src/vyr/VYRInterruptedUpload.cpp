/*
 * Builds the failure reported when an upload stops partway. The table picks one of two translated
 * texts, the page counts are formatted in the default locale, and the cause's message follows.
 */
#include "vyr/VYRInterruptedUpload.h"

#include <QLocale>

DeviceResult VYRInterruptedUpload::result(const QString& serial, Table table, int written, int total,
                                          const DeviceResult& cause)
{
    const QLocale locale;
    const QString text =
        table == ProgramTable
            ? tr("%1: upload interrupted after %2 of %3 pages — the program table is incomplete; upload "
                 "again")
            : tr("%1: upload interrupted after %2 of %3 pages — the UI table is incomplete; upload again");
    const QString message = text.arg(serial, locale.toString(written), locale.toString(total));
    // An empty cause message leaves the text without empty parentheses.
    return DeviceResult(cause.message().isEmpty() ? message
                                                  : QStringLiteral("%1 (%2)").arg(message, cause.message()));
}
