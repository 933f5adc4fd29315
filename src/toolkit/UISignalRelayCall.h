#pragma once

#include <QObject>

// An action a signal relay runs after emitting its signal.
class UISignalRelayCall : public QObject
{
    Q_OBJECT
public:
    explicit UISignalRelayCall(QObject* parent = nullptr);
    virtual void invoke() = 0;
};
