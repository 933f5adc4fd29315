/*
 * Parses repeated --pair values into station and unit serials. It refuses malformed values and any
 * station or unit that is named twice.
 */
#include "app/cli/CliTestPair.h"

#include <QRegularExpression>

namespace {
// A serial number as typed: anything but blanks and "=", so that the pair splits one way only.
bool isSerial(const QString& text)
{
    static const QRegularExpression s_serial(QStringLiteral("^[^\\s=]+$"));
    return s_serial.match(text).hasMatch();
}
} // namespace

bool CliTestPair::parse(const QStringList& values, QList<CliTestPair>& pairs, QString& error)
{
    // On failure, pairs keeps the pairs accepted before the bad value.
    pairs.clear();
    QStringList stations;
    QStringList units;
    for (const QString& value : values) {
        // Without "=", indexOf gives -1, so left and mid both return the whole value, and the
        // check below discards that pair. The split is at the first "=": "A=B=C" gives the unit
        // "B=C", which isSerial rejects.
        const int equals = value.indexOf(QLatin1Char('='));
        const CliTestPair pair{value.left(equals).trimmed(), value.mid(equals + 1).trimmed()};
        if (equals < 0 || !isSerial(pair.station) || !isSerial(pair.unit)) {
            error = QStringLiteral("--pair needs STATION=DUT, two serial numbers joined by \"=\", not \"%1\"")
                        .arg(value);
            return false;
        }
        if (stations.contains(pair.station)) {
            error = QStringLiteral("the test station %1 is in two pairs").arg(pair.station);
            return false;
        }
        if (units.contains(pair.unit)) {
            error = QStringLiteral("the unit %1 is in two pairs").arg(pair.unit);
            return false;
        }
        stations << pair.station;
        units << pair.unit;
        pairs << pair;
    }
    return true;
}
