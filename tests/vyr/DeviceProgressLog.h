#pragma once

#include "vyr/VYRIProgress.h"

#include <QList>
#include <QStringList>

// Keeps every progress report of one operation.
class DeviceProgressLog : public VYRIProgress
{
public:
    void begin(int maximum) override { maxima << maximum; }
    void setMessage(const QString& text) override { messages << text; }
    void setProgress(int value) override { values << value; }

    // The values with runs of repeats folded, e.g. 0 0 1 1 2 → 0 1 2.
    QList<int> distinctValues() const
    {
        QList<int> folded;
        for (int value : values) {
            if (folded.isEmpty() || folded.last() != value)
                folded << value;
        }
        return folded;
    }

    QList<int> maxima;
    QStringList messages;
    QList<int> values;
};
