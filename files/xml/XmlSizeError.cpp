#include "files/xml/XmlSizeError.h"

#include "platform/PhysicalMemory.h"

namespace {

// A node with its name, text and attributes takes about this much memory; the tree may
// take half the machine's. A document part of ordinary prose holds one node for every 25
// to 30 bytes.
constexpr uint64_t kBytesPerNode = 200;
constexpr uint64_t kMemoryPerTreeByte = 2;

} // namespace

int64_t XmlNodeBudget()
{
    static const auto budget =
        static_cast<int64_t>(platform::PhysicalMemoryBytes() / kMemoryPerTreeByte / kBytesPerNode);
    return budget;
}
