/*
 * Builds a tree of OfficeArt records in memory and appends it to a buffer. Sizes are worked out
 * from the finished tree at writing time, so payloads and children can be added in any order
 * before WriteTo.
 */
#include "wordformats/doc/TEscherRecord.h"

namespace {

constexpr int64_t kEscherHeaderSize = 8;
constexpr uint16_t kPropertyTableVersion = 3;
constexpr int kInstanceShift = 4;

} // namespace

TEscherRecord &TEscherRecord::AddChild(uint16_t verInstance, uint16_t type)
{
    children_.push_back(std::make_unique<TEscherRecord>(verInstance, type));
    return *children_.back();
}

void TEscherRecord::AddProperty(uint16_t id, uint32_t value)
{
    Payload.AppendWord(id);
    Payload.AppendInt32(static_cast<int32_t>(value));
    // The instance sits above the low 4 version bits: from 0 the first property gives 0x0013, the
    // second 0x0023.
    VerInstance = static_cast<uint16_t>(((VerInstance >> kInstanceShift) + 1) << kInstanceShift |
                                        kPropertyTableVersion);
}

TEscherRecord &TEscherRecord::AppendValues(std::initializer_list<uint32_t> values)
{
    for (uint32_t value : values)
        Payload.AppendInt32(static_cast<int32_t>(value));
    return *this;
}

int64_t TEscherRecord::TotalSize() const
{
    int64_t size = kEscherHeaderSize + Payload.Size();
    for (const auto &child : children_)
        size += child->TotalSize();
    return size;
}

void TEscherRecord::WriteTo(TMemory &target)
{
    // Set before the header goes out; the length leaves out the record's own 8 bytes but includes
    // its children's headers.
    Length = static_cast<uint32_t>(TotalSize() - kEscherHeaderSize);
    target.AppendWordPair(VerInstance, Type);
    target.AppendInt32(static_cast<int32_t>(Length));
    target.AppendMemory(Payload);
    for (const auto &child : children_)
        child->WriteTo(target);
}
