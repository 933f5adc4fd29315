#pragma once

#include <QString>

// The organisation and application names under which the toolkit's remembering widgets open
// the user settings store; published once at start-up.
class UISettingsIdentity
{
public:
    static void set(const QString& organisation, const QString& application);
    static QString organisation();
    static QString application();
};
