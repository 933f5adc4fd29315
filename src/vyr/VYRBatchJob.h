#pragma once

#include "device/DeviceResult.h"
#include "device/USBDeviceList.h"
#include "vyr/VYRIProgress.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>

class Device;
class DeviceDescriptor;
class DeviceHolder;
class VYRApplicationRegistry;
class VYRDevice;
class VYRDocument;
class VYRSession;

// One device's share of a batch: connect it, name it, write the document's programs and/or
// its user interface, let it go. Runs on the device's own worker thread and only reads the
// document, which must not change until the job has ended. What happens is told to a
// reporter; the GUI row and the command line show the same steps.
class VYRBatchJob
{
    Q_DECLARE_TR_FUNCTIONS(VYRBatchJob)

public:
    enum Mode { Programs = 0, UserInterface = 1, All = 2 };

    // How far a job got: each step's start, then how it ended.
    enum class State { Connecting, Programs, UserInterface, Completed, Failed };

    // Receives the steps of one job, on the worker thread. The progress operations carry
    // the device operations' own progress.
    class IReporter : public VYRIProgress
    {
    public:
        // A phase name as plain text: "Upload Progs", "Upload GUI", "Verify Progs", "Completed".
        virtual void phase(const QString& name) = 0;
        // The job's state; `result` is the failure with Failed, success otherwise.
        virtual void state(State state, const DeviceResult& result) = 0;
        // "<bootloader text> <major>.<minor> <serial number>", plain text from the device.
        virtual void title(const QString& text) = 0;
    };

    static constexpr const char* CompletedPhase = "Completed";
    static constexpr int ConnectPauseMs = 100;
    static constexpr int StepPauseMs = 500;

    VYRBatchJob(std::shared_ptr<VYRDevice> instrument, std::shared_ptr<Device> device,
                const VYRDocument* document, Mode mode);

    // Reads the program table back after the upload, page by page.
    void setVerify(bool verify) { m_verify = verify; }
    // Before the UI upload, refuses a model whose style folder is not chosen or whose style
    // file cannot be used, naming the model tab and firmware generation to fix.
    void setCheckStyle(bool check) { m_checkStyle = check; }

    // Why the styling of (descriptor, firmware major) in the document cannot give a UI, or
    // empty when its style file is loaded.
    static QString styleProblem(const VYRDocument& document, const DeviceDescriptor& descriptor,
                                int firmwareMajor);

    // The whole job; answers the failure that ended it, or success.
    DeviceResult run(IReporter& reporter);

    // Builds the application descriptor of every supported pair from the document's styling.
    // Called before the workers start: they read the descriptors without a lock.
    static void prepareDescriptors(const VYRDocument& document, VYRApplicationRegistry& registry);

    // The line below a finished batch: "3 of 4 devices configured; 1 failed: ZV...".
    static QString summary(int deviceCount, const QStringList& failedSerials);

    // The attached devices a batch configures: those the session's device filter keeps.
    static USBDeviceList::DeviceList acceptedDevices(const VYRSession& session);

private:
    void configure(IReporter& reporter);
    void uploadPrograms(IReporter& reporter);
    void uploadUserInterface(IReporter& reporter);
    static void check(const DeviceResult& result);

    std::shared_ptr<VYRDevice> m_pInstrument;
    std::shared_ptr<Device> m_pDevice;
    // Registers the device for the batch while the job has it; shared by copies of the job,
    // of which one runs.
    std::shared_ptr<DeviceHolder> m_pHolder;
    const VYRDocument* m_pDocument;
    Mode m_mode;
    bool m_verify = false;
    bool m_checkStyle = false;
};
