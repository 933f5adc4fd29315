#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One "--pair STATION=DUT" of tarvo-cli test: a test station and the unit in its fixture.
struct CliTestPair
{
    QString station;
    QString unit;

    // The pairs of `values` in the order given. False with `error` set (a usage error) when a
    // value is not two serial numbers joined by "=", or a station or a unit is in two pairs:
    // one station tests one unit at a time, and a unit sits in one fixture.
    static bool parse(const QStringList& values, QList<CliTestPair>& pairs, QString& error);
};
