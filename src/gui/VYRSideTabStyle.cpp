#include "gui/VYRSideTabStyle.h"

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
    // The bar asks for a standing tab; the title is drawn lying, with less room beside it than
    // a standing one keeps above and below.
    if (type == CT_TabBarTab) {
        result.transpose();
        result.rwidth() -= SparedWidth;
    }
    return result;
}

void VYRSideTabStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == CE_TabBarTabLabel) {
        if (const auto* pTab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab level(*pTab);
            level.shape = QTabBar::RoundedNorth;
            QProxyStyle::drawControl(element, &level, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
