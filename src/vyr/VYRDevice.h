#pragma once

#include "device/DeviceAbstractInstrument.h"
#include "vyr/VYRICommunicator.h"

#include <QCoreApplication>
#include <QVector>
#include <memory>

class VYRApplicationDescriptor;
class VYRApplicationRegistry;
class VYRDeviceData;
class VYRDocument;
class VYRIProgramFormatter;
class VYRIProgress;
class VYRTestInfo;
class VYRTestInstruction;

// One connected VYR device: the handshake instrument with the device's own command set. Every
// operation blocks the calling thread until the device has answered; one thread at a time.
class VYRDevice : public DeviceAbstractInstrument, public VYRICommunicator
{
    Q_DECLARE_TR_FUNCTIONS(VYRDevice)

public:
    // Without a registry the device has no application descriptor: programs transfer, the
    // user interface does not.
    explicit VYRDevice(std::shared_ptr<const VYRApplicationRegistry> registry = nullptr);

    // After connect: picks the application descriptor (from the registry) and the program
    // formatter of the device's model and firmware.
    void connectionStep() override;
    void instrumentHook() override;
    SupportedDevices supportedDevices() const override;
    QString usbDescription() const override;

    void enterProgrammingMode() override;
    void leaveProgrammingMode() override;
    quint16 getPageSize() override;
    void clearSession() override;
    QByteArray readPage(quint16 page) override;
    void deleteTable() override;
    void deleteSector(quint8 sector) override;
    void programPage(quint16 page, const QByteArray& data) override;

    // Returns "not connected" and "not supported" failures; request failures inside the
    // formatter and the UI upload are thrown until the upload begins erasing. From then on a
    // failure comes back as the interrupted upload (VYRInterruptedUpload), except when only the
    // final acknowledgement was lost and the table read back is complete: that is success.
    DeviceResult uploadPrograms(const VYRDocument& document, VYRIProgress& progress);
    // With `verify`, the table is read twice and the programs are taken only when both reads
    // agree byte for byte; otherwise the result names the first difference.
    DeviceResult downloadPrograms(VYRDocument& document, VYRIProgress& progress, bool verify = false);
    // progress may be null.
    DeviceResult uploadUserInterface(const VYRDocument& document, VYRIProgress* progress);

    // enterTestMode, executeTestInstruction and getTestInfo throw "not connected"; request
    // failures are returned.
    DeviceResult enterTestMode();
    DeviceResult leaveTestMode();
    DeviceResult executeTestInstruction(int kind, const VYRTestInstruction& instruction);
    DeviceResult getTestInfo(VYRTestInfo& info);
    // Lets go of a device under test: waits for the protocols, resets and closes its sockets.
    void resetAndDisconnect();

    std::shared_ptr<VYRApplicationDescriptor> applicationDescriptor() const
    {
        return m_pApplicationDescriptor;
    }
    std::shared_ptr<VYRIProgramFormatter> programFormatter() const { return m_pProgramFormatter; }

    static DeviceResult notConnected();

private:
    void requireConnected() const;
    // Runs one request on the command socket; throws its failure.
    void run(const std::shared_ptr<DeviceICommRequest>& request);
    DeviceResult tryRun(const std::shared_ptr<DeviceICommRequest>& request);
    void command(int code, const QByteArray& payload = QByteArray());
    void selectPage(quint16 page);
    void loadPageData(const QByteArray& data);
    void waitWithProgress(VYRIProgress* progress, int steps, int divisor, int offset);
    // After the fixed wait, asks until the device is no longer busy erasing, at most
    // UiErasePollMs; throws the last failure when it stays busy.
    void waitUntilNotBusy();
    void writeUiTable(const VYRDeviceData& data, int pageSize, int pages, VYRIProgress* progress);
    // What an upload that failed after erasing left: the table read back when only the last
    // acknowledgement is missing, otherwise the interrupted-upload failure.
    DeviceResult programUploadFailed(const VYRDocument& document, const DeviceResult& cause);
    // One download into `document` with every page read kept in `pages`.
    DeviceResult recordedDownload(VYRDocument& document, VYRIProgress& progress, QVector<QByteArray>& pages);
    bool supportsTestMode() const;

    std::shared_ptr<const VYRApplicationRegistry> m_pRegistry;
    std::shared_ptr<VYRApplicationDescriptor> m_pApplicationDescriptor;
    std::shared_ptr<VYRIProgramFormatter> m_pProgramFormatter;
    // Of the running upload: whether it began erasing, and the pages the device acknowledged.
    bool m_erasing = false;
    int m_pagesWritten = 0;
    int m_pageSize = 0;
    // The pages a download reads, in order, while a verified download records them.
    QVector<QByteArray>* m_pReadRecord = nullptr;
};
