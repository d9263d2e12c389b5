/*
 * Supplies the fixed table that maps the character after "^" to a search code and to the fields
 * where it may be written. The table lives for the whole run, so the returned span stays valid.
 */
#include "sideboard/find/SearchCodes.h"

namespace {

// Case matters: "^l" is a line break but "^L" any lower-case letter. Codes that match a class of
// characters are for finding only, while "^&" and "^c" are for replacing only. "^+", "^=" and "^^"
// stand for ordinary characters and carry their own character values.
constexpr TSpecialCode kSpecialCodes[] = {
    {u'p', kInFind | kInReplace, skParagraphMark},
    {u'l', kInFind | kInReplace, skLineBreak},
    {u'n', kInFind | kInReplace, skColumnBreak},
    {u'm', kInFind | kInReplace, skPageBreak},
    {u'b', kInFind, skSectionBreak},
    {u't', kInFind | kInReplace, skTab},
    {u'g', kInFind, skObject},
    {u'f', kInFind, skFootnoteMark},
    {u'e', kInFind, skEndnoteMark},
    {u'w', kInFind, skWhiteSpace},
    {u's', kInFind | kInReplace, skNoBreakSpace},
    {u'~', kInFind | kInReplace, skNoBreakHyphen},
    {u'-', kInFind | kInReplace, skOptionalHyphen},
    {u'+', kInFind | kInReplace, 0x2014},
    {u'=', kInFind | kInReplace, 0x2013},
    {u'^', kInFind | kInReplace, u'^'},
    {u'?', kInFind, skAnyChar},
    {u'#', kInFind, skAnyDigit},
    {u'$', kInFind, skAnyLetter},
    {u'U', kInFind, skAnyUpper},
    {u'L', kInFind, skAnyLower},
    {u'&', kInReplace, skFoundText},
    {u'c', kInReplace, skClipboard},
};

} // namespace

std::span<const TSpecialCode> SpecialCodeTable()
{
    return kSpecialCodes;
}
