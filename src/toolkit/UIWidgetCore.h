#pragma once

#include "toolkit/UIIValueValidator.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QObject;
class UIIBinding;
class UIIWidget;
class UISignalRelay;
class UISignalRelayCall;
class UIWidgetValidator;

// What every input widget of the toolkit shares, whatever Qt widget it extends: the signal
// relays, the owned binding, the label and the validator. UIWidgetFor<W> is built on it; a
// hand-made UIIWidget can use it too.
class UIWidgetCore
{
public:
    // Creates the relays as children of the widget.
    explicit UIWidgetCore(QWidget* widget);
    // Deletes the binding and the relays first, so that signals the Qt widget still sends
    // while it is torn down reach neither.
    ~UIWidgetCore();

    UIWidgetCore(const UIWidgetCore&) = delete;
    UIWidgetCore& operator=(const UIWidgetCore&) = delete;

    UISignalRelay* relay(int signalKey) const;
    // Runs the relay as if its widget signal had fired.
    void fire(int signalKey);
    bool connectSignal(QObject* receiver, const char* member, int signalKey) const;
    // Connects a signal of the Qt widget (a SIGNAL()) to the relay of signalKey.
    void relaySignal(const char* widgetSignal, int signalKey) const;

    void setBinding(UIIBinding* binding, UIIWidget* owner);
    UIIBinding* binding() const { return m_pBinding; }
    void commitBinding();

    // Shows a value from the program: user-edit listeners and the binding's commit are kept
    // quiet while show() runs. When show() reports the value shown, ValueSet fires and the
    // binding takes the value over.
    void applyValue(const std::function<bool()>& show);
    void blockUserEdits(bool block);

    void setEnabled(bool enabled);
    void setLabel(QWidget* label) { m_pLabel = label; }
    QWidget* label() const { return m_pLabel; }
    void setHideWhenDisabled(bool hide) { m_hideWhenDisabled = hide; }
    bool hideWhenDisabled() const { return m_hideWhenDisabled; }

    void focusLost();
    void showError(const QString& message);

    // A validator set earlier is replaced.
    void setValidator(UIIWidget* owner, int key, std::shared_ptr<UIIValueValidator> validator);
    void linkValidation(UIIWidget* other);

private:
    QWidget* m_pWidget;
    QMap<int, UISignalRelay*> m_relays;
    UIIBinding* m_pBinding = nullptr;
    UISignalRelayCall* m_pCommitCall = nullptr;
    QPointer<UIWidgetValidator> m_pValidator;
    bool m_hideWhenDisabled = false;
    QPointer<QWidget> m_pLabel;
};
