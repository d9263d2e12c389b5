/*
 * Fills a section's layout and numbering settings with defaults or copies them from another
 * section; a setting added to one of the two lists normally belongs in the other too.
 */
#include "document/TSection.h"

TSection::TSection(TDoc *owner) : Owner(owner) {}

void TSection::SetDefaults()
{
    SetDefaultSectionFormat(Format);
    SetDefaultPageSetup(PageSetup);
    PageNumberFormat = nfDecimal;
    PageNumberStart = -1;
    Footnotes = {npBottomOfPage, nfDecimal, 1, 0};
    Endnotes = {npEndOfDocument, nfLowerRoman, 1, 0};
}

void TSection::AssignFormat(const TSection &other)
{
    Format = other.Format;
    PageSetup = other.PageSetup;
    PageNumberFormat = other.PageNumberFormat;
    PageNumberStart = other.PageNumberStart;
    Footnotes = other.Footnotes;
    Endnotes = other.Endnotes;
}
