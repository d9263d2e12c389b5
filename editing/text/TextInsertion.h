#pragma once
// Every insertion of text ends in InsertFragment, which records one text insert
// record in the open operation and keeps fields, notes and the caret
// consistent. InsertFormattedFragment turns plain UTF-16 input into fragment
// text first: paragraph ends, special characters and section breaks become
// codes, the text is wrapped in the insertion format, and characters the font
// lacks get a font that has them.
#include "document/TTextPos.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <string_view>

class TDoc;

// Insertion flags.
enum : int32_t
{
    ifRestoreCodesGiven = 0x1,  // the text ends with the codes restoring the format after it
    ifSelectInserted = 0x2,     // the update selects the inserted text
    ifNoRestoreSelection = 0x4, // undo does not restore the selection
    ifAdjustSpaces = 0x40,      // spaces at both ends are adjusted
    ifKeepBreaksInTables = 0x4000,
    ifNoFontChecks = 0x10000,
};

// text: fragment text (paragraph ends are a paragraph-mark or section-break
// code and U+001D, optionally U+001E and the TParAttrs); parEnds: the number of
// those ends. Returns the caret after the insertion.
TTextPos InsertFragment(TDoc &doc, const TMemory &text, const TTextPos &pos, int32_t parEnds,
                        uint8_t story, int32_t flags);
// Whole paragraphs with their own codes after the story's last paragraph; they split
// no field, so no field fix-up runs. Note texts then move to their place.
void InsertWholeParagraphs(TDoc &doc, const TMemory &text, int32_t parEnds, uint8_t story);
// text: UTF-16 without codes; CR, LF, CR LF and LF CR end paragraphs; U+000C
// U+0000 and a break-kind byte is a section break. Flags go on to
// InsertFragment with bit 1.
void InsertFormattedFragment(TDoc &doc, const TMemory &text, const TTextPos &pos, int32_t flags);
// A paragraph break at pos, typed in the format of the text there.
void BreakParagraphAt(TDoc &doc, const TTextPos &pos, int32_t flags = 0);
// Appends the input form of a section break of kind (TSectionBreakKind) that
// InsertFormattedFragment and typing read.
void AppendSectionBreak(TMemory &text, uint8_t kind);
// The same for callers holding a string.
void InsertPlainText(TDoc &doc, std::u16string_view text, const TTextPos &pos, int32_t flags);
