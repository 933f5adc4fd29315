#pragma once

#include <QCommandLineOption>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTextStream>

// What a command reports, once as aligned "Label: value" lines for people and once as the
// fields of one JSON object for scripts (--json); written in one of the two forms.
class CliReport
{
public:
    explicit CliReport(int labelWidth);

    // The --json option of the commands that report.
    static QCommandLineOption jsonOption();

    // A line "Label: text" and the JSON field key: value.
    void add(const QString& label, const QString& text, const QString& key, const QJsonValue& value);
    // A line of its own (a heading or an indented row), not in the JSON object.
    void addLine(const QString& line);
    // A JSON field without a line.
    void addField(const QString& key, const QJsonValue& value);

    QJsonObject json() const { return m_json; }
    QStringList lines() const { return m_lines; }
    // The lines, or the JSON object as one indented document.
    void write(QTextStream& out, bool asJson) const;
    // A JSON value as one document on `out`.
    static void writeJson(QTextStream& out, const QJsonValue& value);

private:
    int m_labelWidth;
    QStringList m_lines;
    QJsonObject m_json;
};
