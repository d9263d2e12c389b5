#pragma once
// Notes in the selection: which notes a selection or the caret touches, and the questions
// the note commands and their enabled states ask about them.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

// Whether the range starts in the note stories and its ends lie in different notes.
bool RangeSpansNotes(TDoc &doc, const TTextRange &range);
// Whether the caret (without a selection) or the start of any range lies in a note story.
bool IsNotesSelection(const TDoc &doc);
// The note text fields (fkNote) of the story (1 footnotes, 2 endnotes) in text order.
std::vector<ObjectHandle> CollectNotes(TDoc &doc, uint8_t story);
// The note text fields the selection touches, in text order: notes whose reference a
// range holds, notes whose text a range or the caret lies in, and the note whose
// reference stands at the caret.
std::vector<ObjectHandle> SelectedNotes(TDoc &doc);
// The note text field that a reference (fkNoteReference) or note text (fkNote) belongs to.
ObjectHandle NoteOfField(const TDoc &doc, ObjectHandle field);
