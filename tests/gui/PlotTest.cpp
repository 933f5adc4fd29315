/*
 * Exercises Plot, a wrapper around a QCustomPlot widget, together with its series, marks and
 * PlotDataStream. The tests cover how streamed points reach scaled series and how each side
 * survives the other's destruction. They also cover the rules rescale follows for keys, values,
 * bars and limit lines, extra value axes, and the fast drawing used during drag and wheel. Further
 * tests write pictures and CSV, directly and through the context menu, with a ModalWatcher
 * answering the file dialog. Output files go to one temporary directory that lives as long as the
 * test object.
 */
#include "gui/Plot.h"

#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "gui/PlotDataStream.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keys run i × step and values 2i − 3, so ramp(10, 0.5) spans keys 0 to 4.5 and values −3 to 15.
QVector<QPointF> ramp(int count, double step = 1.0)
{
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points << QPointF(i * step, i * 2.0 - 3.0);
    return points;
}

// An unreadable file yields an empty array, so the caller's comparison simply fails.
QByteArray fileHead(const QString& path, int size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// Compares the whole action text, ellipsis character included, and gives nullptr when no action
// matches.
QAction* menuAction(QMenu* pMenu, const QString& text)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == text)
            return pAction;
    }
    return nullptr;
}

} // namespace

class PlotTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;
    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("PlotTest"));
        QVERIFY(m_pFixture->isValid());
        QVERIFY(m_files.isValid());
    }

    void streamFeedsSeriesWithScaleAndDetachesWhenGone()
    {
        auto pStream = std::make_unique<PlotDataStream>();
        auto pSeries = std::make_shared<PlotSeries>(QStringLiteral("CH1"), QStringLiteral("V"));
        // Stream values pass through the scale: (0, 1) becomes (0, 3), (1, 2) becomes (1, 5) and
        // (2, −1) stays (2, −1), consistent with value × 2 + 1.
        pSeries->setScale(2.0, 1.0);
        pSeries->attachTo(*pStream);
        // The second attach to the same stream is ignored, so the client count stays 1.
        pSeries->attachTo(*pStream);
        QCOMPARE(pStream->clientCount(), 1);
        QVERIFY(pSeries->isStreaming());

        pStream->append({QPointF(0, 1), QPointF(1, 2)});
        pStream->append({QPointF(2, -1)});
        QCOMPARE(pSeries->reportData(), QVector<QPointF>({QPointF(0, 3), QPointF(1, 5), QPointF(2, -1)}));
        QVector<QPointF> handed;
        // handOutData fills the vector and returns true only when the data changed since the last
        // hand-out.
        QVERIFY(pSeries->handOutData(&handed));
        QCOMPARE(handed.size(), 3);
        // Handed out once per change.
        QVERIFY(!pSeries->handOutData(&handed));

        // replace drops the appended points; only (5, 0), scaled to (5, 1), remains.
        pStream->replace({QPointF(5, 0)});
        QCOMPARE(pSeries->reportData(), QVector<QPointF>({QPointF(5, 1)}));

        // Destroying the stream leaves the series alive but no longer streaming.
        pStream.reset();
        QVERIFY(!pSeries->isStreaming());
    }

    void streamOutlivesItsClients()
    {
        // The series is destroyed at the end of the inner block; the stream must drop it and still
        // accept appends with no client.
        PlotDataStream stream;
        {
            auto pSeries = std::make_shared<PlotSeries>(QStringLiteral("gone"), QString());
            pSeries->attachTo(stream);
        }
        QCOMPARE(stream.clientCount(), 0);
        stream.append(ramp(3));
    }

    void rescaleFitsKeysExactlyAndValuesWithMargin_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<double>("keyLow");
        QTest::addColumn<double>("keyHigh");
        QTest::addColumn<double>("valueLow");
        QTest::addColumn<double>("valueHigh");
        // Values -3 .. 15 around 6: half span 9 × 1.1.
        QTest::newRow("ramp") << ramp(10, 0.5) << 0.0 << 4.5 << 6.0 - 9.9 << 6.0 + 9.9;
        // No data: the key axis 0 to 1 and the series' default value range.
        QTest::newRow("empty") << QVector<QPointF>() << 0.0 << 1.0 << -1.0 << 1.0;
        // A single point still gets a visible window on both axes.
        QTest::newRow("one point") << QVector<QPointF>({QPointF(2, 4)}) << 2.0 << 3.0 << 3.5 << 4.5;
    }

    void rescaleFitsKeysExactlyAndValuesWithMargin()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(double, keyLow);
        QFETCH(double, keyHigh);
        QFETCH(double, valueLow);
        QFETCH(double, valueHigh);
        Plot plot;
        auto pSeries = plot.addSeries(QStringLiteral("I"), QStringLiteral("mA"));
        pSeries->setData(points);
        plot.rescale();
        QCPAxis* pValue = plot.valueAxis(0);
        QCOMPARE(plot.widget()->xAxis->range().lower, keyLow);
        QCOMPARE(plot.widget()->xAxis->range().upper, keyHigh);
        QVERIFY(qAbs(pValue->range().lower - valueLow) < 1e-9);
        QVERIFY(qAbs(pValue->range().upper - valueHigh) < 1e-9);
        // Every point reaches the underlying graph, and for empty data the graph holds none.
        QCOMPARE(plot.widget()->graph(0)->dataCount(), points.size());
    }

    // Bars and limit lines count for the rescale as the series do; clearing them leaves the
    // series alone.
    void marksWidenTheRescaleAndGoWithClear()
    {
        Plot plot;
        plot.addSeries(QStringLiteral("U"), QStringLiteral("V"))->setData(ramp(10, 0.5));
        plot.marks().addBars(plot.valueAxis(0), QStringLiteral("Runs"), {10.0, 12.0}, {3.0, 7.0}, 2.0);
        plot.marks().addLimitLine(Qt::Vertical, -2.0, QStringLiteral("tight"), QPen(Qt::red));
        plot.marks().addLimitLine(Qt::Horizontal, 40.0, QStringLiteral("tolerant"), QPen(Qt::red));
        // Bars at 10 and 12 with width 2 reach key 13, and the vertical line at −2 sets the key
        // minimum. The horizontal line at 40 sets the value maximum with no margin, while the
        // value minimum keeps the series' 6 − 9.9.
        plot.rescale();
        QCOMPARE(plot.widget()->xAxis->range().lower, -2.0);
        QCOMPARE(plot.widget()->xAxis->range().upper, 13.0);
        QVERIFY(qAbs(plot.valueAxis(0)->range().lower - (6.0 - 9.9)) < 1e-9);
        QCOMPARE(plot.valueAxis(0)->range().upper, 40.0);
        QCOMPARE(plot.marks().limitLines().size(), 2);
        QCOMPARE(plot.widget()->plottableCount(), 2);

        plot.marks().clear();
        plot.rescale();
        QVERIFY(plot.marks().bars().isEmpty() && plot.marks().limitLines().isEmpty());
        // After clear only the graph stays as a plottable, no items remain, and the key axis is
        // back to the series' 0 to 4.5.
        QCOMPARE(plot.widget()->plottableCount(), 1);
        QCOMPARE(plot.widget()->itemCount(), 0);
        QCOMPARE(plot.widget()->xAxis->range().upper, 4.5);
    }

    // Bars alone: the key axis holds every bar whole and the value axis room above the highest.
    void barsAloneFitWithRoomAbove()
    {
        Plot plot;
        plot.marks().addBars(plot.valueAxis(0), QStringLiteral("Runs"), {1.0, 2.0, 3.0}, {4.0, 10.0, 1.0},
                             1.0);
        // Bars centred at 1 to 3 with width 1 span keys 0.5 to 3.5. The value axis starts at 0,
        // and the tallest bar, 10, is given room up to 11.
        plot.rescale();
        QCOMPARE(plot.widget()->xAxis->range().lower, 0.5);
        QCOMPARE(plot.widget()->xAxis->range().upper, 3.5);
        QCOMPARE(plot.valueAxis(0)->range().lower, 0.0);
        QCOMPARE(plot.valueAxis(0)->range().upper, 11.0);
    }

    void valueAxesAreAddedOnDemandAndSeriesKeepTheirOwn()
    {
        Plot plot;
        plot.setTitle(QStringLiteral("Supply"));
        plot.setKeyLabel(QStringLiteral("Time [s]"));
        plot.setValueLabel(QStringLiteral("Voltage [V]"));
        auto pVoltage = plot.addSeries(QStringLiteral("U"), QStringLiteral("V"));
        // The trailing 1 puts the current on value axis 1, which is created on demand, so the
        // count becomes 2.
        auto pCurrent = plot.addSeries(QStringLiteral("I"), QStringLiteral("mA"), 1);
        plot.setValueLabel(QStringLiteral("Current [mA]"), 1);
        QCOMPARE(plot.valueAxisCount(), 2);
        QCOMPARE(plot.title(), QStringLiteral("Supply"));
        QCOMPARE(plot.valueLabel(1), QStringLiteral("Current [mA]"));
        pVoltage->setData({QPointF(0, 4.0), QPointF(1, 4.2)});
        pCurrent->setData({QPointF(0, 100), QPointF(1, 300)});
        // Each axis is fitted to its own series: the voltage near 4 keeps axis 0 below 5, and the
        // current up to 300 pushes axis 1 above 300.
        plot.rescale();
        QVERIFY(plot.valueAxis(0)->range().upper < 5.0);
        QVERIFY(plot.valueAxis(1)->range().upper > 300.0);
        QVERIFY(plot.widget()->legend->visible());
    }

    void dragAndWheelDrawFastThenFullQuality()
    {
        Plot plot;
        plot.addSeries(QStringLiteral("U"), QStringLiteral("V"))->setData(ramp(1000, 0.001));
        plot.widget()->resize(400, 300);
        plot.widget()->show();
        plot.rescale();
        const QCPRange before = plot.widget()->xAxis->range();

        const QPoint centre = plot.widget()->axisRect()->rect().center();
        // A 40-pixel drag to the right shifts the key range towards lower keys; while the button
        // is held, antialiasing is off for all elements.
        QTest::mousePress(plot.widget(), Qt::LeftButton, Qt::NoModifier, centre);
        QMouseEvent move(QEvent::MouseMove, centre + QPoint(40, 0), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot.widget(), &move);
        QVERIFY(!plot.isHighQuality());
        QVERIFY(plot.widget()->notAntialiasedElements() == QCP::aeAll);
        QTest::mouseRelease(plot.widget(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, 0));
        QVERIFY(plot.widget()->xAxis->range().lower < before.lower);
        // QTRY_VERIFY waits, since full quality returns only some time after the interaction ends.
        QTRY_VERIFY(plot.isHighQuality());
        QVERIFY(plot.widget()->notAntialiasedElements() != QCP::aeAll);

        // An angle delta of 120 is one wheel step; it zooms in, shrinking the key range, and again
        // switches to fast drawing first.
        QWheelEvent wheel(centre, plot.widget()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot.widget(), &wheel);
        QVERIFY(!plot.isHighQuality());
        QVERIFY(plot.widget()->xAxis->range().size() < before.size());
        QTRY_VERIFY(plot.isHighQuality());
    }

    void picturesAreWrittenByTheirSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << QStringLiteral("plot.png") << QByteArray("\x89PNG");
        // The suffix is matched regardless of case, and a name without a suffix is written as PNG.
        QTest::newRow("pdf") << QStringLiteral("plot.PDF") << QByteArray("%PDF");
        QTest::newRow("no suffix is png") << QStringLiteral("plot") << QByteArray("\x89PNG");
    }

    void picturesAreWrittenByTheirSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        Plot plot;
        plot.widget()->resize(320, 200);
        plot.addSeries(QStringLiteral("U"), QStringLiteral("V"))->setData(ramp(50));
        plot.rescale();
        QString error;
        const QString path = m_files.filePath(name);
        QVERIFY2(plot.savePicture(path, &error), qPrintable(error));
        QCOMPARE(fileHead(path, 4), magic);
    }

    void failedWriteIsReported()
    {
        Plot plot;
        QString error;
        // The missing subdirectory makes both writes fail; each must return false and fill error.
        QVERIFY(!plot.savePicture(m_files.filePath(QStringLiteral("missing/plot.png")), &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!plot.exportData(m_files.filePath(QStringLiteral("missing/data.csv")), &error));
        QVERIFY(!error.isEmpty());
    }

    void csvListsEverySeriesAndQuotesWhereNeeded()
    {
        Plot plot;
        plot.setKeyLabel(QStringLiteral("Time [s]"));
        plot.addSeries(QStringLiteral("CH1, raw"), QStringLiteral("V"))
            ->setData({QPointF(0, 1.5), QPointF(0.001, -2)});
        plot.addSeries(QStringLiteral("Say \"I\""), QStringLiteral("mA"))->setData({QPointF(1e-4, 250)});
        // Fields with a comma or a quote are wrapped in quotes with inner quotes doubled, and
        // numbers print in short form, 1e-4 as 0.0001.
        QCOMPARE(plot.csv(), QStringLiteral("Series,Time [s],Value,Unit\n"
                                            "\"CH1, raw\",0,1.5,V\n"
                                            "\"CH1, raw\",0.001,-2,V\n"
                                            "\"Say \"\"I\"\"\",0.0001,250,mA\n"));
    }

    void contextMenuExportsTheDataToTheChosenFile()
    {
        Plot plot;
        plot.setKeyLabel(QStringLiteral("Cycle"));
        plot.addSeries(QStringLiteral("Ripple"), QStringLiteral("kHz"))->setData(ramp(3));
        plot.widget()->resize(300, 200);
        plot.widget()->show();

        // Called directly in place of a right click; the menu is then found as a child of the plot
        // widget.
        plot.contextMenuRequest(QPoint(20, 20));
        auto* pMenu = plot.widget()->findChild<QMenu*>();
        QVERIFY(pMenu);
        QStringList texts;
        for (QAction* pAction : pMenu->actions()) {
            if (!pAction->isSeparator())
                texts << pAction->text();
        }
        QCOMPARE(texts, QStringList({"Rescale", "Show legend", "Save picture…", "Export data…"}));

        ModalWatcher watcher;
        const QString path = m_files.filePath(QStringLiteral("ripple"));
        // The handler must be queued before the trigger, because the export opens a file dialog
        // that the watcher's timer answers while trigger has not yet returned.
        watcher.chooseFile(path);
        menuAction(pMenu, QStringLiteral("Export data…"))->trigger();
        // No handler left proves the dialog opened and was answered; the path had no suffix, and
        // the export added .csv.
        QCOMPARE(watcher.pendingHandlers(), 0);
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Series,Cycle,Value,Unit\nRipple,0,-3,kHz\nRipple,1,-1,kHz\n"
                                            "Ripple,2,1,kHz\n"));
    }
};

TARVO_TEST_CLASS(PlotTest)
#include "PlotTest.moc"
