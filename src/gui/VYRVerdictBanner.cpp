#include "gui/VYRVerdictBanner.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Light text on the dark colours, dark text on amber and the quiet grey of waiting.
const char* const s_light = "#ffffff";
const char* const s_dark = "#202020";

QString background(VYRTestOutcome::Value outcome)
{
    switch (outcome) {
    case VYRTestOutcome::Pass:
    case VYRTestOutcome::Warn:
        return QStringLiteral("#1e8c3a");
    case VYRTestOutcome::Fail:
        return QStringLiteral("#c62828");
    case VYRTestOutcome::Error:
        return QStringLiteral("#f0a000");
    case VYRTestOutcome::Aborted:
        break;
    }
    return QStringLiteral("#7a7a7a");
}
} // namespace

VYRVerdictBanner::VYRVerdictBanner(QWidget* parent)
    : QFrame(parent)
    , m_pVerdict(new QLabel(this))
    , m_pDetail(new QLabel(this))
{
    setAutoFillBackground(true);
    for (QLabel* pLabel : {m_pVerdict, m_pDetail}) {
        // Messages come from devices: never rich text.
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignCenter);
    }
    QFont font = m_pVerdict->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.9);
    m_pVerdict->setFont(font);
    m_pDetail->setWordWrap(true);
    // A narrow slot clips the verdict's edges rather than pushing its neighbours away.
    m_pVerdict->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pVerdict);
    pLayout->addWidget(m_pDetail, 1);
    // Two lines of detail fit without the banner growing when a verdict comes.
    setMinimumHeight(m_pVerdict->sizeHint().height() + 2 * fontMetrics().lineSpacing() + 8);
    showWaiting(QString());
}

void VYRVerdictBanner::paint(const QString& backgroundColour, const QString& text, const QString& verdict,
                             const QString& detail)
{
    m_colour = backgroundColour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(backgroundColour));
    palette.setColor(QPalette::WindowText, QColor(text));
    setPalette(palette);
    m_pVerdict->setText(verdict);
    m_pDetail->setText(detail);
    m_pDetail->setToolTip(detail);
}

void VYRVerdictBanner::showWaiting(const QString& hint)
{
    paint(QStringLiteral("#e4e4e4"), QLatin1String(s_dark), QStringLiteral("\u2014"), hint);
}

void VYRVerdictBanner::showTesting()
{
    paint(QStringLiteral("#1f5fbf"), QLatin1String(s_light), tr("TESTING"), QString());
}

void VYRVerdictBanner::showOutcome(VYRTestOutcome::Value outcome, int check, const QString& message)
{
    // A failed unit failed at its check; an error or a stop came after the checks done.
    QString detail = message;
    if (outcome == VYRTestOutcome::Fail && check > 0)
        detail = tr("Check %1: %2").arg(check).arg(message);
    else if (outcome != VYRTestOutcome::Pass && check > 0)
        detail = tr("After check %1: %2").arg(check).arg(message);
    paint(background(outcome), QLatin1String(outcome == VYRTestOutcome::Error ? s_dark : s_light),
          VYRTestOutcome::text(outcome), detail);
}
