/*
 * Only passes the optional parent on; subclasses provide invoke().
 */
#include "toolkit/UISignalRelayCall.h"

UISignalRelayCall::UISignalRelayCall(QObject* parent)
    : QObject(parent)
{
}
