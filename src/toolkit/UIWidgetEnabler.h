#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;
class UIIWidget;

// Enables or disables widgets from the value of another input widget. A Qt child of the
// source widget, whose change relay drives it.
class UIWidgetEnabler : public QObject
{
    Q_OBJECT
public:
    enum Mode {
        EnableWhenChanged = 1, // the source differs from the value recorded by syncToSource
        EnableWhenEqual = 2,   // the source equals the reference value
        DisableWhenEqual = 3   // the source equals the reference value
    };

    // Either target may be absent.
    UIWidgetEnabler(int mode, const QVariant& reference, UIIWidget* source, UIIWidget* inputTarget,
                    QWidget* plainTarget);

    QVariant recordedValue() const { return m_recorded; }

public slots:
    void onSourceChanged();
    void syncToSource();

private:
    // Whether the source's value calls for a change, and to which state.
    bool decide(const QVariant& value, bool* enable) const;
    void applyTo(bool enable);

    int m_mode;
    QVariant m_reference;
    QVariant m_recorded;
    UIIWidget* m_pSource;
    UIIWidget* m_pInputTarget;
    // Targets may be destroyed before the source.
    QPointer<QWidget> m_pInputTargetWidget;
    QPointer<QWidget> m_pPlainTarget;
};
