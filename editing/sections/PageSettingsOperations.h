#pragma once
// Page settings of the sections a range touches (ocChangePageSettings) and making a document one
// page shorter by reducing its font sizes (ocShrinkPageCount).
#include "document/TOperationCode.h"
#include "document/TPageSetup.h"
#include "document/TTextPos.h"

class TDoc;

// setup with the given fields of change (unset ones: 0x80000000, 0x80), sizes and
// margins kept in range.
TPageSetup MergePageSetup(TPageSetup setup, const TPageSetup &change);
// change: unset fields (0x80000000, 0x80) keep the section's value.
void ChangePageSettings(TDoc &doc, const TPageSetup &change, const TTextRange &range);

struct TChangePageSettingsRequest
{
    static constexpr TOperationCode kCode = ocChangePageSettings;
    TPageSetup Change{}; // unset fields keep the section's value
    TTextRange Range{};
};
// True when the document lost a page; otherwise it is left as it was.
bool ShrinkPageCount(TDoc &doc);
