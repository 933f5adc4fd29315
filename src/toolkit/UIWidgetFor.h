#pragma once

#include "toolkit/UIIWidget.h"
#include "toolkit/UISignalRelay.h"
#include "toolkit/UIWidgetAdapter.h"
#include "toolkit/UIWidgetCore.h"

#include <QFocusEvent>
#include <utility>

// A Qt input widget W with the uniform input interface: value and text as QVariant and
// QString, signal relays by key, an owned binding, a label enabled together with it.
// Made for QCheckBox, QComboBox, QDoubleSpinBox, QFontComboBox, QLineEdit, QSpinBox and
// UIHistoryLineEdit.
template <class W> class UIWidgetFor : public W, public UIIWidget
{
public:
    // Takes W's own constructor arguments.
    template <class... Args>
    explicit UIWidgetFor(Args&&... args)
        : W(std::forward<Args>(args)...)
        , m_core(this)
    {
        UIWidgetAdapter::connectSignals(static_cast<W*>(this), m_core);
    }

    QVariant getValue() const override { return UIWidgetAdapter::value(static_cast<const W*>(this)); }

    QString getText() const override { return UIWidgetAdapter::text(static_cast<const W*>(this)); }

    void setValue(const QVariant& value) override
    {
        m_core.applyValue([this, &value] { return UIWidgetAdapter::show(static_cast<W*>(this), value); });
    }

    void setEnabled(bool enabled) override { m_core.setEnabled(enabled); }
    bool isEnabled() const override { return W::isEnabled(); }

    void setValidator(int key, std::shared_ptr<UIIValueValidator> validator) override
    {
        if (!UIWidgetAdapter::supportsValidation(static_cast<const W*>(this)))
            qt_assert("0", __FILE__, __LINE__);
        m_core.setValidator(this, key, std::move(validator));
    }

    void linkValidation(UIIWidget* other) override
    {
        if (!UIWidgetAdapter::supportsValidation(static_cast<const W*>(this)))
            qt_assert("0", __FILE__, __LINE__);
        m_core.linkValidation(other);
    }

    QWidget* getWidget() override { return this; }
    const QWidget* getWidget() const override { return this; }

    bool connectSignal(QObject* receiver, const char* member, int signalKey) override
    {
        return m_core.connectSignal(receiver, member, signalKey);
    }

    void setBinding(UIIBinding* binding) override { m_core.setBinding(binding, this); }
    UIIBinding* binding() const { return m_core.binding(); }

    void showError(const QString& message) override { m_core.showError(message); }

    void setLabel(QWidget* label) override { m_core.setLabel(label); }
    QWidget* label() const { return m_core.label(); }

    // Also hides the widget and its label while disabled.
    void setHideWhenDisabled(bool hide) { m_core.setHideWhenDisabled(hide); }

    UISignalRelay* relay(int signalKey) const { return m_core.relay(signalKey); }

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        W::focusOutEvent(event);
        m_core.focusLost();
    }

private:
    UIWidgetCore m_core;
};
