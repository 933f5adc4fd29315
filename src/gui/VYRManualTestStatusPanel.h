#pragma once

class QPlainTextEdit;
class QWidget;

// A status panel of the manual test tab: read-only plain text, one line per value, the values in
// one column after the longest label of the language shown. It is at least wide enough for a
// label and a number; longer texts scroll, or the operator widens it with the splitter.
class VYRManualTestStatusPanel
{
public:
    static QPlainTextEdit* create(QWidget* parent);
};
