#pragma once

#include "toolkit/UISignalRelayCall.h"

// Calls a member function without arguments on an object that need not be a QObject.
template <class T> class UISignalRelayMethodCall : public UISignalRelayCall
{
public:
    using Method = void (T::*)();

    UISignalRelayMethodCall(T* object, Method method)
        : m_pObject(object)
        , m_method(method)
    {
    }

    void invoke() override
    {
        if (m_pObject && m_method)
            (m_pObject->*m_method)();
    }

private:
    T* m_pObject;
    Method m_method;
};
