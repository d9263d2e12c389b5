/*
 * Builds and walks byte buffers in which text units and inline codes alternate. The code writers
 * all go through MakeRecord, so lead and tail are set in one place, while paragraph formats are
 * appended raw. Reading goes item by item through NextTextItem, which takes a run's length from
 * TextRunBytes and keeps its progress only in the caller's position.
 */
#include "document/TInlineCode.h"

#include <cassert>

namespace {

TInlineCodeRecord MakeRecord(uint8_t code, uint32_t value)
{
    return TInlineCodeRecord{kInlineCodeLead, code, value, kInlineCodeTail};
}

} // namespace

char16_t CodePlaceholder(uint8_t code, uint32_t value)
{
    switch (code) {
    case icSpecialChar:
        // Special characters stand for themselves: a tab code with value 9 gives unit 9.
        return static_cast<char16_t>(value & 0xFF);
    case icSectionBreak:
        return kSectionBreakChar;
    case icCellEnd:
        return kCellEndChar;
    case icRowEnd:
        return kRowEndChar;
    case icObject:
        return kObjectChar;
    default:
        return 0;
    }
}

int32_t TextRunBytes(const TMemory &text, int32_t pos)
{
    // Four units at a time while none of them is a code lead.
    constexpr uint64_t kOnes = 0x0001000100010001;
    constexpr uint64_t kHighs = 0x8000800080008000;
    const uint8_t *data = text.Data();
    int32_t end = pos;
    for (uint64_t four; end + 8 <= text.Size(); end += 8) {
        // Copied rather than read through a pointer, because codes of 9 bytes can leave text at
        // odd addresses.
        std::memcpy(&four, data + end, 8);
        // Nonzero exactly when one of the four units is 0. The loop below then finds which one,
        // and also handles the last bytes that do not fill a block.
        if ((four - kOnes) & ~four & kHighs)
            break;
    }
    while (end + 2 <= text.Size() && UnitAt(data, end) != kInlineCodeLead)
        end += 2;
    return end - pos;
}

bool NextTextItem(const TMemory &text, int32_t &pos, ParTextItem &item)
{
    item.Pos = pos;
    if (IsCodeAt(text, pos)) {
        item.IsCode = true;
        item.Bytes = kInlineCodeSize;
        item.Code = CodeAt(text, pos);
        item.Value = CodeValueAt(text, pos);
    } else {
        item.IsCode = false;
        item.Bytes = TextRunBytes(text, pos);
        // Here pos is left unmoved, at the end or at a lead without a full code behind it.
        if (item.Bytes == 0)
            return false;
    }
    pos += item.Bytes;
    return true;
}

void AppendInlineCode(TMemory &buffer, uint8_t code, uint32_t value)
{
    TInlineCodeRecord record = MakeRecord(code, value);
    buffer.Append(&record, kInlineCodeSize);
}

void InsertInlineCode(TMemory &buffer, int32_t byteOffset, uint8_t code, uint32_t value)
{
    // The offset must also fall between two items; inside a code it would split the record.
    assert(byteOffset >= 0 && byteOffset <= buffer.Size());
    TInlineCodeRecord record = MakeRecord(code, value);
    buffer.Insert(&record, byteOffset, kInlineCodeSize);
}

void AppendCharFormatCodes(TMemory &buffer, const TCharAttrs &attrs, const TCharAttrs *reference)
{
    for (int n = 0; n < kCharAttrCount; ++n) {
        int32_t value = attrs[n];
        // Without a reference, every set attribute is written. The attribute's number n is at the
        // same time its code.
        if (value == kUnsetCharAttr || (reference && (*reference)[n] == value))
            continue;
        AppendInlineCode(buffer, static_cast<uint8_t>(n), static_cast<uint32_t>(value));
    }
}

void AppendParFormatRecord(TMemory &buffer, const TParAttrs &attrs)
{
    buffer.AppendWordPair(kParSeparatorChar, kParFormatChar);
    buffer.Append(&attrs, static_cast<int32_t>(sizeof attrs));
}
