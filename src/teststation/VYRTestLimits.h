#pragma once

#include "device/DeviceDescriptor.h"
#include "teststation/LimitRange.h"

#include <QMap>
#include <QString>
#include <QVector>

class QTextStream;

// The pass/fail limits of the production test for one device model, read from the resource
// ":TestLimits.txt": "DEFAULT" lines for every model, then the lines of the model's own key
// (its production test's limits key in the model table), which override or add. Also the
// expected output voltage ranges per amplitude step 0 to 14. Built once, read only afterwards.
//
// Asking for a name or an amplitude that is not there is a programming error (assertion).
class VYRTestLimits
{
public:
    static constexpr int AmplitudeSteps = 15;

    explicit VYRTestLimits(const DeviceDescriptor& descriptor);
    // The limits of `modelKey` from a limits text of the same form. Lines that do not read as
    // a range or a value are left out.
    VYRTestLimits(const QString& text, const QString& modelKey);

    // The limits-file key of a model: the model table's, or "DEFAULT" for a model without one.
    static QString modelKey(const DeviceDescriptor& descriptor);
    // "sha256:<hex>" of the limits file's bytes: which limits a record was judged by.
    static QString fileDigest();

    LimitRange getRange(const QString& name) const;
    double getValue(const QString& name) const;
    bool hasRange(const QString& name) const { return m_ranges.contains(name); }
    bool hasValue(const QString& name) const { return m_values.contains(name); }

    LimitRange getUnipolarVoltageRange(int amplitude) const;
    LimitRange getBipolarPosVoltageRange(int amplitude) const;
    LimitRange getBipolarNegVoltageRange(int amplitude) const;

private:
    void load(const QString& modelKey);
    void readText(QTextStream& stream, const QString& modelKey);
    void readLine(const QString& line, const QString& modelKey);
    void buildVoltageTables();

    QMap<QString, LimitRange> m_ranges;
    QMap<QString, double> m_values;
    QVector<LimitRange> m_unipolarVoltageRanges;
    QVector<LimitRange> m_bipolarPosVoltageRanges;
    QVector<LimitRange> m_bipolarNegVoltageRanges;
};
