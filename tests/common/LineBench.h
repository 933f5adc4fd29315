#pragma once

#include "emulator/VirtualBench.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QStringList>

// The sample line bench (samples/line-bench): four test stations, each with its own test-mode
// unit wired to its fixture; the unit at the fourth station fails check 28 (CH1 voltage of the
// unipolar voltage test).
class LineBench
{
public:
    static constexpr const char* FailingUnit = "ZVDH051020024";

    // (station, unit) in the order of bench.json.
    static QList<QPair<QString, QString>> pairs()
    {
        return {{"ZVBH067010001", "ZVDH051020008"},
                {"ZVBH067010002", "ZVCH016020006"},
                {"ZVBH067010003", "ZVDH051020017"},
                {"ZVBH067010004", FailingUnit}};
    }

    static QString path()
    {
        return QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/line-bench/bench.json");
    }

    // Reads the sample from the source tree (TARVO_SOURCE_DIR); false with `error` set when it
    // cannot.
    static bool load(VirtualBench& bench, QString* error)
    {
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR")) {
            *error = QStringLiteral("TARVO_SOURCE_DIR is not set (run the test through ctest)");
            return false;
        }
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        return VirtualBench::fromJson(file.readAll(), bench, error);
    }
};
