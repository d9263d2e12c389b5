#pragma once
// The page and section dialogs' changes applied to the text their "Apply to" choice names:
// continuous section breaks are inserted where the choice starts or ends inside a section,
// and a page setup that changes the page turns the breaks around the target into new-page
// breaks, since a page setup cannot change within a page. One undo step.
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"
#include "document/TTextPos.h"

#include <cstdint>

enum TPageFormatPart : uint8_t
{
    pfPageSetup = 0,
    pfSectionFormat = 1,
    pfNoteSettings = 2,
};

// The note settings of the sections and the documents' note reference formats.
struct TNoteFormatChange
{
    TNoteSettings Footnotes{};
    TNoteSettings Endnotes{};
    TCharAttrs FootnoteMarks{};
    TCharAttrs EndnoteMarks{};
};

struct TPageFormatChange
{
    TApplyTo ApplyTo = atWholeDocument;
    const TTextRange *Range = nullptr; // wins over the choice when given
    uint8_t What = pfPageSetup;        // TPageFormatPart
    TPageSetup PageSetup{};            // unset fields keep the section's value
    TSectionFormat SectionFormat{};    // a requested block as FormatSections takes it
    TNoteFormatChange Notes{};
};

// Whether anything changed.
bool ApplyPageFormat(TDoc &doc, const TPageFormatChange &change);
