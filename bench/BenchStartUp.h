#pragma once

#include "gui/VYRMainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>

// From nothing to the main window on screen: document, stylings, descriptors, tabs, painted.
inline double startUpMs(const QStringList& arguments = QCoreApplication::arguments())
{
    QElapsedTimer timer;
    timer.start();
    auto pWindow = std::make_unique<VYRMainWindow>(arguments);
    pWindow->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    pWindow.reset();
    QCoreApplication::processEvents();
    return ms;
}
