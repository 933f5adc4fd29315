#pragma once

#include <QList>
#include <QObject>

class UISignalRelayCall;

// Fans one widget signal out: first to everything connected to signal(), then to its calls.
// While the relay's signals are blocked, slot() does nothing at all.
class UISignalRelay : public QObject
{
    Q_OBJECT
public:
    explicit UISignalRelay(QObject* parent = nullptr);

    // The relay becomes the call's parent.
    void addCall(UISignalRelayCall* call);
    // Drops and deletes the call.
    void removeCall(UISignalRelayCall* call);
    int callCount() const { return m_calls.size(); }

signals:
    void signal();

public slots:
    void slot();

private:
    QList<UISignalRelayCall*> m_calls;
};
