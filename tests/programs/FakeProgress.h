#pragma once

#include "vyr/VYRIProgress.h"

#include <QStringList>

// Records progress reports into the log shared with FakeCommunicator; runs of equal progress
// values are kept as one line, so a fixed wait of 100 steps reads as ten lines.
class FakeProgress : public VYRIProgress
{
public:
    explicit FakeProgress(QStringList& log)
        : m_log(log)
    {
    }

    void begin(int maximum) override { m_log << QStringLiteral("begin %1").arg(maximum); }
    void setMessage(const QString& text) override { m_log << QStringLiteral("message ") + text; }
    void setProgress(int value) override
    {
        const QString line = QStringLiteral("progress %1").arg(value);
        if (m_log.isEmpty() || m_log.last() != line)
            m_log << line;
        values << value;
    }

    QList<int> values;

private:
    QStringList& m_log;
};
