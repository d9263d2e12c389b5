#pragma once
// The program's note text source: a note reference field names the field that spans its
// note's text.
#include "layout/NoteTextSource.h"

class LinkedNoteTextSource : public NoteTextSource
{
public:
    bool NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range) override;
};
