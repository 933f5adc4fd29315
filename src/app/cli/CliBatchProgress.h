#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

// The progress of a batch on a stream, one line per device: serial number, phase, percent of
// the current operation and its step, e.g.
//   ZVBH016010005  Upload Progs   40%  Programming page 12
// On a terminal the lines stand as a block redrawn in place. Otherwise (a production log) a
// line is written when a device enters a phase, passes a tenth of its operation or ends, so
// that the log stays readable. The workers report from their own threads.
class CliBatchProgress
{
public:
    CliBatchProgress(QTextStream& stream, const QStringList& serials, bool interactive);

    void phase(int row, const QString& name);
    void begin(int row, int maximum);
    void setProgress(int row, int value);
    void setMessage(int row, const QString& text);
    // The device's name once connected ("Connected" line).
    void title(int row, const QString& text);
    // The device ended: "Completed" at 100%, or "Failed" with the last message.
    void end(int row, bool succeeded);

    // One line: serial, phase, percent and text in aligned columns.
    static QString line(const QString& serial, const QString& phase, int percent, const QString& text);

private:
    struct Row
    {
        QString serial;
        QString phase = QStringLiteral("Connecting");
        QString message;
        int maximum = 0;
        int value = 0;
        int loggedTenth = -1;
        QString drawn;
    };

    static int percent(const Row& row);
    // Writes what changed; `milestone` forces a log line (a new phase, the end).
    void show(int row, bool milestone);
    void redraw();

    QMutex m_mutex;
    QTextStream& m_stream;
    bool m_interactive;
    bool m_blockDrawn = false;
    QVector<Row> m_rows;
};
