#pragma once

#include "toolkit/UIIValueValidator.h"

#include <QString>
#include <QVariant>
#include <memory>

class QObject;
class QWidget;
class UIIBinding;
class UIIWidget;

// The uniform face of every input widget: value, text, enabling, validation, signals by key.
class UIIUserInput
{
public:
    // Keys of the signal relays every input widget offers.
    enum SignalKey {
        Edited = 0,          // the user changed the value (not fired by setValue)
        EditingFinished = 1, // the user is done with the field
        Changed = 2,         // the value changed, by the user or the program
        FocusLost = 3,
        ValueSet = 10, // setValue showed a new value
        Commit = 11    // the binding takes the value over
    };

    virtual ~UIIUserInput() = default;

    virtual QVariant getValue() const = 0;
    virtual QString getText() const = 0;
    virtual void setValue(const QVariant& value) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setValidator(int key, std::shared_ptr<UIIValueValidator> validator) = 0;
    // Validates this widget again whenever the other one finishes editing.
    virtual void linkValidation(UIIWidget* other) = 0;
    virtual QWidget* getWidget() = 0;
    virtual const QWidget* getWidget() const = 0;
    // Connects the relay of signalKey (its "signal()") to receiver's member (a SLOT()).
    virtual bool connectSignal(QObject* receiver, const char* member, int signalKey) = 0;
    // Takes ownership of the binding; a binding set earlier is deleted.
    virtual void setBinding(UIIBinding* binding) = 0;
    virtual void showError(const QString& message) = 0;
};
