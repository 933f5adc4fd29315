#pragma once

#include "vyr/VYRIProgress.h"

#include <QString>
#include <QTextStream>

// The progress of a device operation as one terminal line, redrawn in place:
//   [##########          ]  50%  Programming page 12
// Redrawn only when the percentage or the step's text changes; finish() ends the line.
// When the stream is no terminal (a log of a production line), one plain line is written per
// tenth of the way instead, so that the log is not flooded with redraws.
class CliProgressBar : public VYRIProgress
{
public:
    explicit CliProgressBar(QTextStream& stream, bool interactive = isTerminal());

    // Whether standard error is an interactive terminal.
    static bool isTerminal();
    ~CliProgressBar() override;

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;

    // Ends the line when one was drawn.
    void finish();

private:
    void draw();
    int percent() const;

    static constexpr int Width = 30;

    QTextStream& m_stream;
    bool m_interactive;
    int m_loggedTenth = -1;
    int m_maximum = 0;
    int m_value = 0;
    QString m_message;
    QString m_drawn;
};
