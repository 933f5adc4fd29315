/*
 * Moves each waveform's "values" array of numbers out of a record into a blob of little-endian
 * doubles, and puts it back. split walks the record's "waveforms" array, encodes each usable
 * waveform's values into a Blob tagged with the waveform's index, and drops those values from the
 * text. restore decodes each blob into the waveform at that index. Finite numbers travel as
 * themselves; null and non-finite numbers travel as NaN and come back as null.
 */
#include "results/ResultsWaveforms.h"

#include <QJsonArray>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
const QLatin1String s_waveforms("waveforms");
const QLatin1String s_values("values");
const int s_pointSize = int(sizeof(double));
} // namespace

bool ResultsWaveforms::encode(const QJsonValue& values, QByteArray& points)
{
    if (!values.isArray())
        return false;
    const QJsonArray array = values.toArray();
    // Sized for every element up front; when a later element is rejected, split drops the whole
    // blob, so the partly written bytes are never used.
    points.resize(array.size() * s_pointSize);
    char* pOut = points.data();
    for (const QJsonValue& value : array) {
        if (!value.isDouble() && !value.isNull())
            return false;
        // Infinity is folded into NaN with null, so decode answers null for it, as the text would.
        const double d = value.isDouble() && std::isfinite(value.toDouble())
                             ? value.toDouble()
                             : std::numeric_limits<double>::quiet_NaN();
        quint64 bits;
        // Copying the bytes reinterprets the double as an integer without breaking aliasing rules,
        // so it can be byte-swapped on big-endian hosts.
        std::memcpy(&bits, &d, s_pointSize);
        qToLittleEndian(bits, pOut);
        pOut += s_pointSize;
    }
    return true;
}

QJsonArray ResultsWaveforms::decode(const QByteArray& points)
{
    QJsonArray values;
    const char* pIn = points.constData();
    // A trailing remainder shorter than one double is ignored.
    for (int i = 0; i + s_pointSize <= points.size(); i += s_pointSize) {
        const quint64 bits = qFromLittleEndian<quint64>(pIn + i);
        double d;
        std::memcpy(&d, &bits, s_pointSize);
        values.append(std::isnan(d) ? QJsonValue(QJsonValue::Null) : QJsonValue(d));
    }
    return values;
}

QJsonObject ResultsWaveforms::split(const QJsonObject& record, QVector<Blob>& blobs)
{
    blobs.clear();
    const QJsonValue waveforms = record.value(s_waveforms);
    if (!waveforms.isArray())
        return record;
    QJsonArray kept = waveforms.toArray();
    for (int i = 0; i < kept.size(); ++i) {
        QJsonObject waveform = kept.at(i).toObject();
        Blob blob;
        blob.position = i;
        // A non-object entry, or values that are not all numbers or null, is skipped and stays
        // whole in the text.
        if (!kept.at(i).isObject() || !encode(waveform.value(s_values), blob.points))
            continue;
        waveform.remove(s_values);
        kept.replace(i, waveform);
        blobs << blob;
    }
    // Nothing moved: the record is answered unchanged.
    if (blobs.isEmpty())
        return record;
    QJsonObject text = record;
    text.insert(s_waveforms, kept);
    return text;
}

void ResultsWaveforms::restore(QJsonObject& record, const QVector<Blob>& blobs)
{
    if (blobs.isEmpty())
        return;
    QJsonArray waveforms = record.value(s_waveforms).toArray();
    for (const Blob& blob : blobs) {
        if (blob.position < 0 || blob.position >= waveforms.size() ||
            !waveforms.at(blob.position).isObject() || blob.points.size() % s_pointSize != 0)
            continue;
        QJsonObject waveform = waveforms.at(blob.position).toObject();
        waveform.insert(s_values, decode(blob.points));
        waveforms.replace(blob.position, waveform);
    }
    record.insert(s_waveforms, waveforms);
}
