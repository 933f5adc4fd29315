#pragma once

#include "gui/VYRMainWindow.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The window's tabs as an operator reaches them: the window on screen, wide enough for every
// tab, and a click on the tab's title.
namespace MainWindowTabs {

inline int indexOf(const VYRMainWindow& window, const QString& title)
{
    for (int i = 0; i < window.tabs()->count(); ++i) {
        if (window.tabs()->tabText(i) == title)
            return i;
    }
    return -1;
}

// Clicks the tab of the title and gives the page it shows then, of the type asked for: the tab
// itself or the page it built on show, on screen. Null when there is no such tab or no such page.
template <class Page> Page* click(VYRMainWindow& window, const QString& title)
{
    QTabBar* pBar = window.tabs()->tabBar();
    window.resize(qMax(window.width(), pBar->sizeHint().width() + 100), window.height());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    const int index = indexOf(window, title);
    if (index < 0 || !pBar->rect().contains(pBar->tabRect(index)))
        return nullptr;
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(index).center());
    QWidget* pShown = window.tabs()->currentWidget();
    if (pShown != window.tabs()->widget(index))
        return nullptr;
    auto* pPage = qobject_cast<Page*>(pShown);
    if (!pPage)
        pPage = pShown->findChild<Page*>(QString(), Qt::FindDirectChildrenOnly);
    return pPage && pPage->isVisible() ? pPage : nullptr;
}

} // namespace MainWindowTabs
