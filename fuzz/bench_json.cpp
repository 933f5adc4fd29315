// bench.json: the bench reader and each device's model settings. A bench that was read must
// be written and read again unchanged.
#include "emulator/EmulatedDeviceConfig.h"
#include "emulator/VirtualBench.h"

#include <QCoreApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    VirtualBench bench;
    QString error;
    if (!VirtualBench::fromJson(json, bench, &error))
        return 0;
    for (const VirtualBenchEntry& entry : bench.entries())
        (void)EmulatedDeviceConfig::fromJson(entry.model, entry.serial).toJson();
    const QByteArray written = bench.toJson().toJson();
    VirtualBench reread;
    if (!VirtualBench::fromJson(written, reread, &error) || reread.toJson().toJson() != written)
        std::abort();
    return 0;
}
