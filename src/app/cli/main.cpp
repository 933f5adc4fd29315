#include "app/cli/CliApplication.h"
#include "app/cli/CliInterrupt.h"
#include "app/support/RunLog.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Taken before the application exists: Qt would take options such as "--style" for itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Before the application: Qt's own start-up warnings (XDG_RUNTIME_DIR unset under cron or
    // as root) go to the support log, not into the output a script reads.
    RunLog::open(QStringLiteral("tarvo-cli"), arguments);
    CliInterrupt::install();
    // The UI upload renders fonts, which needs the GUI application; a command-line tool shows
    // no window, so it runs on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliApplication cli;
    const int code = cli.run(arguments, out, err);
    out.flush();
    err.flush();
    RunLog::close(code);
    return code;
}
