/*
 * Tests VYRProgressDialog, a scoped wrapper that creates no dialog until begin. begin then shows a
 * window-modal QProgressDialog ranging from 0 to the given maximum, with no buttons and no close
 * hint. setMessage and setProgress pass through to that dialog. When the wrapper leaves scope, the
 * dialog is hidden and its deletion is deferred.
 */
#include "TestRegistry.h"
#include "gui/VYRProgressDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class ProgressDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showsModalProgressWithoutWayToCancel()
    {
        QWidget parent;
        parent.show();
        QPointer<QProgressDialog> pShown;
        {
            VYRProgressDialog progress(&parent);
            // Before begin no dialog exists.
            QVERIFY(!progress.progressDialog());
            progress.begin(250);
            pShown = progress.progressDialog();
            QVERIFY(pShown);
            QVERIFY(pShown->isVisible());
            QCOMPARE(pShown->windowModality(), Qt::WindowModal);
            QCOMPARE(pShown->parentWidget(), &parent);
            QCOMPARE(pShown->minimum(), 0);
            QCOMPARE(pShown->maximum(), 250);
            QVERIFY(pShown->findChildren<QAbstractButton*>().isEmpty());
            QVERIFY(!(pShown->windowFlags() & Qt::WindowCloseButtonHint));

            progress.setMessage(QStringLiteral("Programming page 3"));
            progress.setProgress(113);
            QCOMPARE(pShown->labelText(), QStringLiteral("Programming page 3"));
            QCOMPARE(pShown->value(), 113);
            // Reaching the end does not close the dialog before the operation is over.
            progress.setProgress(250);
            QVERIFY(pShown->isVisible());
        }
        QVERIFY(pShown);
        QVERIFY(!pShown->isVisible());
        // The dialog is deleted only once posted DeferredDelete events are processed; after that
        // the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pShown);
    }

    // While the transfer runs, neither Esc nor a close request ends the dialog, and a click on
    // the window's controls goes nowhere; afterwards the same click works.
    void transferKeepsDialogAndBlocksWindow()
    {
        QWidget window;
        auto* pButton = new QPushButton(QStringLiteral("Clear list"), &window);
        pButton->setGeometry(10, 10, 120, 30);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(pButton, &QPushButton::clicked);
        const QPoint buttonCentre = pButton->geometry().center();
        {
            VYRProgressDialog progress(&window);
            progress.begin(10);
            QProgressDialog* pShown = progress.progressDialog();
            progress.setProgress(1);
            QTest::keyClick(pShown, Qt::Key_Escape);
            progress.setProgress(2);
            QVERIFY(pShown->isVisible());
            // close returns false because the close request is refused.
            QVERIFY(!pShown->close());
            progress.setProgress(3);
            QVERIFY(pShown->isVisible());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, buttonCentre);
            progress.setProgress(4);
            // The click on the button during the transfer never reached it.
            QCOMPARE(clicks.count(), 0);
        }
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, buttonCentre);
        // QTRY_COMPARE waits for the click to be delivered once the dialog is gone.
        QTRY_COMPARE(clicks.count(), 1);
    }
};

TARVO_TEST_CLASS(ProgressDialogTest)
#include "ProgressDialogTest.moc"
