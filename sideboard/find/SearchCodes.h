#pragma once
// The 16-bit space that compiled patterns and paragraph text share: ordinary characters
// are themselves, special characters their kind, and codes 20-29 exist only in tokens.
// Also the ^-code table of the pattern language, which the special-symbol menus list.
#include <cstdint>
#include <span>

enum TSearchCode : uint16_t
{
    skParagraphMark = 2,
    skSectionBreak = 3,
    skCellEnd = 4,
    skRowEnd = 5,
    skColumnBreak = 6,
    skLineBreak = 7,
    skPageBreak = 8,
    skTab = 9,
    skObject = 10,
    skNoBreakSpace = 11,
    skNoBreakHyphen = 12,
    skOptionalHyphen = 15,
    skNoteNumber = 16,
    skAnyChar = 20,
    skAnyDigit = 21,
    skAnyLetter = 22,
    skAnyUpper = 23,
    skAnyLower = 24,
    skWhiteSpace = 25,
    skFootnoteMark = 26,
    skEndnoteMark = 27,
    skFoundText = 28,
    skClipboard = 29,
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

// The 23 entries in menu order; entry i is named by catalogue text kTextParagraphEndMark + i.
std::span<const TSpecialCode> SpecialCodeTable();
