#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <memory>

class USBVirtualChip;

// A failure a bench device rehearses, so that a user or a script can try the tool's error
// paths with the command-line tool or the GUI. In a bench.json device entry, one of:
//   "fault": {"unplugAfterBytes": N}                  unplugged once the host wrote N bytes
//   "fault": {"unplugAfterMs": T}                     unplugged T ms after the first open
//   "fault": {"stallAfterBytes": N, "stallMs": T}     after N host bytes, no replies for T ms
//   "fault": {"corruptByte": N}                       byte N (from 0) the device sends is flipped
//   "fault": {"dropReply": N}                         the N-th reply (from 1) is lost
// Counts and times start at the host's first call to the chip in a run (its first open);
// times are device time. A write that takes the host past N bytes finds the chip gone.
struct VirtualBenchFault
{
    enum Kind { None, UnplugAfterBytes, UnplugAfterMs, Stall, CorruptByte, DropReply };

    Kind kind = None;
    // Bytes, byte index or reply number by kind.
    qint64 count = 0;
    // Milliseconds: the unplug time or the stall's length.
    qint64 ms = 0;

    bool isSet() const { return kind != None; }
    QJsonObject toJson() const;
    // An empty object is no fault. False with `error` set when the object is not one fault.
    static bool fromJson(const QJsonObject& object, VirtualBenchFault& fault, QString* error);
    // Puts the fault between the chip's interfaces and the device models behind them, in place
    // of a fault put there before (whose stall ends); no fault leaves only the models. Counts
    // and times of the new fault start at the host's next call.
    void apply(const std::shared_ptr<USBVirtualChip>& pChip) const;
};
