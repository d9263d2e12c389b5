#pragma once
// Undoable changes of section-level settings (ocFormatSections and ocSetNoteSeparator and the
// routines other operations compose): property blocks, header and footer slots, note settings and
// the document's note separators.
#include "document/TOperationCode.h"
#include "document/TSectionFormat.h"
#include "document/TTextPos.h"
#include "document/undo/SectionUndoRecords.h"

#include <cstdint>

class TDoc;

// In a requested block: the equal-widths value that keeps equal columns only where a
// section has at least two of them.
constexpr int32_t kEqualWhereSeveral = -1;
// Marks a requested block whose sections keep their break kinds (-1 in its first word).
void SetKeepBreakKind(TSectionFormat &format);
bool KeepsBreakKind(const TSectionFormat &format);

void FormatSections(TDoc &doc, const TTextRange &range, const TSectionFormat &requested);
void ChangeSectionHeaders(TDoc &doc, ObjectHandle section, const THeaderFooterSlots &slots);
void FormatNotes(TDoc &doc, const TTextRange &range, const TNoteSettings &footnotes,
                 const TNoteSettings &endnotes, const TCharAttrs &footnoteMarks,
                 const TCharAttrs &endnoteMarks);
void SetNoteSeparator(TDoc &doc, uint8_t switches);

struct TFormatSectionsRequest
{
    static constexpr TOperationCode kCode = ocFormatSections;
    TTextRange Range{};
    TSectionFormat Requested{};
};

struct TSetNoteSeparatorRequest
{
    static constexpr TOperationCode kCode = ocSetNoteSeparator;
    uint8_t Switches = 0;
};
