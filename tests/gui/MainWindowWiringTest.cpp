#include "GuiFixture.h"
#include "TestRegistry.h"
#include "gui/VYRMainWindow.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

class MainWindowWiringTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("MainWindowWiringTest"));
        QVERIFY(m_pFixture->isValid());
    }

    // The test runs without "--super-user": the programs tab is the only one, on the window's
    // own document.
    void programsTabShowsTheWindowsDocument()
    {
        VYRMainWindow window;
        QCOMPARE(window.tabs()->count(), 1);
        QCOMPARE(window.tabs()->tabText(0), QStringLiteral("Programs"));
        QCOMPARE(window.tabs()->widget(0), static_cast<QWidget*>(window.tableTab()));
        QCOMPARE(window.centralWidget(), static_cast<QWidget*>(window.tabs()));
        QCOMPARE(window.tableTab()->table()->rowCount(), 0);
        window.document().addProgram(GuiFixture::program("P", 1));
        window.tableTab()->refreshTable();
        QCOMPARE(window.tableTab()->table()->rowCount(), 1);
    }

    // What a transfer did stays in the status bar until the next transfer; a failed one clears it.
    void transferMessagesShowInTheStatusBar()
    {
        VYRMainWindow window;
        emit window.tableTab()->statusMessage(QStringLiteral("1920 programs written to ZVBH016010005"));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("1920 programs written to ZVBH016010005"));
        emit window.tableTab()->statusMessage(QString());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
    }
};

TARVO_TEST_CLASS(MainWindowWiringTest)
#include "MainWindowWiringTest.moc"
