/*
 * Sorts one UTF-16 unit into an action plus an optional value, keeping no state between calls. The
 * switch settles the characters with a fixed meaning, then what is left goes through a range test,
 * a lookup and finally plain text. Field marks are only reported here, so following a field from
 * begin to end is up to the caller.
 */
#include "wordformats/doc/DocCharacterMap.h"

#include "document/SpecialCharKind.h"
#include "document/TInlineCode.h"

namespace {

constexpr char16_t kCellMark = 7;
constexpr char16_t kTab = 9;
constexpr char16_t kLineBreak = 11;
constexpr char16_t kPageBreak = 12;
constexpr char16_t kParagraphMark = 13;
constexpr char16_t kColumnBreak = 14;
constexpr char16_t kFieldBegin = 19;
constexpr char16_t kFieldSeparator = 20;
constexpr char16_t kFieldEnd = 21;
constexpr char16_t kNonBreakingHyphen = 30;
constexpr char16_t kOptionalHyphen = 31;
constexpr char16_t kFirstText = 32;
constexpr char16_t kEnDash = 0x96;
constexpr char16_t kEmDash = 0x97;
constexpr char16_t kNonBreakingSpace = 0xA0;

TDocMappedChar Special(uint8_t kind)
{
    return {TDocCharAction::Special, kind};
}

} // namespace

TDocMappedChar DocMapChar(char16_t c, bool breaksAsLines)
{
    switch (c) {
    case kCellMark:
        return {TDocCharAction::CellOrRowEnd};
    case kTab:
        return Special(scTab);
    case kLineBreak:
        return Special(scLineBreak);
    case kPageBreak:
        return Special(breaksAsLines ? scLineBreak : scPageBreak);
    case kParagraphMark:
        return {TDocCharAction::EndParagraph};
    case kColumnBreak:
        return Special(breaksAsLines ? scLineBreak : scColumnBreak);
    case kFieldBegin:
        return {TDocCharAction::FieldBegin};
    case kFieldSeparator:
        return {TDocCharAction::FieldSeparator};
    case kFieldEnd:
        return {TDocCharAction::FieldEnd};
    case kNonBreakingHyphen:
        return Special(scNonBreakingHyphen);
    case kOptionalHyphen:
        return Special(scOptionalHyphen);
    // 0x96 and 0x97 are the Windows-1252 dashes; as UTF-16 units they would be control characters,
    // so the real dashes U+2013 and U+2014 are appended.
    case kEnDash:
        return {TDocCharAction::Append, u'\u2013'};
    case kEmDash:
        return {TDocCharAction::Append, u'\u2014'};
    case kNonBreakingSpace:
        return Special(scNonBreakingSpace);
    default:
        break;
    }
    // Must stay after the switch: tab (9) and paragraph mark (13) are below 32 too and would be
    // dropped here.
    if (c < kFirstText)
        return {TDocCharAction::Drop};
    // A kind of 0 means an ordinary character, which is appended unchanged.
    if (const int kind = SpecialCharKind(c))
        return Special(static_cast<uint8_t>(kind));
    return {TDocCharAction::Append, c};
}
