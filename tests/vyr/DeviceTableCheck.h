#pragma once

#include "programs/VYRAbstractProgramFormatter.h"
#include "programs/VYRDocument.h"

#include <QStringList>
#include <QtMath>

// What a program looks like after a trip through a program table: its name cut to what the
// table keeps, the flags the table keeps, millihertz (truncated) and the low 16 bits of each
// duration. Two documents agree when every program does.
class DeviceTableCheck
{
public:
    DeviceTableCheck(int nameCharacters, bool keepsFlags)
        : m_nameCharacters(nameCharacters)
        , m_keepsFlags(keepsFlags)
    {
    }

    // Empty when the downloaded document holds exactly the stored form of every uploaded
    // program; otherwise the differences, one per line.
    QStringList differences(const VYRDocument& uploaded, const VYRDocument& downloaded) const
    {
        QStringList expected;
        for (const auto& pProgram : uploaded.getPrograms())
            expected << stored(*pProgram, true);
        QStringList actual;
        for (const auto& pProgram : downloaded.getPrograms())
            actual << stored(*pProgram, false);
        QStringList differences;
        for (int i = 0; i < qMax(expected.size(), actual.size()); ++i) {
            if (expected.value(i) != actual.value(i))
                differences
                    << QStringLiteral("expected %1\n     got %2").arg(expected.value(i), actual.value(i));
        }
        return differences;
    }

private:
    QString stored(const VYRIProgram& program, bool beforeUpload) const
    {
        QString text = beforeUpload ? program.getName().left(m_nameCharacters) : program.getName();
        text += QStringLiteral(" flags %1:").arg(beforeUpload && !m_keepsFlags ? 0 : program.getFlags());
        for (const VYRIProgram::Entry& entry : program.getEntries()) {
            const quint32 millihertz = beforeUpload
                                           ? VYRAbstractProgramFormatter::toMillihertz(entry.frequency)
                                           : quint32(qRound64(entry.frequency * 1000.0));
            text += QStringLiteral(" %1/%2").arg(millihertz).arg(entry.duration & 0xFFFF);
        }
        return text;
    }

    int m_nameCharacters;
    bool m_keepsFlags;
};
