#include "toolkit/UISignalRelay.h"

#include "toolkit/UISignalRelayCall.h"

#include <QPointer>

UISignalRelay::UISignalRelay(QObject* parent)
    : QObject(parent)
{
}

void UISignalRelay::addCall(UISignalRelayCall* call)
{
    if (!call || m_calls.contains(call))
        return;
    call->setParent(this);
    m_calls.append(call);
    // A call deleted elsewhere must not be invoked later.
    connect(call, &QObject::destroyed, this, [this, call] { m_calls.removeAll(call); });
}

void UISignalRelay::removeCall(UISignalRelayCall* call)
{
    if (m_calls.removeAll(call) > 0)
        delete call;
}

void UISignalRelay::slot()
{
    if (signalsBlocked())
        return;
    QPointer<UISignalRelay> self(this);
    emit signal();
    if (!self)
        return;
    // A call may add or remove calls, or delete the widget that owns this relay.
    const QList<UISignalRelayCall*> calls = m_calls;
    for (UISignalRelayCall* call : calls) {
        if (!self)
            return;
        if (m_calls.contains(call))
            call->invoke();
    }
}
