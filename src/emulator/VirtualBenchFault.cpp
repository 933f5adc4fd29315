/*
 * Reads and writes the "fault" object of a bench entry and installs that fault on a virtual chip.
 * The s_kinds table ties each fault kind to its JSON key and, for the stall, to the key of its
 * length. toJson and fromJson both walk that table. apply wraps each interface's device model in
 * an EmulatedFaultHandler, all of them sharing one state, or unwraps the models again when no
 * fault is set.
 */
#include "emulator/VirtualBenchFault.h"

#include "emulator/EmulatedFaultHandler.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QJsonValue>
#include <QStringList>

namespace {

struct KindKey
{
    VirtualBenchFault::Kind kind;
    const char* key;
    const char* msKey; // the second number some kinds take, or null
};

const KindKey s_kinds[] = {
    {VirtualBenchFault::UnplugAfterBytes, "unplugAfterBytes", nullptr},
    {VirtualBenchFault::UnplugAfterMs, "unplugAfterMs", nullptr},
    {VirtualBenchFault::Stall, "stallAfterBytes", "stallMs"},
    {VirtualBenchFault::CorruptByte, "corruptByte", nullptr},
    {VirtualBenchFault::DropReply, "dropReply", nullptr},
};

// Whole, non-negative numbers up to a day of milliseconds or a terabyte of traffic.
bool readCount(const QJsonValue& value, qint64& count)
{
    // A non-number fails isDouble. A fraction such as 2.5 becomes 2 through qint64 and no longer
    // compares equal, so it is refused too.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number > 1e12 || number != double(qint64(number)))
        return false;
    count = qint64(number);
    return true;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QJsonObject VirtualBenchFault::toJson() const
{
    QJsonObject object;
    for (const KindKey& entry : s_kinds) {
        if (entry.kind != kind)
            continue;
        // The unplug time is kept in `ms` and every other first number in `count`. A stall with
        // count 4096 and ms 500 writes {"stallAfterBytes": 4096, "stallMs": 500}. A kind of None
        // matches no row and gives an empty object.
        object.insert(QLatin1String(entry.key), kind == UnplugAfterMs ? ms : count);
        if (entry.msKey)
            object.insert(QLatin1String(entry.msKey), ms);
    }
    return object;
}

bool VirtualBenchFault::fromJson(const QJsonObject& object, VirtualBenchFault& fault, QString* error)
{
    VirtualBenchFault parsed;
    QStringList known;
    QStringList accepted; // the second numbers
    for (const KindKey& entry : s_kinds) {
        known << QLatin1String(entry.key);
        if (entry.msKey)
            accepted << QLatin1String(entry.msKey);
        const QJsonValue value = object.value(QLatin1String(entry.key));
        if (value.isUndefined())
            continue;
        // A second fault key is refused, for example {"unplugAfterBytes": 10, "dropReply": 1}.
        if (parsed.isSet())
            return fail(error, QStringLiteral("\"fault\" must name one fault"));
        parsed.kind = entry.kind;
        qint64 number = 0;
        if (!readCount(value, number))
            return fail(error, QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(entry.key)));
        (entry.kind == UnplugAfterMs ? parsed.ms : parsed.count) = number;
        // The stall's length is required. A missing "stallMs" is undefined, which fails readCount.
        if (entry.msKey && !readCount(object.value(QLatin1String(entry.msKey)), parsed.ms))
            return fail(error,
                        QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(entry.msKey)));
    }
    const QString choices = QStringLiteral("\"fault\" takes one of %1").arg(known.join(QStringLiteral(", ")));
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // A lone "stallMs" passes this loop because it is an accepted second key. The check below
        // then refuses it, since it sets no kind.
        if (!known.contains(it.key()) && !accepted.contains(it.key()))
            return fail(error, QStringLiteral("unknown key \"fault.%1\": %2").arg(it.key(), choices));
    }
    if (!object.isEmpty() && !parsed.isSet())
        return fail(error, choices);
    // Zero is refused for "dropReply" only, because replies count from 1 and corrupted bytes count
    // from 0.
    if (parsed.kind == DropReply && parsed.count < 1)
        return fail(error, QStringLiteral("\"dropReply\" counts from 1"));
    fault = parsed;
    return true;
}

void VirtualBenchFault::apply(const std::shared_ptr<USBVirtualChip>& pChip) const
{
    // One shared state is made per apply and handed to every interface's handler. A newly applied
    // fault therefore starts its counts afresh.
    const auto pState = isSet() ? std::make_shared<EmulatedFaultHandler::Shared>(*this, pChip) : nullptr;
    for (int i = 0; i < pChip->interfaceCount(); ++i) {
        const auto pInterface = pChip->interface(i);
        const auto pModel = EmulatedFaultHandler::modelOf(pInterface->handler());
        // When modelOf returns something other than the installed handler, an earlier fault
        // wrapper was in place. Clearing the stall ends that fault's stall, and wrapping the bare
        // model keeps faults from stacking.
        if (pModel != pInterface->handler())
            pInterface->setStalled(false);
        if (pState)
            pInterface->setHandler(std::make_shared<EmulatedFaultHandler>(pModel, pInterface, pState));
        else
            pInterface->setHandler(pModel);
    }
}
