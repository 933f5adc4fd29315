#pragma once

#include "core/Properties.h"
#include "toolkit/UIIBinding.h"
#include "toolkit/UIIWidget.h"

#include <QObject>

// Keeps one key of a property set and one input widget in step, both ways. Owned by the
// widget; does not own the property set and falls idle when the set is destroyed.
template <class Traits>
class UIPropertyBinding : public QObject, public UIIBinding, public Properties<Traits>::IChangeObserver
{
public:
    UIPropertyBinding(Properties<Traits>* properties, int key)
        : m_pProperties(properties)
        , m_key(key)
    {
        if (m_pProperties)
            m_pProperties->addObserver(this);
    }

    ~UIPropertyBinding() override
    {
        if (m_pProperties)
            m_pProperties->removeObserver(this);
    }

    int key() const { return m_key; }
    Properties<Traits>* properties() const { return m_pProperties; }

    void refresh() override
    {
        if (m_pProperties && m_pWidget)
            m_pWidget->setValue(m_pProperties->getValue(m_key));
    }

    // Stores the widget's value; when the set keeps something else, the widget shows that.
    // The flag keeps the binding from reacting to its own write.
    void commit() override
    {
        if (m_updating || !m_pWidget)
            return;
        m_updating = true;
        if (m_pProperties)
            m_pProperties->setValue(m_key, m_pWidget->getValue());
        if (m_pProperties) {
            const QVariant stored = m_pProperties->getValue(m_key);
            if (stored != m_pWidget->getValue())
                m_pWidget->setValue(stored);
        }
        m_updating = false;
    }

    void setParent(QObject* parent) override { QObject::setParent(parent); }
    void setWidget(UIIWidget* widget) override { m_pWidget = widget; }

    void focusLost() override
    {
        m_updating = true;
        if (m_pProperties)
            m_pProperties->getIssues();
        m_updating = false;
    }

    void valueChanged(int key, const QVariant&) override
    {
        if (!m_updating && key == m_key && m_pProperties)
            refresh();
    }

    void valueRejected(int key, const QString& message) override
    {
        if (key != m_key || !m_pProperties)
            return;
        refresh();
        if (m_pWidget)
            m_pWidget->showError(message);
    }

    void propertiesDestroyed(Properties<Traits>* source) override
    {
        if (source == m_pProperties)
            m_pProperties = nullptr;
    }

private:
    Properties<Traits>* m_pProperties;
    UIIWidget* m_pWidget = nullptr;
    qint32 m_key;
    bool m_updating = false;
};
