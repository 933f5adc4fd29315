/*
 * Expands the model table into one pair per model generation, built once on first use, and forms
 * each pair's style-history key for the settings.
 */
#include "styling/VYRSupportedPairs.h"

#include "styling/VYRModelTable.h"

namespace {
QList<VYRSupportedPair> pairsOfTable()
{
    QList<VYRSupportedPair> pairs;
    for (const VYRModel& model : VYRModelTable::all()) {
        for (const VYRModel::Generation& generation : model.generations)
            pairs.append({model.descriptor, generation.firmwareMajor});
    }
    return pairs;
}
} // namespace

const QList<VYRSupportedPair>& VYRSupportedPairs::all()
{
    static const QList<VYRSupportedPair> s_pairs = pairsOfTable();
    return s_pairs;
}

QString VYRSupportedPairs::styleHistoryKey(const DeviceDescriptor& descriptor, int firmwareMajor)
{
    // E.g. product 12 and revision 3 give 1203, padded to six digits, so major 2 gives
    // "StyleHist_001203_2".
    const int code = descriptor.productNumber() * 100 + descriptor.revisionNumber();
    return QStringLiteral("StyleHist_%1_%2").arg(code, 6, 10, QLatin1Char('0')).arg(firmwareMajor);
}
