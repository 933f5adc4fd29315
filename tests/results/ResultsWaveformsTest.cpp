/*
 * Tests how ResultsWaveforms moves waveform values out of a record into blobs and puts them back.
 * points makes a blob by splitting a record that has one waveform, and stripped gives a record
 * whose waveforms lack their values. restore then puts into that record only the blobs that fit,
 * and each data row gives the waveforms array expected afterwards.
 */
#include "results/ResultsWaveforms.h"

#include "TestRegistry.h"

#include <QtTest>

Q_DECLARE_METATYPE(QVector<ResultsWaveforms::Blob>)

namespace {
QByteArray points(const QVector<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    QVector<ResultsWaveforms::Blob> blobs;
    ResultsWaveforms::split(QJsonObject{{"waveforms", QJsonArray{QJsonObject{{"values", array}}}}}, blobs);
    // value(0) yields a default-constructed Blob when split produced none.
    return blobs.value(0).points;
}

// Two waveforms without their values, and a number where a waveform belongs.
QJsonObject stripped()
{
    return QJsonObject{
        {"waveforms", QJsonArray{QJsonObject{{"title", "a"}}, QJsonObject{{"title", "b"}}, 7}}};
}
} // namespace

class ResultsWaveformsTest : public QObject
{
    Q_OBJECT

private slots:
    void splitKeepsLittleEndianDoubles()
    {
        const QByteArray blob = points({1.0, -2.5});
        // Each double becomes eight bytes, least significant first, written one after the other.
        QCOMPARE(blob.toHex(), QByteArray("000000000000f03f00000000000004c0"));
    }

    // Blobs come from the store's file or server: one that does not fit the record is left out
    // and the record stays whole.
    void restoreSkipsBlobsThatDoNotFit_data()
    {
        QTest::addColumn<QVector<ResultsWaveforms::Blob>>("blobs");
        QTest::addColumn<QJsonArray>("expected");
        const QJsonObject a{{"title", "a"}}, b{{"title", "b"}};
        const QJsonObject aWithValues{{"title", "a"}, {"values", QJsonArray{1.5, 2.0}}};
        const QByteArray two = points({1.5, 2.0});
        // A blob's first field is its index in the waveforms array, so 0 is waveform "a".
        QTest::newRow("fits") << QVector<ResultsWaveforms::Blob>{{0, two}} << QJsonArray{aWithValues, b, 7};
        QTest::newRow("empty") << QVector<ResultsWaveforms::Blob>{{1, {}}}
                               << QJsonArray{a, QJsonObject{{"title", "b"}, {"values", QJsonArray{}}}, 7};
        // Twelve bytes are one and a half doubles, so the blob is refused.
        QTest::newRow("part of a value")
            << QVector<ResultsWaveforms::Blob>{{0, two.left(12)}} << QJsonArray{a, b, 7};
        QTest::newRow("past the end") << QVector<ResultsWaveforms::Blob>{{3, two}} << QJsonArray{a, b, 7};
        QTest::newRow("negative position")
            << QVector<ResultsWaveforms::Blob>{{-1, two}} << QJsonArray{a, b, 7};
        // Index 2 holds the number 7, not a waveform object, so nothing is restored there.
        QTest::newRow("no waveform there")
            << QVector<ResultsWaveforms::Blob>{{2, two}} << QJsonArray{a, b, 7};
        // The blob for index 5 is skipped, and the one for index 0 still applies.
        QTest::newRow("one of two fits")
            << QVector<ResultsWaveforms::Blob>{{5, two}, {0, two}} << QJsonArray{aWithValues, b, 7};
    }
    void restoreSkipsBlobsThatDoNotFit()
    {
        QFETCH(QVector<ResultsWaveforms::Blob>, blobs);
        QFETCH(QJsonArray, expected);
        QJsonObject record = stripped();
        ResultsWaveforms::restore(record, blobs);
        QCOMPARE(record.value("waveforms").toArray(), expected);
    }
};

TARVO_TEST_CLASS(ResultsWaveformsTest)
#include "ResultsWaveformsTest.moc"
