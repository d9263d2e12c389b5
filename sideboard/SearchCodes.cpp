/*
 * Lists the characters that may follow "^" in a search or replacement text, with the code each one
 * stands for.
 */
#include "sideboard/SearchCodes.h"

namespace {

// The order is part of the contract, as entry i takes its name from text 1389 + i: "p" has 1389
// and the last, "c", has 1411. Letter case matters: "l" is a line break, "L" any lower-case
// letter.
constexpr TSpecialCode kSpecialCodes[] = {
    {u'p', kInFind | kInReplace, scParagraphMark},
    {u'l', kInFind | kInReplace, scLineBreak},
    {u'n', kInFind | kInReplace, scColumnBreak},
    {u'm', kInFind | kInReplace, scPageBreak},
    {u'b', kInFind, scSectionBreak},
    {u't', kInFind | kInReplace, scTab},
    {u'g', kInFind, scObject},
    {u'f', kInFind, scFootnoteMark},
    {u'e', kInFind, scEndnoteMark},
    {u'w', kInFind, scWhiteSpace},
    {u's', kInFind | kInReplace, scNoBreakSpace},
    {u'~', kInFind | kInReplace, scNoBreakHyphen},
    {u'-', kInFind | kInReplace, scOptionalHyphen},
    {u'+', kInFind | kInReplace, 0x2014},
    {u'=', kInFind | kInReplace, 0x2013},
    {u'^', kInFind | kInReplace, u'^'},
    {u'?', kInFind, scAnyChar},
    {u'#', kInFind, scAnyDigit},
    {u'$', kInFind, scAnyLetter},
    {u'U', kInFind, scAnyUpper},
    {u'L', kInFind, scAnyLower},
    {u'&', kInReplace, scFoundText},
    {u'c', kInReplace, scClipboard},
};

} // namespace

std::span<const TSpecialCode> SpecialCodeTable()
{
    return kSpecialCodes;
}
