#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

// A record's waveform values stored apart from its text: one blob of little-endian doubles per
// waveform. Turning tens of thousands of numbers into text and back is most of the cost of
// writing a record; the blob is a copy. Only arrays of numbers move; anything else stays in
// the text as it came. A value JSON cannot hold (no number, NaN, infinity) is null in the text,
// so it is kept as NaN and given back as null, exactly as the text would.
class ResultsWaveforms
{
public:
    struct Blob
    {
        // Index into the record's "waveforms" array.
        int position = 0;
        QByteArray points;
    };

    // The record without the values that went into `blobs`.
    static QJsonObject split(const QJsonObject& record, QVector<Blob>& blobs);
    // Puts a blob's values back into the record's waveform; a blob that does not fit the record
    // (no such waveform, a length that is no whole number of values) is left out.
    static void restore(QJsonObject& record, const QVector<Blob>& blobs);

private:
    static bool encode(const QJsonValue& values, QByteArray& points);
    static QJsonArray decode(const QByteArray& points);
};
