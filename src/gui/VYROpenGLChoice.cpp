/*
 * Chooses "none" only when the user left the variable unset.
 */
#include "gui/VYROpenGLChoice.h"

#include <QtGlobal>

bool VYROpenGLChoice::applyBeforeApplication()
{
    if (qEnvironmentVariableIsSet(s_variable))
        return false;
    return qputenv(s_variable, "none");
}
