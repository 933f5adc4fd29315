#include "TestRegistry.h"
#include "gui/VYRProgressDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pShown);
    }
};

TARVO_TEST_CLASS(ProgressDialogTest)
#include "ProgressDialogTest.moc"
