#pragma once

#include "gui/VYRMainWindow.h"
#include "gui/VYROpenGLChoice.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// A GUI benchmark's application: offscreen unless a platform is chosen, the OpenGL integration
// chosen as the tool chooses it, and settings of its own, so that the operator's settings stay
// out of the figures and untouched.
class BenchGuiApplication
{
public:
    BenchGuiApplication(int& argc, char** argv, const QString& name)
        : m_application(offscreenUnlessChosen(argc), argv)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        UISettingsIdentity::set(QStringLiteral("TarvoBench"), name);
    }

private:
    static int& offscreenUnlessChosen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        VYROpenGLChoice::applyBeforeApplication();
        return argc;
    }

    QApplication m_application;
    QTemporaryDir m_settingsDir;
};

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
