#include "app/support/CatalogueFolder.h"
#include "app/support/RunLog.h"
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
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        // Qt's warnings go to the support log from the start, not to the terminal.
        RunLog::open(QStringLiteral("tarvo-programmer"), arguments);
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

        // The catalogue lies beside the program or in an installed copy's share folder; a
        // missing one leaves the texts in English.
        auto translator = std::make_unique<QTranslator>();
        const int language = settings->getLanguage();
        if ((language == VYRSettings::LocaleLanguage && QLocale::system().language() == QLocale::German) ||
            language == VYRSettings::German) {
            const QString catalogue = QStringLiteral("vyr_de");
            const QString folder = CatalogueFolder::find(QCoreApplication::applicationDirPath(), catalogue);
            if (!folder.isEmpty() && translator->load(catalogue, folder)) {
                QCoreApplication::installTranslator(translator.get());
                RunLog::write(QStringLiteral("German catalogue loaded from %1").arg(folder));
            } else {
                RunLog::write(QStringLiteral("no German catalogue found in %1")
                                  .arg(CatalogueFolder::candidates(QCoreApplication::applicationDirPath())
                                           .join(QStringLiteral(", "))));
            }
        }

        auto window = std::make_unique<VYRMainWindow>();
        window->show();
        exitCode = app->exec();

        window.reset();
        translator.reset();
        settings.reset();
        app.reset();
    }
    RunLog::close(exitCode);
    return exitCode;
}
