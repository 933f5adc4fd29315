#pragma once

#include "toolkit/UIIWidget.h"
#include "toolkit/UIWidgetCore.h"

#include <QColor>
#include <QPushButton>

class UISignalRelay;

// A button that shows a colour as a swatch and lets the user pick another one from the colour
// chooser; an input widget of the toolkit, so a binding keeps it in step with a styling colour.
class VYRColourWidget : public QPushButton, public UIIWidget
{
    Q_OBJECT
public:
    explicit VYRColourWidget(QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }

    // An invalid colour reads back as an empty value, so a colour the styling never had stays
    // absent from it.
    QVariant getValue() const override;
    // "#rrggbb".
    QString getText() const override;
    void setValue(const QVariant& value) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return QPushButton::isEnabled(); }
    // A colour needs no validator: the argument is dropped.
    void setValidator(int key, std::shared_ptr<UIIValueValidator> validator) override;
    void linkValidation(UIIWidget* other) override;
    QWidget* getWidget() override { return this; }
    const QWidget* getWidget() const override { return this; }
    bool connectSignal(QObject* receiver, const char* member, int signalKey) override;
    void setBinding(UIIBinding* binding) override { m_core.setBinding(binding, this); }
    void showError(const QString& message) override { m_core.showError(message); }
    void setLabel(QWidget* label) override { m_core.setLabel(label); }

    UISignalRelay* relay(int signalKey) const { return m_core.relay(signalKey); }

signals:
    void colourChanged();

public slots:
    void onClicked();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateSwatch();

    QColor m_colour;
    UIWidgetCore m_core;
};
