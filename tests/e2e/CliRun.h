#pragma once

#include "app/cli/CliApplication.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTextStream>

// One tarvo-cli run in this process: the exit code and what it wrote.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;

    static CliRun run(const QStringList& arguments)
    {
        CliRun result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = CliApplication().run(arguments, out, err);
        out.flush();
        err.flush();
        return result;
    }

    // For failure messages.
    QString text() const { return QStringLiteral("exit %1\n%2\n%3").arg(code).arg(out, err); }
};
