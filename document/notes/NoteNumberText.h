#pragma once
// The number text an automatic note number (special character 16) shows: the mark text
// of the note's reference, whether the character stands in the reference (fkNoteReference) or
// in the note mark (fkNoteMark) that repeats it inside the note text.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TPar;

// The reference field of a note text (fkNote); kNoHandle when none refers to it.
ObjectHandle ReferenceOfNote(const TDoc &doc, ObjectHandle note);
// Empty when offset lies in no note reference, note mark or note text.
WideString NoteNumberTextAt(const TDoc &doc, const TPar &par, int32_t offset);
