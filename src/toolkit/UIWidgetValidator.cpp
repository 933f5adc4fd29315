/*
 * Checks a widget's value when validateWidget runs; UIWidgetCore connects it to the
 * EditingFinished relay. A refused value is replaced by the validator's correction, and an error
 * tip shows its message. The object is parented to the checked widget.
 */
#include "toolkit/UIWidgetValidator.h"

#include "toolkit/UIIWidget.h"
#include "toolkit/UIInfoTip.h"

#include <QWidget>

namespace {
const int s_errorTipMs = 5000;
}

UIWidgetValidator::UIWidgetValidator(UIIWidget* widget, int key, std::shared_ptr<UIIValueValidator> validator)
    : QObject(widget ? widget->getWidget() : nullptr)
    , m_pWidget(widget)
    , m_key(key)
    , m_pValidator(std::move(validator))
{
}

void UIWidgetValidator::validateWidget()
{
    if (!m_pValidator)
        qt_assert("px != 0", __FILE__, __LINE__);
    if (!m_pWidget)
        return;
    const UIIValueValidator::Verdict verdict = m_pValidator->validate(m_pWidget->getValue());
    // A valid verdict leaves the value alone and shows no tip.
    if (verdict.valid)
        return;
    m_pWidget->setValue(verdict.corrected);
    UIInfoTip(UIInfoTip::Error, m_pWidget->getWidget(), verdict.message, s_errorTipMs);
}
