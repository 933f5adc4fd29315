#pragma once

#include "toolkit/UIIUserInput.h"

// An input widget that may have a label, enabled and disabled together with it.
class UIIWidget : public UIIUserInput
{
public:
    // The label is not owned.
    virtual void setLabel(QWidget* label) = 0;
};
