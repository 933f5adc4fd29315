/*
 * Holds the names from the last set() call in file-level strings that the getters return; before
 * that call, both are empty.
 */
#include "toolkit/UISettingsIdentity.h"

namespace {
QString s_organisation;
QString s_application;
} // namespace

void UISettingsIdentity::set(const QString& organisation, const QString& application)
{
    s_organisation = organisation;
    s_application = application;
}

QString UISettingsIdentity::organisation()
{
    return s_organisation;
}

QString UISettingsIdentity::application()
{
    return s_application;
}
