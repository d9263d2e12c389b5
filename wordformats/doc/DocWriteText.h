#pragma once
// The DOC writer's text: the saved range as one piece of 8-bit or UTF-16 text from FC
// 1536 on, its character and paragraph runs, the section list, and the piece table.
#include "document/TTextPos.h"
#include "wordformats/doc/DocWriteState.h"

struct TDocObjectChar;

// 8-bit when every character of the document, field codes included, has a byte in
// Windows-1252 (field codes: at most U+00FF); UTF-16 otherwise.
bool DocChooseUnicode(const TDoc &doc);

// Writes the main text of the saved range, the note and header stories and everything
// collected while writing them: the FKP pages and their tables, the sections. The story
// lengths go into the FIB.
void DocWriteText(TDocWriter &writer);
// The piece table: one piece over all the text.
void DocWriteClx(TDocWriter &writer);

// One run of paragraphs of one style: the formats its runs are measured against, and the
// character run being collected.
struct TStyleGroup
{
    int32_t style = 0;
    TCharAttrs baseChars{};
    TParAttrs basePar{};
    TCharAttrs current{};
    uint32_t runStart = 0;
};

// The CHPX of a run with these attributes: what differs from the group's style.
std::string DocRunChpx(const TDocWriter &writer, const TStyleGroup &group, TCharAttrs attrs);
// Ends the pending character run at the text end.
void DocFlushCharRun(TDocWriter &writer, TStyleGroup &group);
// Writes one character as a run of its own with that CHPX.
void DocWriteCharRun(TDocWriter &writer, TStyleGroup &group, char16_t unit,
                     const std::string &chpx);
// Writes a character that stands for an object as a run of its own with the object's SPRMs.
void DocWriteObjectChar(TDocWriter &writer, TStyleGroup &group, const TDocObjectChar &object);
void DocWriteUnits(TDocWriter &writer, const char16_t *units, size_t n);
void DocWriteUnit(TDocWriter &writer, char16_t unit);
// Writes the range's paragraphs; the number of CPs written.
int32_t DocWriteTextRange(TDocWriter &writer, const TTextRange &range);
// A paragraph mark of its own after everything written, with the paragraph's formats.
void DocWriteExtraParagraphMark(TDocWriter &writer, int32_t index);
