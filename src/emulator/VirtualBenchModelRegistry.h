#pragma once

#include <QString>
#include <functional>

class USBVirtualChip;
struct VirtualBenchEntry;

// Where the emulator's device models register: a factory per model kind ("vyr",
// "teststation") that puts the device handlers of one bench entry on its freshly made chip.
// `benchDirectory` is the bench's folder, where a model keeps its memory files (empty for an
// in-memory bench). A kind without a factory leaves the chip with no device behind it.
class VirtualBenchModelRegistry
{
public:
    using Factory = std::function<void(const VirtualBenchEntry& entry, USBVirtualChip& chip,
                                       const QString& benchDirectory)>;

    // Replaces an earlier factory of the same kind; thread-safe.
    static void registerFactory(const QString& kind, Factory factory);
    static Factory factory(const QString& kind);
};
