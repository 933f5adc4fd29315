#pragma once

#include "device/DeviceDefaultCommRequest.h"

#include <QMap>

// A bootloader command: the opcode comes from the command table by (command set, action).
// Set 0 is the bootloader the information page is read through; set 1 the one the VYR device
// uses for page-wise programming. Some set-1 actions are unframed (opcode and payload only).
class BootloaderCommRequest : public DeviceDefaultCommRequest
{
public:
    enum Action {
        WritePageData = 7,
        ReadPage = 8,
        SelectPage = 9,
        GetBootloaderInfo = 10,
        PrepareInfoRead = 11,
        GetSecondaryPageSize = 17,
    };

    // pageSize is used by the page read (action 8) only.
    BootloaderCommRequest(int commandSet, int action, int pageSize = 0);

    // Opcode by command set, then action; built once, on first use.
    static const QMap<int, QMap<int, quint8>>& commandTable();

    void setPayload(const QByteArray& payload);
    int commandSet() const { return m_commandSet; }
    int action() const { return m_action; }
    int pageSize() const { return m_pageSize; }

    // The page read answers page size + 2 bytes; valid when both trailing bytes are 0xFF.
    bool isPageValid() const;
    // Actions 10 and 17 with exactly 2 bytes received: high byte first. -1 otherwise.
    int answer16() const;

    bool isUnframed() const override;
    quint8 opcode() const override;
    QByteArray payload() const override;
    bool isAction(int action) const override;
    // With a page size, the page without its two trailing bytes.
    QByteArray receivedData() const override;
    DeviceResult checkStatus(quint8 status) const override;
    int getExpectedReturnDataCount() const override;
    bool hasCustomResponse() const override;
    DeviceResult processResponse(const QByteArray& payload) override;
    // GetBootloaderInfo: 2 bytes, or 4 when the first is 0xFF.
    DeviceResult readResponse(DeviceISocket& socket) override;
    std::shared_ptr<DeviceICommRequest> clone() const override;

private:
    QByteArray rawData() const;

    int m_commandSet;
    int m_action;
    int m_pageSize;
    quint8 m_opcode;
    QByteArray m_payload;
};
