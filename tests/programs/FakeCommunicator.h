#pragma once

#include "device/DeviceResult.h"
#include "vyr/VYRICommunicator.h"

#include <QStringList>

// A device's program flash as the formatters see it: records every step in `log` (shared with
// FakeProgress, so the order of both shows), stores programmed pages and serves 256-byte pages
// from the same memory. Erased memory reads 0xFF. A step named in `failOn` throws.
class FakeCommunicator : public VYRICommunicator
{
public:
    static constexpr int ReadSize = 256;

    explicit FakeCommunicator(QStringList& log, quint16 pageSize = 256)
        : m_log(log)
        , m_pageSize(pageSize)
    {
    }

    QByteArray memory;
    QString failOn;
    // Bytes of each page-read reply; a device that answers short is simulated with less.
    int replySize = ReadSize;

    void enterProgrammingMode() override { step(QStringLiteral("enter")); }
    void leaveProgrammingMode() override { step(QStringLiteral("leave")); }
    quint16 getPageSize() override
    {
        step(QStringLiteral("pageSize"));
        return m_pageSize;
    }
    void clearSession() override { step(QStringLiteral("clearSession")); }
    QByteArray readPage(quint16 page) override
    {
        step(QStringLiteral("read %1").arg(page));
        ++readCount;
        QByteArray data = memory.mid(page * ReadSize, ReadSize);
        data += QByteArray(ReadSize - data.size(), char(0xFF));
        return data.left(replySize);
    }
    void deleteTable() override
    {
        step(QStringLiteral("deleteTable"));
        memory.fill(char(0xFF));
    }
    void deleteSector(quint8 sector) override { step(QStringLiteral("sector %1").arg(sector)); }
    void programPage(quint16 page, const QByteArray& data) override
    {
        step(QStringLiteral("program %1 %2").arg(page).arg(data.size()));
        const int start = page * m_pageSize;
        if (memory.size() < start + data.size())
            memory.append(QByteArray(start + data.size() - memory.size(), char(0xFF)));
        memory.replace(start, data.size(), data);
    }

    int readCount = 0;

private:
    void step(const QString& text)
    {
        m_log << text;
        if (text == failOn)
            throw DeviceResult(QStringLiteral("Target device is busy"));
    }

    QStringList& m_log;
    quint16 m_pageSize;
};
