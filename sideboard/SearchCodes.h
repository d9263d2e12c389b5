#pragma once
// The 16-bit space that compiled patterns and paragraph text share: ordinary characters
// are themselves, special characters their kind, and codes 20-29 exist only in tokens.
// Also the ^-code table of the pattern language, which the special-symbol menus list.
#include <cstdint>
#include <span>

enum TSearchCode : uint16_t
{
    scParagraphMark = 2,
    scSectionBreak = 3,
    scCellEnd = 4,
    scRowEnd = 5,
    scColumnBreak = 6,
    scLineBreak = 7,
    scPageBreak = 8,
    scTab = 9,
    scObject = 10,
    scNoBreakSpace = 11,
    scNoBreakHyphen = 12,
    scOptionalHyphen = 15,
    scNoteNumber = 16,
    scAnyChar = 20,
    scAnyDigit = 21,
    scAnyLetter = 22,
    scAnyUpper = 23,
    scAnyLower = 24,
    scWhiteSpace = 25,
    scFootnoteMark = 26,
    scEndnoteMark = 27,
    scFoundText = 28,
    scClipboard = 29,
};

// Bits of TSpecialCode::modes: where the code may be written.
constexpr uint8_t kInFind = 1;
constexpr uint8_t kInReplace = 2;

struct TSpecialCode
{
    char16_t ch;   // the character behind "^"
    uint8_t modes; // kInFind, kInReplace
    uint16_t code;
};

// The 23 entries in menu order; entry i is named by catalogue text kFirstSpecialSymbolName + i.
std::span<const TSpecialCode> SpecialCodeTable();
constexpr int32_t kFirstSpecialSymbolName = 1389;
