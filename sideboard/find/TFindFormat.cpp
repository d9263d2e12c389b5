/*
 * Clears, tests and compares a search format as one value; it is empty only when character
 * attributes, paragraph attributes and style name are all unset.
 */
#include "sideboard/find/TFindFormat.h"

void TFindFormat::Clear()
{
    ClearCharAttrs(Chars);
    ClearParAttrs(Pars);
    StyleName.clear();
}

bool TFindFormat::IsEmpty() const
{
    return IsCharAttrsEmpty(Chars) && IsParAttrsEmpty(Pars) && StyleName.empty();
}

bool TFindFormat::HasParagraphPart() const
{
    return !IsParAttrsEmpty(Pars) || !StyleName.empty();
}

bool TFindFormat::operator==(const TFindFormat &other) const
{
    return CharAttrsEqual(Chars, other.Chars) && ParAttrsEqual(Pars, other.Pars) &&
           StyleName == other.StyleName;
}
