#pragma once

#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"

#include <QDataStream>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <algorithm>

// A set of named values keyed by the integer enumerators of a Traits class. Observers hear of
// every change; the set streams itself in a versioned form. Concrete sets derive from their
// Traits class (which declares the keys) and from Properties<Traits>:
//     class VYRStyling : public VYRStylingTraits, public Properties<VYRStylingTraits>
template <class Traits> class Properties
{
public:
    using ValueMap = QMap<qint32, QVariant>;
    // One problem found in the values: a text for the operator and a code.
    using Issue = QPair<QString, qint32>;
    using Issues = QList<Issue>;

    // Why a value changed, as passed to onValueChanged.
    enum ChangeReason : qint32 { ReasonSet = 0, ReasonAssigned = 1, ReasonLoaded = 2 };

    static constexpr qint32 s_streamVersion = 1;

    class IChangeObserver
    {
    public:
        virtual ~IChangeObserver() = default;
        virtual void valueChanged(int key, const QVariant& value) = 0;
        virtual void valueRejected(int key, const QString& message) = 0;
        virtual void propertiesDestroyed(Properties* source) = 0;
    };

    Properties() = default;

    // A copy takes the values only: observers watch one particular set.
    Properties(const Properties& other)
        : m_values(other.m_values)
    {
    }

    virtual ~Properties()
    {
        const QList<IChangeObserver*> observers = observerSnapshot();
        for (IChangeObserver* observer : observers) {
            if (m_observers.contains(observer))
                observer->propertiesDestroyed(this);
        }
    }

    // Takes over the other set's values and reports every key either set had; a key only this
    // set had is reported with an invalid value. The observers stay as they are.
    Properties& operator=(const Properties& other)
    {
        QList<qint32> keys = m_values.keys();
        for (qint32 key : other.m_values.keys()) {
            if (!m_values.contains(key))
                keys.append(key);
        }
        std::sort(keys.begin(), keys.end());
        if (this != &other)
            m_values = other.m_values;
        for (qint32 key : keys)
            announce(key, m_values.value(key), ReasonAssigned);
        return *this;
    }

    virtual Issues getIssues() const { return Issues(); }

    // The version word, then the map in the classic Qt form: the count, then the pairs from
    // the last key to the first. Written by hand because the Qt 5.15 operator, built without
    // its deprecated parts, writes the pairs the other way round.
    virtual void save(QDataStream& stream) const
    {
        stream << s_streamVersion << quint32(m_values.size());
        for (auto it = m_values.constEnd(); it != m_values.constBegin();) {
            --it;
            stream << it.key() << it.value();
        }
    }

    // Replaces the values by those read from the stream. Nothing changes when the version is
    // unknown or the data is cut short or corrupt.
    virtual void load(QDataStream& stream)
    {
        qint32 version = 0;
        stream >> version;
        if (version != s_streamVersion)
            throw StreamableVersionException(__FILE__, __LINE__, version);
        const ValueMap values = readValues(stream);
        m_values = values;
        // Walk the local copy: an observer may change the set while it is told.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            announce(it.key(), it.value(), ReasonLoaded);
    }

    // The stored value, or an invalid QVariant when the key was never set.
    QVariant getValue(int key) const { return m_values.value(key); }

    // Stores and notifies, even when the value equals the one held.
    void setValue(int key, const QVariant& value)
    {
        m_values.insert(key, value);
        announce(key, value, ReasonSet);
    }

    const ValueMap& values() const { return m_values; }

    void addObserver(IChangeObserver* observer)
    {
        if (observer)
            m_observers.insert(observer);
    }

    void removeObserver(IChangeObserver* observer) { m_observers.remove(observer); }

protected:
    // Called after each change; derived sets react here to their own keys.
    virtual void onValueChanged(int key, int reason)
    {
        Q_UNUSED(key);
        Q_UNUSED(reason);
    }

    // Tells the observers that a value offered for a key was refused, so bound widgets show
    // the stored value again together with the message.
    void rejectValue(int key, const QString& message)
    {
        const QList<IChangeObserver*> observers = observerSnapshot();
        for (IChangeObserver* observer : observers) {
            if (m_observers.contains(observer))
                observer->valueRejected(key, message);
        }
    }

private:
    // Reads the map without touching the set; a key repeated by a crafted stream keeps the
    // value read last, so each key is reported once.
    static ValueMap readValues(QDataStream& stream)
    {
        ValueMap values;
        quint32 count = 0;
        stream >> count;
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            qint32 key = 0;
            QVariant value;
            stream >> key >> value;
            if (stream.status() == QDataStream::Ok)
                values.insert(key, value);
        }
        if (stream.status() != QDataStream::Ok)
            throw StreamableUnexpectedContentsException(
                QStringLiteral("The stored values are incomplete or corrupt."));
        return values;
    }

    QList<IChangeObserver*> observerSnapshot() const { return m_observers.values(); }

    // Walks a copy of the observers, since a notified observer may add or remove observers;
    // one removed meanwhile (possibly destroyed) is skipped.
    void announce(int key, const QVariant& value, int reason)
    {
        const QList<IChangeObserver*> observers = observerSnapshot();
        for (IChangeObserver* observer : observers) {
            if (m_observers.contains(observer))
                observer->valueChanged(key, value);
        }
        onValueChanged(key, reason);
    }

    ValueMap m_values;
    QSet<IChangeObserver*> m_observers;
};
