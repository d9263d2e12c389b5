#pragma once
// The settings a drop-cap field (fkDropCap) owns in its data block: 8 bytes, position, lines
// to drop, distance from the text (twips) and the vertical offset (twips, negative: the
// negated height of the frame line). Readers, writers, layout and the drop-cap operation
// share this one layout of the bytes.
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <memory>

class ParagraphOwner;
class TField;
class TPar;

constexpr uint8_t kDropCapDropped = 1;
constexpr uint8_t kDropCapInMargin = 2;
constexpr int32_t kDropCapRecordSize = 8;

struct DropCapRecord
{
    uint8_t Position = kDropCapDropped;
    uint8_t Lines = 3;
    int16_t Distance = 0;
    int32_t VerticalOffset = 0;
};

// The record of a drop-cap field; defaults when the field holds no complete one.
DropCapRecord ReadDropCapRecord(const TField &field);
DropCapRecord DropCapRecordFromBytes(const uint8_t *bytes, int32_t size);
std::unique_ptr<TMemory> DropCapRecordBlock(const DropCapRecord &record);

// The innermost drop-cap field begun before the first character of par (its codes
// normalised), none when there is none; endByte, when given, receives the byte offset
// just past that field's end code (0 when it has none).
ObjectHandle DropCapFieldOf(const TPar &par, const ParagraphOwner &owner,
                            int32_t *endByte = nullptr);
// The record of the drop cap paragraph par begins with, when its owner is a document;
// defaults otherwise.
DropCapRecord DropCapRecordOfPar(const TPar &par);
