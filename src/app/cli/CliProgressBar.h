#pragma once

#include "vyr/VYRIProgress.h"

#include <QString>
#include <QTextStream>

// The progress of a device operation as one terminal line, redrawn in place:
//   [##########          ]  50%  Programming page 12
// Redrawn only when the percentage or the step's text changes; finish() ends the line.
class CliProgressBar : public VYRIProgress
{
public:
    explicit CliProgressBar(QTextStream& stream);
    ~CliProgressBar() override;

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;

    // Ends the line when one was drawn.
    void finish();

private:
    void draw();

    static constexpr int Width = 30;

    QTextStream& m_stream;
    int m_maximum = 0;
    int m_value = 0;
    QString m_message;
    QString m_drawn;
};
