#pragma once

#include "device/DeviceHolder.h"
#include "device/DeviceResult.h"
#include "vyr/VYRSession.h"

#include <functional>
#include <memory>

class CliContext;
class Device;
class VYRDevice;
class VYRDocument;

// What the VYR device commands share: the document, the VYR session (classification, with
// --super-user accepting the newest model, and the connect operation), and the choice of the
// device.
class CliVYRSession
{
public:
    // `withUserInterface` builds the application descriptor registry, which a UI upload needs.
    explicit CliVYRSession(CliContext& context, bool withUserInterface = false);
    ~CliVYRSession();
    CliVYRSession(const CliVYRSession&) = delete;
    CliVYRSession& operator=(const CliVYRSession&) = delete;

    VYRDocument& document() { return *m_pDocument; }
    // Reads a list file (or a built-in list) into the document; a list that is refused or
    // holds no programs is written to the error stream: false then. Lines that give no
    // program are named there too, and refuse the list unless `force`.
    bool loadPrograms(const QString& file, bool force);
    const VYRSession& session() const { return *m_pSession; }
    const VYRApplicationTraits& traits() const { return m_pSession->traits(); }

    // Connects the device named by --device, else the first supported VYR device (named on
    // the error stream). With `supportedOnly`, a named device that is not supported is refused
    // too. Failures are written to the error stream; false then.
    bool connect(bool supportedOnly);
    std::shared_ptr<VYRDevice> device() const;
    // The connected device's serial number and model name: "ZVBH016010005 (VYR-C)".
    QString deviceName() const;

    // Runs a device operation, which may also throw its failure.
    static DeviceResult guarded(const std::function<DeviceResult()>& operation);

private:
    std::shared_ptr<Device> chooseDevice(bool supportedOnly);

    CliContext& m_context;
    std::unique_ptr<VYRDocument> m_pDocument;
    std::unique_ptr<VYRSession> m_pSession;
    DeviceHolder m_holder;
};
