#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYROpenGLChoice.h"
#include "styling/VYRSettings.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>

int main(int argc, char* argv[])
{
    int exitCode = 0;
    {
        DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
        VYROpenGLChoice::applyBeforeApplication();
        auto app = std::make_unique<QApplication>(argc, argv);
        // USB backend from --simulate[=DIR] and --trace FILE; it outlives every window.
        VirtualBenchSetup usbBackend;
        QString backendError;
        if (!usbBackend.installFromArguments(QCoreApplication::arguments(), &backendError)) {
            qCritical("%s", qPrintable(backendError));
            return 1;
        }
        QCoreApplication::setOrganizationName(QStringLiteral("Castorel"));
        QCoreApplication::setApplicationName(QStringLiteral("Tarvo Programmer"));
        UISettingsIdentity::set(QString::fromLatin1(VYRSettings::Organisation),
                                QString::fromLatin1(VYRSettings::Application));

        auto settings = std::make_unique<VYRSettings>();
        settings->load();

        // The catalogue is looked up by bare name in the working directory; a missing one
        // leaves the texts in English.
        auto translator = std::make_unique<QTranslator>();
        const int language = settings->getLanguage();
        if ((language == VYRSettings::LocaleLanguage && QLocale::system().language() == QLocale::German) ||
            language == VYRSettings::German) {
            if (translator->load(QStringLiteral("vyr_de")))
                QCoreApplication::installTranslator(translator.get());
        }

        auto window = std::make_unique<VYRMainWindow>();
        window->show();
        exitCode = app->exec();

        window.reset();
        translator.reset();
        settings.reset();
        app.reset();
    }
    return exitCode;
}
