#pragma once
// Where the text of a footnote or endnote is. By default the reference field's link to
// its note-text field answers; tests may install their own.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

class TDoc;

class NoteTextSource
{
public:
    virtual ~NoteTextSource() = default;
    // The paragraphs of the note that reference (a note-reference field) calls.
    virtual bool NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range) = 0;
};

// nullptr puts the default back.
void SetNoteTextSource(NoteTextSource *source);
NoteTextSource *GetNoteTextSource();
