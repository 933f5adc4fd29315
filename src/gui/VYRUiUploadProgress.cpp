/*
 * Splits the device's single count into two bars on the target: 0 to EraseEnd for entering
 * programming mode and erasing, then one step per page. begin resets the step; setProgress
 * switches bars once and from then on subtracts EraseEnd. For example, a maximum of 150 gives 40
 * pages, and value 125 shows as 15.
 */
#include "gui/VYRUiUploadProgress.h"

VYRUiUploadProgress::VYRUiUploadProgress(VYRIProgress& target, int eraseSeconds)
    : m_target(target)
    , m_eraseSeconds(eraseSeconds)
{
}

void VYRUiUploadProgress::begin(int maximum)
{
    m_pages = qMax(0, maximum - EraseEnd);
    m_writingPages = false;
    m_target.begin(EraseEnd);
}

QString VYRUiUploadProgress::label(const QString& message) const
{
    if (m_writingPages)
        return message + QLatin1Char('\n') + tr("Step 2 of 2: writing %1 pages.").arg(m_pages);
    return message + QLatin1Char('\n') +
           tr("Step 1 of 2: the device erases its interface table; this takes about %1 s.")
               .arg(m_eraseSeconds);
}

void VYRUiUploadProgress::setMessage(const QString& text)
{
    m_message = text;
    m_target.setMessage(label(text));
}

void VYRUiUploadProgress::setProgress(int value)
{
    if (!m_writingPages && value >= EraseEnd) {
        m_writingPages = true;
        m_target.begin(m_pages);
        m_target.setMessage(label(m_message));
    }
    m_target.setProgress(m_writingPages ? value - EraseEnd : value);
}
