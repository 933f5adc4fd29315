/*
 * Drives UIFileDialog's open and save helpers through a real modal QFileDialog and checks what
 * they store in QSettings. whenDialogShown polls for the modal dialog from a timer started before
 * the blocking call, so the action runs inside the dialog's own event loop. Settings go to a
 * temporary path under a test identity, and the "files" group is cleared before each test so rows
 * do not see one another's stored folders.
 */
#include "TestRegistry.h"
#include "toolkit/UIFileDialog.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Acts on the file dialog once it runs modally; a dialog the action leaves open is cancelled,
// so that a fault fails the test instead of hanging it.
void whenDialogShown(const std::function<void(QFileDialog*)>& action)
{
    // Created without a parent and freed with deleteLater once it has found a dialog or given up.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Polls every 10 ms for up to 500 ticks, about five seconds, then stops without acting.
        if (!dialog && ++*tries < 500)
            return;
        timer->deleteLater();
        if (!dialog)
            return;
        action(dialog);
        // Closes a dialog the action left open, so the blocking call returns and the test can fail
        // rather than wait.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

} // namespace

class FileDialogTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_files;

    QSettings settings() const
    {
        return QSettings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QVERIFY(m_files.isValid());
        // Keep the operator's real settings out of reach.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        UISettingsIdentity::set("TarvoTest", "FileDialogTest");
        QDir(m_files.path()).mkdir("lists");
        QFile existing(m_files.path() + "/lists/basic.txt");
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }

    void init() { settings().remove("files"); }

    void acceptedDialogRemembersFolder_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("file");
        QTest::newRow("open") << false << "lists/basic.txt";
        QTest::newRow("save") << true << "lists/new.txt";
    }

    void acceptedDialogRemembersFolder()
    {
        QFETCH(bool, save);
        QFETCH(QString, file);
        const QString path = m_files.path() + "/" + file;
        const QString folder = QFileInfo(path).absolutePath();
        // Seeds the remembered "progs" folder so the dialog should open at the temporary root;
        // after acceptance it should point at the chosen file's lists folder.
        settings().setValue("files/progs_dir", m_files.path());

        QString startFolder;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        QString title;
        whenDialogShown([&](QFileDialog* dialog) {
            startFolder = dialog->directory().absolutePath();
            acceptMode = dialog->acceptMode();
            fileMode = dialog->fileMode();
            title = dialog->windowTitle();
            // Typed as the operator would: selectFile depends on the folder being read.
            auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (nameEdit)
                nameEdit->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // runs the file dialog's own checks
        });
        const QString answer =
            save ? UIFileDialog::getSaveFileName(nullptr, "progs", "Save list", "Lists (*.txt)")
                 : UIFileDialog::getOpenFileName(nullptr, "progs", "Open list", "Lists (*.txt)");

        QCOMPARE(QFileInfo(answer).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(startFolder, QDir(m_files.path()).absolutePath());
        QCOMPARE(title, QString(save ? "Save list" : "Open list"));
        QCOMPARE(acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Only the open dialog is expected to require an existing file.
        if (!save)
            QCOMPARE(fileMode, QFileDialog::ExistingFile);
        QCOMPARE(settings().value("files/progs_dir").toString(), folder);
        // A saved dialog state is expected alongside the folder.
        QVERIFY(!settings().value("files/progs_state").toByteArray().isEmpty());
    }

    void cancelledDialogStoresNothing()
    {
        whenDialogShown([](QFileDialog* dialog) { dialog->reject(); });
        const QString answer = UIFileDialog::getOpenFileName(nullptr, "progs", "Open", "*.txt");
        QVERIFY(answer.isEmpty());
        // Neither key exists, since init cleared the group and the dialog was rejected.
        QVERIFY(!settings().contains("files/progs_dir"));
        QVERIFY(!settings().contains("files/progs_state"));
    }
};

TARVO_TEST_CLASS(FileDialogTest)
#include "FileDialogTest.moc"
