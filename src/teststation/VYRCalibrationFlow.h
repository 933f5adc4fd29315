#pragma once

#include "device/DeviceResult.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

// The two station calibrations an engineer runs by hand: zero offsets from the raw averages
// with the inputs at rest, and scale factors from readings typed in from a reference meter.
// The flow asks, switches and measures through two interfaces, so it runs the same against
// the real station and a test double. It writes the record only after every step succeeded:
// a cancelled prompt or a failed operation leaves the station's calibration untouched.
class VYRCalibrationFlow
{
    Q_DECLARE_TR_FUNCTIONS(VYRCalibrationFlow)

public:
    // Both maps keyed by measurement type 0 to 6.
    struct Record
    {
        QMap<int, int> zeroOffset;
        QMap<int, int> scaleFactor;
    };
    using RawAverages = QMap<int, int>;

    // The station operations a calibration uses; each returns its result.
    class IStation
    {
    public:
        virtual ~IStation() = default;
        virtual Record calibration() = 0;
        virtual DeviceResult supplyOn() = 0;
        virtual DeviceResult supplyOff() = 0;
        virtual DeviceResult updateSupply(double volts) = 0;
        virtual DeviceResult ch2DividerOn() = 0;
        virtual DeviceResult ch2DividerOff() = 0;
        virtual DeviceResult ch2ResistorOn() = 0;
        virtual DeviceResult ch2ResistorOff() = 0;
        virtual DeviceResult measureRawAverages(RawAverages& averages) = 0;
        virtual DeviceResult writeCalibration(const Record& record) = 0;
        virtual void wait(int milliseconds) = 0;
    };

    // The operator's side: false from any call means the operator cancelled.
    class IPrompter
    {
    public:
        virtual ~IPrompter() = default;
        virtual bool inform(const QString& title, const QString& text) = 0;
        virtual bool askReading(const QString& title, const QString& label, double maximum,
                                double& value) = 0;
        // The last word before the station's record is overwritten: OK writes.
        virtual bool confirm(const QString& title, const QString& text) = 0;
    };

    enum class Status { Done, Cancelled, Failed };
    struct Outcome
    {
        Status status = Status::Failed;
        // Done: the "Calibration done:" report; Failed: the failure and what to do; Cancelled: empty.
        QString message;
        // Failed or Cancelled: how the steps left the station's supply when they switched it
        // ("The station's supply is now Off…"), else empty.
        QString supplyNote;
        // What was written (Done only).
        Record record;
    };

    static const int TypeCount = 7;
    static const int MeasureDelayMs = 500;

    VYRCalibrationFlow(IStation& station, IPrompter& prompter);

    Outcome calibrateZeros();
    Outcome calibrateGains();

    // 16 × reference / (raw − zero), rounded half up. False when the divisor is 0 or the
    // factor does not fit the record's unsigned byte.
    static bool scaleFactor(double reference, int raw, int zero, int& factor);
    // The reference of the two current types in milliamperes: the sense path carries 500 mA at
    // the nominal 0.5 V, scaled by the supply output as read.
    static double currentReference(double supplyVolts) { return 500.0 * supplyVolts / 0.5; }
    // The type's name as the operator knows it, without its unit: "External 5V".
    static QString typeName(int type);

private:
    struct Abort
    {
        Status status;
        QString message;
    };

    Outcome stopped(Status status, const QString& message) const;
    // The new values beside the ones they replace, for the operator to confirm.
    QString changes(const Record& before, bool zeros) const;
    // What the operator can do when a type's raw average gives no zero offset.
    static QString zeroAdvice(int type);
    void switchSupply(bool on);
    void check(const DeviceResult& result);
    void inform(const QString& text);
    double askReading(const QString& title, const QString& label, double maximum);
    RawAverages measure();
    void takeZero(const RawAverages& averages, int type);
    void takeScale(const RawAverages& averages, int type, double reference);
    Outcome run(void (VYRCalibrationFlow::*steps)(), const QString& title);
    void zeroSteps();
    void gainSteps();

    IStation& m_station;
    IPrompter& m_prompter;
    QString m_title;
    Record m_record;
    // Set once a step has switched the supply: on or off.
    int m_supplySwitched = -1;
};
