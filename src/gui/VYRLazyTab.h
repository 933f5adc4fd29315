#pragma once

#include <QWidget>
#include <functional>

// A tab's page that builds the real page when it is first shown: a window with many tabs builds
// only the one on show. Whatever the real page starts (device watching, timers) starts then; an
// unbuilt page holds no device.
class VYRLazyTab : public QWidget
{
    Q_OBJECT
public:
    // Builds the real page under the parent it is given.
    using Builder = std::function<QWidget*(QWidget* parent)>;

    VYRLazyTab(QWidget* parent, Builder builder);

    // The real page once built, null before.
    QWidget* page() const { return m_pPage; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Builder m_builder;
    QWidget* m_pPage = nullptr;
};
