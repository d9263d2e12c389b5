#pragma once
// Footnotes and endnotes: inserting a note (ocInsertNote) and moving notes between the
// footnote and endnote stories (ocConvertNotes). A note is a reference mark in the text, a note
// text around the note's paragraphs in its story and, inside it, a note mark repeating
// the reference. A custom mark is literal text, in a symbol font through a SYMBOL field.
#include "document/TOperationCode.h"
#include "document/fields/FieldNames.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;
class TMemory;

// The record of the footnote and endnote dialog, as far as inserting reads it.
struct TInsertNote_Options
{
    WideString CustomMark;   // empty: numbered automatically
    WideString MarkFontName; // empty: the text's own font
    uint8_t Story = 1;       // 1 footnote, 2 endnote
};

struct TInsertNoteRequest
{
    static constexpr TOperationCode kCode = ocInsertNote;
    TInsertNote_Options Options{};
};

// Footnotes become endnotes and endnotes footnotes.
struct TConvertNotesRequest
{
    static constexpr TOperationCode kCode = ocConvertNotes;
    std::vector<ObjectHandle> Notes{};
};

void InsertNote(TDoc &doc, const TInsertNote_Options &options);
// notes: note text fields (fkNote).
void ConvertNotes(TDoc &doc, const std::vector<ObjectHandle> &notes);
// The built-in style's index, imported from the program's styles first when the document
// lacks it; -1 when neither has it.
int32_t EnsureBuiltInStyle(TDoc &doc, int32_t id);
// The text of a mark: the automatic number, or the custom mark, in a SYMBOL field that
// switches to the named font and back to restoreFont when a font is named.
void AppendNoteMark(TDoc &doc, TMemory &text, const TInsertNote_Options &options,
                    int32_t restoreFont);

void RegisterNoteOperations();
