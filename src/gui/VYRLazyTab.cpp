#include "gui/VYRLazyTab.h"

#include <QVBoxLayout>

VYRLazyTab::VYRLazyTab(QWidget* parent, Builder builder)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    // The real page fills the tab as if it were the tab itself.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
}

void VYRLazyTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_pPage)
        return;
    m_pPage = m_builder(this);
    m_builder = nullptr;
    layout()->addWidget(m_pPage);
    // The page takes the tab's size now, not at the next layout pass: until then a page whose
    // rows scroll would squeeze its buttons to nothing.
    m_pPage->setGeometry(rect());
    // Children are shown before this event: the new page would wait for the next show.
    m_pPage->show();
}
