#pragma once

#include "core/Properties.h"

#include <QList>
#include <QPair>
#include <QVariant>

// A small property set and an observer that record what they are told.
struct FixtureTraits
{
    enum Key { Name = 0, Count = 1, Enabled = 2, Colour = 7 };
};

class FixtureSet : public FixtureTraits, public Properties<FixtureTraits>
{
public:
    QList<QPair<int, int>> hookCalls; // (key, reason)

    FixtureSet() = default;
    FixtureSet(const FixtureSet& other) = default;
    // Keeps its own record of hook calls, so the assignment's calls can be checked.
    FixtureSet& operator=(const FixtureSet& other)
    {
        Properties<FixtureTraits>::operator=(other);
        return *this;
    }

    using Properties<FixtureTraits>::rejectValue;

protected:
    void onValueChanged(int key, int reason) override { hookCalls.append({key, reason}); }
};

class RecordingObserver : public Properties<FixtureTraits>::IChangeObserver
{
public:
    QList<QPair<int, QVariant>> changes;
    QList<QPair<int, QString>> rejections;
    QList<Properties<FixtureTraits>*> destroyed;

    void valueChanged(int key, const QVariant& value) override { changes.append({key, value}); }
    void valueRejected(int key, const QString& message) override { rejections.append({key, message}); }
    void propertiesDestroyed(Properties<FixtureTraits>* source) override { destroyed.append(source); }
};
