/*
 * Builds and copies single styles and classifies them by built-in id and list reference.
 */
#include "document/styles/TStyle.h"

#include "document/styles/TStyleList.h"

TStyle::TStyle(TStyleList *list) : Owner(list), Next(list ? list->Count() : 0)
{
    ClearCharAttrs(CharAttrs);
    ClearParAttrs(ParAttrs);
    // Set after the clear: a new style states that it has no list, rather than leaving the field
    // unset.
    ParAttrs.List = 0;
}

TStyle::TStyle(TStyleList *list, const TStyle &source) : TStyle(list)
{
    Assign(source);
}

void TStyle::Assign(const TStyle &source)
{
    BuiltInId = source.BuiltInId;
    Base = source.Base;
    Next = source.Next;
    Name = source.Name;
    DisplayName = source.DisplayName;
    HotKey = source.HotKey;
    CharAttrs = source.CharAttrs;
    // This also copies the source's own index, which stays until AddStyle stores the new one.
    ParAttrs = source.ParAttrs;
}

bool TStyle::IsHeading() const
{
    return BuiltInId >= bsHeading1 && BuiltInId < bsHeading1 + 9;
}

bool TStyle::HasList() const
{
    return ParAttrs.List != 0 && ParAttrs.List != kUnsetParAttr;
}

bool TStyle::HasLowerCaseRtfName() const
{
    return BuiltInId >= bsHeading1 && BuiltInId <= bsToaHeading && BuiltInId != bsNormalIndent &&
           BuiltInId != bsMacroText;
}
