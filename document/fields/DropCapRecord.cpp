/*
 * Converts between a drop-cap field's data block and DropCapRecord, and finds the drop cap that a
 * paragraph starts with. DropCapRecordOfPar joins the steps: DropCapFieldOf locates the field, the
 * owning document resolves it, and ReadDropCapRecord reads its block. The byte offsets used for
 * reading and for writing have to stay equal.
 */
#include "document/fields/DropCapRecord.h"

#include "document/ParagraphOwner.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"

#include <algorithm>
#include <cstring>
#include <vector>

DropCapRecord DropCapRecordFromBytes(const uint8_t *bytes, int32_t size)
{
    DropCapRecord record;
    if (!bytes || size < kDropCapRecordSize)
        return record;
    record.Position = bytes[0];
    record.Lines = bytes[1];
    // memcpy makes no demand on the alignment of bytes and keeps the machine's own byte order,
    // here and in DropCapRecordBlock.
    std::memcpy(&record.Distance, bytes + 2, sizeof record.Distance);
    std::memcpy(&record.VerticalOffset, bytes + 4, sizeof record.VerticalOffset);
    return record;
}

DropCapRecord ReadDropCapRecord(const TField &field)
{
    if (!field.Block)
        return {};
    return DropCapRecordFromBytes(field.Block->Data(), field.Block->Size());
}

std::unique_ptr<TMemory> DropCapRecordBlock(const DropCapRecord &record)
{
    auto block = TMemory::WithSize(kDropCapRecordSize);
    uint8_t *bytes = block->Data();
    bytes[0] = record.Position;
    bytes[1] = record.Lines;
    std::memcpy(bytes + 2, &record.Distance, sizeof record.Distance);
    std::memcpy(bytes + 4, &record.VerticalOffset, sizeof record.VerticalOffset);
    return block;
}

ObjectHandle DropCapFieldOf(const TPar &par, const ParagraphOwner &owner, int32_t *endByte)
{
    std::vector<ObjectHandle> open; // kind-8 fields begun at offset 0, innermost last
    int32_t pos = 0;
    ParTextItem item;
    // The walk ends at the first character or character code. An end code removes its field
    // wherever it sits in the list, so begin A, begin B, end A leaves B.
    while (NextTextItem(par.Text(), pos, item) && item.IsCode && !IsCharCode(item.Code)) {
        const ObjectHandle field = static_cast<ObjectHandle>(item.Value);
        if (item.Code == icFieldBegin && owner.KindOfField(field).Kind == fkDropCap)
            open.push_back(field);
        else if (item.Code == icFieldEnd)
            std::erase(open, field);
    }
    if (open.empty())
        return kNoHandle;
    if (endByte) {
        *endByte = 0;
        // A new scan from 0, now past the characters too, because the first loop stopped before
        // the open field's end code.
        for (pos = 0; NextTextItem(par.Text(), pos, item);)
            if (item.IsCode && item.Code == icFieldEnd && item.Value == uint32_t(open.back())) {
                *endByte = pos;
                break;
            }
    }
    return open.back();
}

DropCapRecord DropCapRecordOfPar(const TPar &par)
{
    const auto *doc = dynamic_cast<const TDoc *>(par.Owner());
    const TField *field = doc ? doc->Field(DropCapFieldOf(par, *doc)) : nullptr;
    return field ? ReadDropCapRecord(*field) : DropCapRecord{};
}
