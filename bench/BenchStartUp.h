#pragma once

#include "gui/VYRMainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

// From nothing to the main window on screen: document, stylings, descriptors, tabs, painted.
inline double startUpMs(bool superUser = false)
{
    QElapsedTimer timer;
    timer.start();
    auto pWindow = std::make_unique<VYRMainWindow>(superUser);
    pWindow->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    pWindow.reset();
    QCoreApplication::processEvents();
    return ms;
}
