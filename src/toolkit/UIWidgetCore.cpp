/*
 * Holds the plumbing every toolkit input widget shares: one signal relay per user-input key, all
 * created up front, plus an owned binding, an optional label and a validator. Widget signals reach
 * relays through relaySignal, listeners attach with connectSignal, and fire runs a relay directly.
 * setBinding registers the binding's commit as a call on the Commit relay, so a fired Commit
 * commits the binding. applyValue silences the Edited and Commit relays while a program-set value
 * is shown.
 */
#include "toolkit/UIWidgetCore.h"

#include "toolkit/UIIBinding.h"
#include "toolkit/UIIWidget.h"
#include "toolkit/UIInfoTip.h"
#include "toolkit/UISignalRelay.h"
#include "toolkit/UISignalRelayMethodCall.h"
#include "toolkit/UIWidgetValidator.h"

#include <QWidget>

namespace {
// Creation order of the relays.
const int s_relayKeys[] = {UIIUserInput::Commit,          UIIUserInput::Changed,   UIIUserInput::Edited,
                           UIIUserInput::EditingFinished, UIIUserInput::FocusLost, UIIUserInput::ValueSet};
const int s_errorTipMs = 5000;
} // namespace

UIWidgetCore::UIWidgetCore(QWidget* widget)
    : m_pWidget(widget)
{
    // Only the keys in s_relayKeys get a relay, and they get it here before any use; relay() on
    // any other key trips the assertion.
    for (int key : s_relayKeys)
        m_relays.insert(key, new UISignalRelay(widget));
}

UIWidgetCore::~UIWidgetCore()
{
    delete m_pBinding;
    qDeleteAll(m_relays);
}

UISignalRelay* UIWidgetCore::relay(int signalKey) const
{
    // QMap::value returns null for an absent key, which is how a missing relay is detected.
    UISignalRelay* found = m_relays.value(signalKey);
    if (!found)
        qt_assert("m_relays.contains(signalKey)", __FILE__, __LINE__);
    return found;
}

void UIWidgetCore::fire(int signalKey)
{
    relay(signalKey)->slot();
}

bool UIWidgetCore::connectSignal(QObject* receiver, const char* member, int signalKey) const
{
    return QObject::connect(relay(signalKey), SIGNAL(signal()), receiver, member);
}

void UIWidgetCore::relaySignal(const char* widgetSignal, int signalKey) const
{
    QObject::connect(m_pWidget, widgetSignal, relay(signalKey), SLOT(slot()));
}

void UIWidgetCore::setBinding(UIIBinding* binding, UIIWidget* owner)
{
    // Passing the current binding again must do nothing; otherwise it would be deleted below and
    // then stored and used.
    if (binding == m_pBinding)
        return;
    // The old binding's commit call goes with it: it would call a deleted object.
    if (m_pCommitCall)
        relay(UIIUserInput::Commit)->removeCall(m_pCommitCall);
    m_pCommitCall = nullptr;
    delete m_pBinding;
    m_pBinding = binding;
    if (!binding)
        return;
    binding->setParent(m_pWidget);
    binding->setWidget(owner);
    m_pCommitCall = new UISignalRelayMethodCall<UIIBinding>(binding, &UIIBinding::commit);
    relay(UIIUserInput::Commit)->addCall(m_pCommitCall);
    binding->refresh();
}

void UIWidgetCore::commitBinding()
{
    if (m_pBinding)
        m_pBinding->commit();
}

void UIWidgetCore::applyValue(const std::function<bool()>& show)
{
    blockUserEdits(true);
    // Edited and Commit are blocked while show() runs, but ValueSet is not, so its listeners still
    // run. The binding is committed by a direct call after unblocking, only when show() returned
    // true.
    const bool shown = show();
    if (shown)
        fire(UIIUserInput::ValueSet);
    blockUserEdits(false);
    if (shown)
        commitBinding();
}

void UIWidgetCore::blockUserEdits(bool block)
{
    // blockSignals stops only the relays' own signal(); the Qt widget keeps emitting, but its
    // signals go no further than these two relays.
    relay(UIIUserInput::Edited)->blockSignals(block);
    relay(UIIUserInput::Commit)->blockSignals(block);
}

void UIWidgetCore::setEnabled(bool enabled)
{
    m_pWidget->setEnabled(enabled);
    if (m_pLabel)
        m_pLabel->setEnabled(enabled);
    // In hide mode, disabling also hides the widget and its label, and enabling shows them again.
    if (!m_hideWhenDisabled)
        return;
    m_pWidget->setVisible(enabled);
    if (m_pLabel)
        m_pLabel->setVisible(enabled);
}

void UIWidgetCore::focusLost()
{
    // The binding hears about the focus loss before the FocusLost listeners do.
    if (m_pBinding)
        m_pBinding->focusLost();
    fire(UIIUserInput::FocusLost);
}

void UIWidgetCore::showError(const QString& message)
{
    UIInfoTip(UIInfoTip::Error, m_pWidget, message, s_errorTipMs);
}

void UIWidgetCore::setValidator(UIIWidget* owner, int key, std::shared_ptr<UIIValueValidator> validator)
{
    // m_pValidator is a QPointer, so a validator already destroyed with its parent reads as null
    // here. Deleting the old validator also drops its connection to the EditingFinished relay.
    delete m_pValidator;
    m_pValidator = new UIWidgetValidator(owner, key, std::move(validator));
    connectSignal(m_pValidator, SLOT(validateWidget()), UIIUserInput::EditingFinished);
}

void UIWidgetCore::linkValidation(UIIWidget* other)
{
    // Chains the other widget's EditingFinished relay into this one, so finishing an edit there
    // also runs this widget's validator and listeners. A null other is ignored.
    if (other)
        other->connectSignal(relay(UIIUserInput::EditingFinished), SLOT(slot()),
                             UIIUserInput::EditingFinished);
}
