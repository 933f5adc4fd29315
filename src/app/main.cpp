#include "app/support/LanguageCatalogues.h"
#include "app/support/RunLog.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYROpenGLChoice.h"
#include "styling/VYRSettings.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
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

        // The catalogues lie beside the program or in an installed copy's share folder, Qt's in
        // Qt's own folder; a missing one leaves the texts in English.
        auto catalogues = std::make_unique<LanguageCatalogues>();
        if (LanguageCatalogues::wantsGerman(settings->getLanguage(),
                                            QLocale::system().language() == QLocale::German)) {
            const QStringList found =
                catalogues->installGerman(QCoreApplication::applicationDirPath(),
                                          QLibraryInfo::location(QLibraryInfo::TranslationsPath));
            for (const QString& line : found)
                RunLog::write(line);
            // What the operator will see: the first tab's title and Qt's standard button.
            RunLog::write(QStringLiteral("texts: %1, %2")
                              .arg(QCoreApplication::translate("VYRMainWindow", "Programs"),
                                   QCoreApplication::translate("QPlatformTheme", "Cancel")));
        }

        auto window = std::make_unique<VYRMainWindow>();
        window->show();
        exitCode = app->exec();

        window.reset();
        catalogues.reset();
        settings.reset();
        app.reset();
    }
    RunLog::close(exitCode);
    return exitCode;
}
