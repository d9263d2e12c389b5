#pragma once
// Paragraph text is one byte buffer of UTF-16 units interleaved with 9-byte inline
// codes: u16 0 (no text unit is 0), the code byte, a u32 value, u16 1 (so a backward
// scan knows a code ends where it reads 1). Text units 0 and 1 never enter a
// paragraph: they would read as code leads and tails.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/TMemory.h"

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "buffers are read in place");

enum TInlineCode : uint8_t
{
    // 0-22 set character attribute n (TCharAttr) from here on.
    icLastAttr = 22,
    icSpecialChar = 23,  // value: TSpecialChar kind in the low byte
    icSectionBreak = 24, // value: section handle; ends the last paragraph of a section
    icCellEnd = 25,
    icRowEnd = 26,     // value: table row handle
    icObject = 27,     // value: handle of an inline picture or horizontal rule
    icFieldBegin = 28, // value: field handle
    icFieldEnd = 29,   // value: the same field handle
};

enum TSpecialChar : uint8_t
{
    scParMark = 2,
    scColumnBreak = 6,
    scLineBreak = 7,
    scPageBreak = 8,
    scTab = 9,
    scNonBreakingSpace = 11,
    scNonBreakingHyphen = 12,
    scOptionalHyphen = 15,
    scNoteNumber = 16,
};

// Formatted-text buffers (text on its way into a document) end each paragraph with
// kParSeparatorChar, optionally followed by kParFormatChar and the raw TParAttrs.
constexpr char16_t kParSeparatorChar = 0x001D;
constexpr char16_t kParFormatChar = 0x001E;

// Plain-text stand-ins of the character codes 24-27.
constexpr char16_t kSectionBreakChar = 0x0003;
constexpr char16_t kCellEndChar = 0x0004;
constexpr char16_t kRowEndChar = 0x0005;
constexpr char16_t kObjectChar = 0x000A;

#pragma pack(push, 1)
struct TInlineCodeRecord
{
    uint16_t Lead;
    uint8_t Code;
    uint32_t Value;
    uint16_t Tail;
};
#pragma pack(pop)

constexpr int32_t kInlineCodeSize = 9;
static_assert(sizeof(TInlineCodeRecord) == kInlineCodeSize);
constexpr uint16_t kInlineCodeLead = 0;
constexpr uint16_t kInlineCodeTail = 1;

inline bool IsAttrCode(uint8_t code)
{
    return code <= icLastAttr;
}
// Codes 23-27 take one character position; all others take none.
inline bool IsCharCode(uint8_t code)
{
    return code >= icSpecialChar && code <= icObject;
}
inline bool IsFieldCode(uint8_t code)
{
    return code == icFieldBegin || code == icFieldEnd;
}
// Text units that may stand in paragraph text.
inline bool IsTextUnit(char16_t unit)
{
    return unit > kInlineCodeTail;
}

// The plain-text unit of a character code.
char16_t CodePlaceholder(uint8_t code, uint32_t value);

inline uint16_t UnitAt(const uint8_t *data, int32_t pos)
{
    uint16_t unit;
    std::memcpy(&unit, data + pos, 2);
    return unit;
}

// Readers of a paragraph buffer. They never read past the buffer: a code counts only
// when all of its 9 bytes lie inside.
inline bool IsCodeAt(const TMemory &text, int32_t pos)
{
    return pos + kInlineCodeSize <= text.Size() && UnitAt(text.Data(), pos) == kInlineCodeLead;
}
inline bool IsCodeBefore(const TMemory &text, int32_t pos)
{
    return pos >= kInlineCodeSize && UnitAt(text.Data(), pos - 2) == kInlineCodeTail &&
           UnitAt(text.Data(), pos - kInlineCodeSize) == kInlineCodeLead;
}
inline uint8_t CodeAt(const TMemory &text, int32_t pos)
{
    return text.Data()[pos + 2];
}
inline uint32_t CodeValueAt(const TMemory &text, int32_t pos)
{
    uint32_t value;
    std::memcpy(&value, text.Data() + pos + 3, 4);
    return value;
}
// Bytes from pos to the end of the run of text units that starts there.
int32_t TextRunBytes(const TMemory &text, int32_t pos);

// One step of a forward walk: a whole run of text units or one code.
struct ParTextItem
{
    int32_t Pos = 0;
    int32_t Bytes = 0; // of the run, or kInlineCodeSize
    bool IsCode = false;
    uint8_t Code = 0;
    uint32_t Value = 0;
};
// Reads the item at pos and moves pos behind it; false at the end of the buffer (or
// at a code cut short, which only a damaged buffer holds).
bool NextTextItem(const TMemory &text, int32_t &pos, ParTextItem &item);

void AppendInlineCode(TMemory &buffer, uint8_t code, uint32_t value);
void InsertInlineCode(TMemory &buffer, int32_t byteOffset, uint8_t code, uint32_t value);
// Codes 0-22 for every set attribute of attrs that differs from reference (if given).
void AppendCharFormatCodes(TMemory &buffer, const TCharAttrs &attrs, const TCharAttrs *reference);
// U+001D, U+001E and a raw copy of attrs.
void AppendParFormatRecord(TMemory &buffer, const TParAttrs &attrs);
