#include "gui/VYRProgressDialog.h"

#include "gui/VYRTransferProgressDialog.h"

#include <QCoreApplication>

namespace {
// Long enough to repaint, short enough not to slow the transfer down.
const int s_eventTimeMs = 10;
} // namespace

VYRProgressDialog::VYRProgressDialog(QWidget* parent)
    : m_pParent(parent)
{
}

VYRProgressDialog::~VYRProgressDialog()
{
    if (m_pProgressDialog) {
        m_pProgressDialog->hide();
        m_pProgressDialog->deleteLater();
    }
}

void VYRProgressDialog::begin(int maximum)
{
    // A second begin starts over in the dialog already shown.
    if (!m_pProgressDialog) {
        m_pProgressDialog = new VYRTransferProgressDialog(m_pParent);
        m_pProgressDialog->setWindowModality(Qt::WindowModal);
        // Shown from the first report, and kept until the operation is over.
        m_pProgressDialog->setMinimumDuration(0);
        m_pProgressDialog->setAutoReset(false);
        m_pProgressDialog->setAutoClose(false);
    }
    m_pProgressDialog->setRange(0, maximum);
    m_pProgressDialog->setValue(0);
    m_pProgressDialog->show();
}

void VYRProgressDialog::setMessage(const QString& text)
{
    Q_ASSERT(m_pProgressDialog);
    if (!m_pProgressDialog)
        return;
    m_pProgressDialog->setLabelText(text);
    keepPainted();
}

void VYRProgressDialog::setProgress(int value)
{
    Q_ASSERT(m_pProgressDialog);
    if (!m_pProgressDialog)
        return;
    m_pProgressDialog->setValue(value);
    keepPainted();
}

void VYRProgressDialog::keepPainted()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, s_eventTimeMs);
}
