/*
 * Enables or disables targets from another input widget's value. Each change on the source's
 * Changed relay calls decide, which uses the mode to report whether to act and which state to set.
 * applyTo then sends that state to the input target and to the plain target. syncToSource records
 * the baseline that EnableWhenChanged compares against. The object is parented to the source's
 * widget and is destroyed with it.
 */
#include "toolkit/UIWidgetEnabler.h"

#include "toolkit/UIIWidget.h"

#include <QWidget>

UIWidgetEnabler::UIWidgetEnabler(int mode, const QVariant& reference, UIIWidget* source,
                                 UIIWidget* inputTarget, QWidget* plainTarget)
    : QObject(source ? source->getWidget() : nullptr)
    , m_mode(mode)
    , m_reference(reference)
    , m_pSource(source)
    , m_pInputTarget(inputTarget)
    , m_pInputTargetWidget(inputTarget ? inputTarget->getWidget() : nullptr)
    , m_pPlainTarget(plainTarget)
{
    if (m_pSource)
        m_pSource->connectSignal(this, SLOT(onSourceChanged()), UIIUserInput::Changed);
}

void UIWidgetEnabler::onSourceChanged()
{
    if (!m_pSource)
        return;
    bool enable = false;
    if (decide(m_pSource->getValue(), &enable))
        applyTo(enable);
}

void UIWidgetEnabler::syncToSource()
{
    if (m_pSource)
        m_recorded = m_pSource->getValue();
}

bool UIWidgetEnabler::decide(const QVariant& value, bool* enable) const
{
    switch (m_mode) {
    case EnableWhenChanged:
        *enable = true;
        // This mode only ever enables. With 5 recorded, a value of 6 enables the targets; going
        // back to 5 makes decide return false, so they stay enabled.
        return value != m_recorded;
    case EnableWhenEqual:
        *enable = true;
        return value == m_reference;
    case DisableWhenEqual:
        *enable = false;
        // An unequal value leaves the targets as they are; nothing here re-enables them.
        return value == m_reference;
    default:
        qt_assert("0", __FILE__, __LINE__);
    }
}

void UIWidgetEnabler::applyTo(bool enable)
{
    // The QPointer turns null once the target's widget is destroyed, so the raw UIIWidget pointer
    // is used only while that widget exists.
    if (m_pInputTarget && m_pInputTargetWidget)
        m_pInputTarget->setEnabled(enable);
    if (m_pPlainTarget)
        m_pPlainTarget->setEnabled(enable);
}
