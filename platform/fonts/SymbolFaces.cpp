/*
 * Maps a symbol face's name to its character set, and a code of that set to the Unicode character
 * it shows. SymbolSetCharacter checks the code's range once and then passes it to the table of the
 * set, so the helpers behind it can rely on a code of at least 0x20. The Dingbats set is worked
 * out here from a few ranges and a list of exceptions, while the other sets are looked up
 * elsewhere.
 */
#include "platform/fonts/SymbolFaces.h"

#include "platform/StringCompare.h"
#include "platform/fonts/SymbolEncoding.h"
#include "platform/fonts/WingdingsEncodings.h"

namespace platform {

namespace {

struct NamedSet
{
    std::u16string_view face;
    SymbolSet set;
};

constexpr NamedSet kSymbolFaces[] = {
    {u"Symbol", SymbolSet::Symbol},
    {u"Wingdings", SymbolSet::Wingdings},
    {u"Wingdings 2", SymbolSet::Wingdings2},
    {u"Wingdings 3", SymbolSet::Wingdings3},
    {u"Webdings", SymbolSet::Webdings},
    {u"Monotype Sorts", SymbolSet::Dingbats},
    {u"ZapfDingbats", SymbolSet::Dingbats},
    {u"Zapf Dingbats", SymbolSet::Dingbats},
    {u"ITC Zapf Dingbats", SymbolSet::Dingbats},
    {u"Dingbats", SymbolSet::Dingbats},
};

constexpr char32_t kPrivateArea = 0xF000;
constexpr char32_t kFirstCode = 0x20;
constexpr char32_t kLastCode = 0xFF;

// A character of 0 marks a code the set leaves undefined, which the range rules would otherwise
// map to something.
struct Exception
{
    uint8_t code;
    char32_t character;
};

// Where the Dingbats block holds no character of the set, the set's sign is one Unicode
// had before that block (a telephone, pointing hands, card suits, circled digits,
// geometric shapes and arrows).
constexpr Exception kDingbatExceptions[] = {
    {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF},
    {0x6E, 0x25A0}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7},
    {0xA8, 0x2663}, {0xA9, 0x2666}, {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192},
    {0xD6, 0x2194}, {0xD7, 0x2195}, {0xF0, 0},      {0xFF, 0},
};
constexpr uint8_t kFirstCircledDigit = 0xAC;
constexpr uint8_t kLastCircledDigit = 0xB5;
constexpr char32_t kCircledDigitOne = 0x2460;
// Codes 0x80-0x8D are the ornamental brackets, which the Dingbats block keeps apart.
constexpr uint8_t kFirstBracket = 0x80;
constexpr uint8_t kLastBracket = 0x8D;
constexpr char32_t kFirstBracketCharacter = 0x2768;
// The rest follows the block's order: 0x21-0x7E from U+2701, 0xA1-0xFE from U+2761.
constexpr char32_t kLowRowStart = 0x2700;
constexpr uint8_t kHighRowFirst = 0xA1;
constexpr char32_t kHighRowStart = 0x2761;

// The order of the tests matters: exceptions such as 0x6C lie inside the low row, and the circled
// digits 0xAC-0xB5 lie inside the high row, so both must be handled before the rows.
char32_t DingbatCharacter(uint8_t code)
{
    for (const Exception &e : kDingbatExceptions) {
        if (e.code == code)
            return e.character;
    }
    // The space stands for itself; the row formula below would turn it into U+2700.
    if (code == kFirstCode)
        return code;
    // 0xAC gives U+2460 and 0xB5 gives U+2469.
    if (code >= kFirstCircledDigit && code <= kLastCircledDigit)
        return kCircledDigitOne + (code - kFirstCircledDigit);
    if (code >= kFirstBracket && code <= kLastBracket)
        return kFirstBracketCharacter + (code - kFirstBracket);
    if (code < 0x7F)
        return kLowRowStart + (code - kFirstCode);
    if (code >= kHighRowFirst)
        return kHighRowStart + (code - kHighRowFirst);
    // Left over are 0x7F and 0x8E-0xA0, which have no character.
    return 0;
}

} // namespace

bool IsSymbolCode(char32_t code)
{
    // Folds 0xF041 to 0x41. A code such as 0xF010 is left alone and then fails the range test.
    if (code >= kPrivateArea + kFirstCode && code <= kPrivateArea + kLastCode)
        code -= kPrivateArea;
    return code >= kFirstCode && code <= kLastCode;
}

SymbolSet SymbolSetOfFace(std::u16string_view face)
{
    for (const NamedSet &named : kSymbolFaces) {
        if (EqualIgnoreCase(face, named.face))
            return named.set;
    }
    return SymbolSet::None;
}

char32_t SymbolSetCharacter(SymbolSet set, char32_t code)
{
    if (!IsSymbolCode(code))
        return 0;
    // Keeping the low byte drops the 0xF000 part, so 0xF0B7 and 0xB7 give the same character.
    const auto byte = uint8_t(code);
    switch (set) {
    case SymbolSet::Symbol:
        return SymbolToUnicode(code);
    case SymbolSet::Wingdings:
    case SymbolSet::Wingdings2:
    case SymbolSet::Wingdings3:
    case SymbolSet::Webdings:
        return WingdingsCharacter(set, byte);
    case SymbolSet::Dingbats:
        return DingbatCharacter(byte);
    case SymbolSet::None:
        break;
    }
    return 0;
}

} // namespace platform
