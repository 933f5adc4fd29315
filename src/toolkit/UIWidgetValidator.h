#pragma once

#include "toolkit/UIIValueValidator.h"

#include <QObject>
#include <memory>

class UIIWidget;

// Checks a widget's value when editing finishes; a refused value is replaced by the corrected
// one and an error tip tells the operator why. A Qt child of the widget it checks.
class UIWidgetValidator : public QObject
{
    Q_OBJECT
public:
    UIWidgetValidator(UIIWidget* widget, int key, std::shared_ptr<UIIValueValidator> validator);

    int key() const { return m_key; }

public slots:
    void validateWidget();

private:
    UIIWidget* m_pWidget;
    int m_key;
    std::shared_ptr<UIIValueValidator> m_pValidator;
};
