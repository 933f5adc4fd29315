/*
 * Creates a read-only, non-wrapping text panel sized from its own font, so that the tab stop
 * clears the widest label.
 */
#include "gui/VYRManualTestStatusPanel.h"

#include "gui/VYRManualTestStatus.h"

#include <QPlainTextEdit>
#include <QStyle>

QPlainTextEdit* VYRManualTestStatusPanel::create(QWidget* parent)
{
    auto* pPanel = new QPlainTextEdit(parent);
    pPanel->setReadOnly(true);
    pPanel->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics = pPanel->fontMetrics();
    // A sample calibration line is measured together with the labels, and a gap of two "x" widths
    // follows the widest of them.
    int labelWidth = metrics.horizontalAdvance(QStringLiteral("Cal-0   SF = 255, ZO = -128"));
    for (const QString& label : VYRManualTestStatus::labels())
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(label));
    const int tabStop = labelWidth + metrics.horizontalAdvance(QStringLiteral("xx"));
    pPanel->setTabStopDistance(tabStop);
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("-0000.000"));
    // Adds the frame on both sides, a vertical scroll bar and four pixels of slack to the tab stop
    // plus the value width.
    pPanel->setMinimumWidth(tabStop + valueWidth + 2 * pPanel->frameWidth() +
                            pPanel->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    return pPanel;
}
