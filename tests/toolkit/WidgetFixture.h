/*
 * Gives widget tests a binding type over the fixture's property set and a way to count relayed
 * signals. RelaySpies connects one RelayCounter per UIIUserInput kind to a widget, and each
 * counter's hit() slot raises its count, so a test can read how often each relay fired.
 */
#pragma once

#include "PropertiesFixture.h"
#include "toolkit/UIPropertyBinding.h"
#include "toolkit/UIWidgetFor.h"

#include <QObject>

using FixtureBinding = UIPropertyBinding<FixtureTraits>;

// Counts how often a relay fired.
class RelayCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0;
public slots:
    void hit() { ++count; }
};

// One counter on each relay of a widget.
struct RelaySpies
{
    // The counter members are built before this body runs, so they can be connected here; a
    // counter destroyed first drops its connections with it, as any QObject does.
    explicit RelaySpies(UIIWidget* widget)
    {
        widget->connectSignal(&edited, SLOT(hit()), UIIUserInput::Edited);
        widget->connectSignal(&finished, SLOT(hit()), UIIUserInput::EditingFinished);
        widget->connectSignal(&changed, SLOT(hit()), UIIUserInput::Changed);
        widget->connectSignal(&focusLost, SLOT(hit()), UIIUserInput::FocusLost);
        widget->connectSignal(&valueSet, SLOT(hit()), UIIUserInput::ValueSet);
        widget->connectSignal(&commit, SLOT(hit()), UIIUserInput::Commit);
    }

    RelayCounter edited;
    RelayCounter finished;
    RelayCounter changed;
    RelayCounter focusLost;
    RelayCounter valueSet;
    RelayCounter commit;
};
