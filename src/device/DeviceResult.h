#pragma once

#include <QString>

// The result and error value of the whole system: returned at operation boundaries and thrown
// inside the communication layers and device steps.
class DeviceResult
{
public:
    enum Severity { Success = 0, Warning = 1, Error = 2 };
    enum Source { DriverSource = 0, ProgramSource = 3 };

    DeviceResult() = default;
    // The program's own failures: (message, 2, 3, 0).
    explicit DeviceResult(const QString& message, int severity = Error, int source = ProgramSource,
                          int nativeCode = 0);
    // A USB driver status: success for 0, otherwise an error with the status text and the
    // status as native code.
    static DeviceResult fromDriverStatus(int status);

    int severity() const { return m_severity; }
    int source() const { return m_source; }
    int nativeCode() const { return m_nativeCode; }
    QString message() const { return m_message; }

    bool isOk() const { return m_severity == Success; }
    bool isWarning() const { return m_severity == Warning; }
    bool isError() const { return m_severity == Error; }

    // The message, or "Success" for a successful result.
    QString text() const;

    bool operator==(const DeviceResult& other) const;
    bool operator!=(const DeviceResult& other) const { return !(*this == other); }

private:
    int m_severity = Success;
    int m_source = DriverSource;
    int m_nativeCode = 0;
    QString m_message;
};
