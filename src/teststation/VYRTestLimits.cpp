/*
 * Reads the production-test limits for one model key, either from the text resource or from a
 * given text, and keeps named ranges and named single values. It also computes three tables of
 * expected output voltage ranges, one entry per amplitude step. Both constructors parse first and
 * build the voltage tables afterwards; the getters only look things up. Lines are taken in file
 * order, and QMap::insert lets a later line with the same name replace an earlier one, so a model
 * line overrides a DEFAULT line only if it comes further down.
 */
#include "teststation/VYRTestLimits.h"

#include "styling/VYRModelTable.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtDebug>

namespace {
const QString DefaultKey = QStringLiteral("DEFAULT");

bool parseNumber(const QString& text, double& value)
{
    bool isValid = false;
    value = text.trimmed().toDouble(&isValid);
    return isValid;
}

// The tight interval is the centre ± 0.7 V, the tolerant one ± 1.0 V.
LimitRange voltageRange(double centre)
{
    LimitRange range;
    range.tight = Interval(centre - 0.7, centre + 0.7);
    range.tolerant = Interval(centre - 1.0, centre + 1.0);
    return range;
}
} // namespace

VYRTestLimits::VYRTestLimits(const DeviceDescriptor& descriptor)
{
    load(modelKey(descriptor));
    buildVoltageTables();
}

VYRTestLimits::VYRTestLimits(const QString& text, const QString& modelKey)
{
    // QTextStream needs a non-const QString pointer, so the text is copied before it is read.
    QString copy = text;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    readText(stream, modelKey);
    buildVoltageTables();
}

QString VYRTestLimits::modelKey(const DeviceDescriptor& descriptor)
{
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    // A model missing from the table, or one whose production test names no limits key, falls back
    // to DEFAULT; readLine then accepts only the DEFAULT lines.
    if (!pModel || pModel->productionTest.limitsKey.isEmpty())
        return DefaultKey;
    return pModel->productionTest.limitsKey;
}

QString VYRTestLimits::fileDigest()
{
    // The digest is computed once per process, on the first call; if the resource cannot be opened
    // it is an empty string and stays empty.
    static const QString s_digest = [] {
        QFile file(QStringLiteral(":TestLimits.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QStringLiteral("sha256:") +
               QString::fromLatin1(
                   QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }();
    return s_digest;
}

void VYRTestLimits::load(const QString& modelKey)
{
    QFile limitFile(QStringLiteral(":TestLimits.txt"));
    const bool opened = limitFile.open(QFile::ReadOnly);
    // Debug builds stop here; release builds keep empty maps, so the later getters reach their own
    // assertions or default results.
    Q_ASSERT(opened);
    if (!opened)
        return;
    QTextStream stream(&limitFile);
    readText(stream, modelKey);
}

void VYRTestLimits::readText(QTextStream& stream, const QString& modelKey)
{
    while (!stream.atEnd())
        readLine(stream.readLine(), modelKey);
}

void VYRTestLimits::readLine(const QString& line, const QString& modelKey)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return;
    // A line must split into exactly four non-empty colon-separated fields, so no field can hold a
    // colon. For example "DEFAULT: Range: X: 1|2|0|3" gives tight [1, 2] and tolerant [0, 3].
    // Empty fields are dropped, so "a::b:c:d" still counts as four.
    QStringList fields = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (fields.count() != 4)
        return;
    for (QString& field : fields)
        field = field.simplified();
    const QString& key = fields.at(0);
    if (key != DefaultKey && key != modelKey)
        return;
    const QString& kind = fields.at(1);
    const QString& name = fields.at(2);
    if (kind == QLatin1String("Range")) {
        const QStringList rangeEntries = fields.at(3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        double bounds[4] = {};
        // If there are not exactly four bounds, or any bound fails to parse, the whole line is
        // dropped and any earlier range of that name is kept.
        if (rangeEntries.count() != 4)
            return;
        for (int i = 0; i < 4; ++i) {
            if (!parseNumber(rangeEntries.at(i), bounds[i]))
                return;
        }
        LimitRange range;
        range.tight = Interval(bounds[0], bounds[1]);
        range.tolerant = Interval(bounds[2], bounds[3]);
        range.key = name;
        m_ranges.insert(name, range);
    } else if (kind == QLatin1String("Value")) {
        double value = 0;
        // A value that does not parse leaves any earlier value of that name in place.
        if (parseNumber(fields.at(3), value))
            m_values.insert(name, value);
    }
}

void VYRTestLimits::buildVoltageTables()
{
    // The range is taken by value and named after its table and step, e.g. "UnipolarVoltage2".
    auto keyed = [](LimitRange range, const char* table, int amplitude) {
        range.key = QLatin1String(table) + QString::number(amplitude);
        return range;
    };
    // Unipolar centres rise 1.65 V per step from 4.7 V and bipolar ones rise 1 V. At a = 2 the
    // unipolar centre is 8.0 V, with tight 7.3 to 8.7 and tolerant 7.0 to 9.0. The bipolar centres
    // are 6.7 V and -6.7 V, with tight 6.0 to 7.4 and -7.4 to -6.0.
    for (int a = 0; a < AmplitudeSteps; ++a) {
        m_unipolarVoltageRanges.append(keyed(voltageRange(4.7 + 1.65 * a), "UnipolarVoltage", a));
        m_bipolarPosVoltageRanges.append(keyed(voltageRange(4.7 + a), "BipolarPosVoltage", a));
        m_bipolarNegVoltageRanges.append(keyed(voltageRange(-(4.7 + a)), "BipolarNegVoltage", a));
    }
}

LimitRange VYRTestLimits::getRange(const QString& name) const
{
    const auto it = m_ranges.constFind(name);
    // A missing name asserts in debug builds and gives a default-constructed LimitRange in release
    // builds.
    if (it == m_ranges.constEnd()) {
        Q_ASSERT(0);
        return LimitRange();
    }
    return it.value();
}

double VYRTestLimits::getValue(const QString& name) const
{
    const auto it = m_values.constFind(name);
    // A missing name is logged, asserts in debug builds and reads as 0 in release builds.
    if (it == m_values.constEnd()) {
        qDebug() << "VYRTestLimits: no value" << name;
        Q_ASSERT(0);
        return 0;
    }
    return it.value();
}

LimitRange VYRTestLimits::getUnipolarVoltageRange(int amplitude) const
{
    Q_ASSERT(m_unipolarVoltageRanges.count() > amplitude);
    // When the assertion is compiled out, QVector::value gives a default-constructed LimitRange
    // for an index past the table's end.
    return m_unipolarVoltageRanges.value(amplitude);
}

LimitRange VYRTestLimits::getBipolarPosVoltageRange(int amplitude) const
{
    Q_ASSERT(m_bipolarPosVoltageRanges.count() > amplitude);
    return m_bipolarPosVoltageRanges.value(amplitude);
}

LimitRange VYRTestLimits::getBipolarNegVoltageRange(int amplitude) const
{
    Q_ASSERT(m_bipolarNegVoltageRanges.count() > amplitude);
    return m_bipolarNegVoltageRanges.value(amplitude);
}
