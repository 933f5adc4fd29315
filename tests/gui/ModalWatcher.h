#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

// Answers the modal windows a test provokes. Message boxes are recorded (title and text) and
// closed with OK (a question with OK and Cancel gets the answer set with answerQuestions); any other modal
// dialog goes to the next handler queued with onDialog. Each answer runs from a posted call, so a handler may
// itself open a modal window (a refusal box over a program dialog) that the watcher then answers too.
class ModalWatcher
{
public:
    using Handler = std::function<void(QWidget*)>;

    struct Box
    {
        QString title;
        QString text;
        Qt::TextFormat format;
    };

    ModalWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    void onDialog(Handler handler) { m_handlers.push_back(std::move(handler)); }
    // How questions (boxes that offer Cancel) are answered from now on: Ok or Cancel.
    void answerQuestions(QMessageBox::StandardButton answer) { m_questionAnswer = answer; }
    // Runs for every message box before it is answered, as an operator acting on its text.
    void onBox(std::function<void(const Box&)> action) { m_boxAction = std::move(action); }
    // The button each message box is answered with (OK unless told otherwise).
    void answerBoxes(std::function<QMessageBox::StandardButton(const Box&)> answer)
    {
        m_boxAnswer = std::move(answer);
    }

    // The next modal window is a file dialog: types `path` as the operator would and accepts it
    // through the dialog's own checks.
    // `pSuggested`, when given, receives the file the dialog proposed before the typing.
    void chooseFile(const QString& path, QString* pSuggested = nullptr)
    {
        onDialog([path, pSuggested](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            if (!pDialog)
                return;
            if (pSuggested)
                *pSuggested = pDialog->selectedFiles().value(0);
            if (auto* pNameEdit = pDialog->findChild<QLineEdit*>("fileNameEdit"))
                pNameEdit->setText(path);
            static_cast<QDialog*>(pDialog)->accept();
            if (pDialog->isVisible())
                pDialog->reject();
        });
    }

    QList<Box> boxes;

    QStringList titles() const
    {
        QStringList result;
        for (const Box& box : boxes)
            result << box.title;
        return result;
    }

    int pendingHandlers() const { return int(m_handlers.size()); }

private:
    void poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || pModal == m_pAnswering)
            return;
        m_pAnswering = pModal;
        QPointer<QWidget> pGuard(pModal);
        QTimer::singleShot(0, [this, pGuard] {
            if (pGuard)
                answer(pGuard);
        });
    }

    void answer(QWidget* pModal)
    {
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            boxes.append({pBox->windowTitle(), pBox->text(), pBox->textFormat()});
            if (m_boxAction)
                m_boxAction(boxes.last());
            const bool question = pBox->button(QMessageBox::Cancel) != nullptr;
            pBox->done(m_boxAnswer ? m_boxAnswer(boxes.last())
                                   : (question ? m_questionAnswer : QMessageBox::Ok));
            return;
        }
        if (m_handlers.empty()) {
            // Nothing expected this window: close it so the test fails instead of hanging.
            if (auto* pDialog = qobject_cast<QDialog*>(pModal))
                pDialog->reject();
            return;
        }
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        handler(pModal);
    }

    QTimer m_timer;
    QPointer<QWidget> m_pAnswering;
    std::deque<Handler> m_handlers;
    std::function<void(const Box&)> m_boxAction;
    QMessageBox::StandardButton m_questionAnswer = QMessageBox::Ok;
    std::function<QMessageBox::StandardButton(const Box&)> m_boxAnswer;
};
