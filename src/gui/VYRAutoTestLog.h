#pragma once

#include "device/DeviceResult.h"
#include "teststation/VYRTestOutcome.h"

#include <QStringList>

class QTextEdit;
class QWidget;

// The auto test tab's coloured log: each step of a run as one HTML line, outside text escaped,
// the warnings collected for the completion line.
class VYRAutoTestLog
{
public:
    explicit VYRAutoTestLog(QWidget* parent);

    QTextEdit* widget() const { return m_pView; }
    // The log's lines as HTML.
    QStringList html() const { return m_html; }
    QStringList warningTexts() const { return m_warnings; }

    void clear();
    void started();
    void group(const QString& title);
    void step(bool station, const QString& text, const DeviceResult& result);
    void check(int number, const QString& text, const DeviceResult& result);
    void finished(const DeviceResult& result, qint64 elapsedMs);
    // The run's outcome under its completion line: PASS green, FAIL red, ERROR amber, ABORTED grey.
    void outcome(VYRTestOutcome::Value outcome, const QString& message);
    // A line that is no step of a run (a refusal before it starts).
    void notice(const QString& text);

private:
    void append(const QString& html);

    QTextEdit* m_pView;
    QStringList m_html;
    QStringList m_warnings;
};
