/*
 * A mutex held across each write keeps lines from concurrent threads whole.
 */
#include "app/cli/CliLineWriter.h"

#include <QMutexLocker>

CliLineWriter::CliLineWriter(QTextStream& out)
    : m_out(out)
{
}

void CliLineWriter::writeLine(const QString& line)
{
    QMutexLocker lock(&m_mutex);
    m_out << line << Qt::endl;
}
