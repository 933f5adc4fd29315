#include "gui/VYRSideTabStyle.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

void VYRSideTabStyle::applyTo(QTabWidget* tabs)
{
    tabs->setTabPosition(QTabWidget::West);
    QTabBar* pBar = tabs->tabBar();
    auto* pStyle = new VYRSideTabStyle;
    pStyle->setParent(pBar);
    pBar->setStyle(pStyle);
    // The bar measures a side tab's text along its height: never shorten it to fit.
    pBar->setElideMode(Qt::ElideNone);
}

QSize VYRSideTabStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The bar asks for a standing tab; the title is drawn lying. Its width is what the label
    // drawing needs for the whole title, measured with the font it is drawn in: the style's
    // own guess for a standing tab cut titles short with some fonts.
    if (type == CT_TabBarTab) {
        result.transpose();
        if (const auto* pTab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const QFontMetrics metrics = widget ? widget->fontMetrics() : option->fontMetrics;
            int needed = metrics.horizontalAdvance(pTab->text) + 2 * TextMargin;
            if (!pTab->icon.isNull())
                needed += pTab->iconSize.width() + IconSpacing;
            result.setWidth(needed);
        }
    }
    return result;
}

void VYRSideTabStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    // The label is drawn here, level, within the narrow margins the size above allows for.
    if (element == CE_TabBarTabLabel) {
        if (const auto* pTab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QRect rect = pTab->rect.adjusted(TextMargin, 0, -TextMargin, 0);
            const bool enabled = pTab->state & State_Enabled;
            if (!pTab->icon.isNull()) {
                const QSize iconSize = pTab->iconSize;
                const QRect iconRect(rect.left(), rect.center().y() - iconSize.height() / 2, iconSize.width(),
                                     iconSize.height());
                pTab->icon.paint(painter, iconRect, Qt::AlignCenter,
                                 enabled ? QIcon::Normal : QIcon::Disabled);
                rect.setLeft(iconRect.right() + IconSpacing);
            }
            drawItemText(painter, rect, Qt::AlignCenter | Qt::TextShowMnemonic, pTab->palette, enabled,
                         pTab->text, QPalette::WindowText);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
