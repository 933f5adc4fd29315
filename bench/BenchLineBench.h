#pragma once

#include "emulator/VirtualBench.h"

#include <QDir>
#include <QFile>
#include <cstdio>

// The sample line bench (four stations, each with its own unit) from the source tree; false,
// with the reason printed, when it cannot be read.
inline bool loadLineBench(VirtualBench& bench)
{
    QFile file(
        QDir(QStringLiteral(TARVO_SOURCE_DIR)).filePath(QStringLiteral("samples/line-bench/bench.json")));
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !VirtualBench::fromJson(file.readAll(), bench, &error)) {
        std::printf("the line bench cannot be read: %s\n", qPrintable(error + file.errorString()));
        return false;
    }
    return true;
}
