/*
 * Collects a command's report twice, as padded text lines and as JSON fields, and writes one of
 * the two forms. add feeds both forms, addLine feeds only the text, and addField feeds only the
 * JSON.
 */
#include "app/cli/CliReport.h"

#include <QJsonArray>
#include <QJsonDocument>

CliReport::CliReport(int labelWidth)
    : m_labelWidth(labelWidth)
{
}

QCommandLineOption CliReport::jsonOption()
{
    return QCommandLineOption(QStringLiteral("json"),
                              QStringLiteral("print one JSON document on the standard output instead of the "
                                             "text (its fields are listed in the README)"));
}

void CliReport::add(const QString& label, const QString& text, const QString& key, const QJsonValue& value)
{
    // The label and its colon are padded to the label width so that values line up; a longer label
    // is not cut and pushes its value to the right.
    m_lines << (label + QLatin1Char(':')).leftJustified(m_labelWidth) + text;
    // A key given twice keeps the later value.
    m_json.insert(key, value);
}

void CliReport::addLine(const QString& line)
{
    m_lines << line;
}

void CliReport::addField(const QString& key, const QJsonValue& value)
{
    m_json.insert(key, value);
}

void CliReport::write(QTextStream& out, bool asJson) const
{
    if (asJson) {
        writeJson(out, m_json);
        return;
    }
    for (const QString& line : m_lines)
        out << line << '\n';
    out.flush();
}

void CliReport::writeJson(QTextStream& out, const QJsonValue& value)
{
    // A document holds only an array or an object, so any other value goes through toObject and is
    // written as an empty object.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    out.flush();
}
