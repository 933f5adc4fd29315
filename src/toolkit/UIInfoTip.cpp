#include "toolkit/UIInfoTip.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {
const char* const s_tipProperty = "InfoTip";
const char* const s_timerName = "UIInfoTipTimer";
const int s_iconSize = 16;
} // namespace

UIInfoTip::UIInfoTip(int kind, QWidget* widget, const QString& message, int timeoutMs)
{
    if (!widget)
        qt_assert("pWidget", __FILE__, __LINE__);
    QLabel* label = labelFor(widget);
    const QPixmap pixmap = pixmapFor(kind, widget);
    label->setPixmap(pixmap);
    // The message may quote what the operator typed; tool tips would take tags as markup.
    label->setToolTip(Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    place(label, widget, pixmap.size());
    label->show();
    label->raise();
    expireAfter(label, timeoutMs);
}

QLabel* UIInfoTip::findLabel(const QWidget* widget)
{
    const QWidget* parent = widget ? labelParent(const_cast<QWidget*>(widget)) : nullptr;
    if (!parent)
        return nullptr;
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (label->property(s_tipProperty).value<QWidget*>() == widget)
            return label;
    }
    return nullptr;
}

// A widget without a parent carries its tip itself rather than opening a window for it.
QWidget* UIInfoTip::labelParent(QWidget* widget)
{
    return widget->parentWidget() ? widget->parentWidget() : widget;
}

QLabel* UIInfoTip::labelFor(QWidget* widget)
{
    if (QLabel* existing = findLabel(widget))
        return existing;
    auto* label = new QLabel(labelParent(widget));
    label->setProperty(s_tipProperty, QVariant::fromValue(widget));
    return label;
}

// The tool's own pictures; the style's icons stand in where a program carries no resources.
QPixmap UIInfoTip::pixmapFor(int kind, const QWidget* widget)
{
    const bool error = kind == Error;
    const QPixmap pixmap(error ? QStringLiteral(":/rc/error_small.png")
                               : QStringLiteral(":/rc/info_small.png"));
    if (!pixmap.isNull())
        return pixmap;
    const QStyle::StandardPixmap standard =
        error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
    return widget->style()->standardIcon(standard).pixmap(s_iconSize, s_iconSize);
}

// The icon sits at the right end of the widget, vertically centred, where it hides the least.
void UIInfoTip::place(QLabel* label, QWidget* widget, QSize size)
{
    const QRect area = widget->parentWidget() ? widget->geometry() : widget->rect();
    if (size.isEmpty())
        size = QSize(s_iconSize, s_iconSize);
    size = size.boundedTo(area.size());
    label->resize(size);
    label->move(area.right() - size.width() + 1, area.top() + (area.height() - size.height()) / 2);
}

// A tip shown again lives on for its full time from now.
void UIInfoTip::expireAfter(QLabel* label, int timeoutMs)
{
    auto* timer = label->findChild<QTimer*>(QLatin1String(s_timerName));
    if (!timer) {
        timer = new QTimer(label);
        timer->setObjectName(QLatin1String(s_timerName));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, label, &QObject::deleteLater);
    }
    timer->start(timeoutMs);
}
