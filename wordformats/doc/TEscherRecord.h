#pragma once
// One OfficeArt record with its children, built top-down by the DOC writer and written in
// one pass: an 8-byte header (version and instance, type, length), the record's own
// payload, then its children depth-first. A record owns its payload and its subtree.
#include "foundation/TMemory.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class TEscherRecord
{
public:
    TEscherRecord(uint16_t verInstance, uint16_t type) : VerInstance(verInstance), Type(type) {}
    TEscherRecord(const TEscherRecord &) = delete;
    TEscherRecord &operator=(const TEscherRecord &) = delete;

    // A new child after the ones already added.
    TEscherRecord &AddChild(uint16_t verInstance, uint16_t type);
    // One simple entry of a property table (id, value); the instance counts the entries
    // and the version becomes 3.
    void AddProperty(uint16_t id, uint32_t value);
    // 32-bit values appended to the payload.
    TEscherRecord &AppendValues(std::initializer_list<uint32_t> values);
    // The bytes the record occupies when written, header and descendants included.
    int64_t TotalSize() const;
    // Sets the length to everything after the header and appends the record to target.
    void WriteTo(TMemory &target);

    const std::vector<std::unique_ptr<TEscherRecord>> &Children() const { return children_; }

    uint16_t VerInstance;
    uint16_t Type;
    uint32_t Length = 0;
    TMemory Payload;

private:
    std::vector<std::unique_ptr<TEscherRecord>> children_;
};
