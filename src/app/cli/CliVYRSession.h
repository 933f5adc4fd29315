#pragma once

#include "device/DeviceResult.h"
#include "vyr/VYRApplicationTraits.h"

#include <functional>
#include <memory>

class CliContext;
class Device;
class VYRDevice;
class VYRDocument;

// What the VYR device commands share: the document (built first, since it fills the
// application descriptor registry the connection needs), the choice of the device, its
// connection through the instrument's connect path and connection step, and the
// classification of devices (--super-user accepts the newest model).
class CliVYRSession
{
public:
    explicit CliVYRSession(CliContext& context);
    ~CliVYRSession();
    CliVYRSession(const CliVYRSession&) = delete;
    CliVYRSession& operator=(const CliVYRSession&) = delete;

    VYRDocument& document() { return *m_pDocument; }
    // Reads a list file (or a built-in list) into the document; a list that is refused or
    // holds no programs is written to the error stream: false then.
    bool loadPrograms(const QString& file);
    const VYRApplicationTraits& traits() const { return m_traits; }

    // Connects the device named by --device, else the first supported VYR device (named on
    // the error stream). With `supportedOnly`, a named device that is not supported is refused
    // too. Failures are written to the error stream; false then.
    bool connect(bool supportedOnly);
    std::shared_ptr<VYRDevice> device() const { return m_pDevice; }
    // The connected device's serial number and model name: "ZVBH016010005 (VYR-C)".
    QString deviceName() const;

    // Runs a device operation, which may also throw its failure.
    static DeviceResult guarded(const std::function<DeviceResult()>& operation);

private:
    std::shared_ptr<Device> chooseDevice(bool supportedOnly);

    CliContext& m_context;
    std::unique_ptr<VYRDocument> m_pDocument;
    VYRApplicationTraits m_traits;
    std::shared_ptr<VYRDevice> m_pDevice;
};
