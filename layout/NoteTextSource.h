#pragma once
// Where the text of a footnote or endnote is. The program installs LinkedNoteTextSource.
// Optional: the null object finds no note's text (NoteTextRange is false), so pagination
// places no note text.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"

class TDoc;

class NoteTextSource
{
public:
    virtual ~NoteTextSource() = default;
    // The paragraphs of the note that reference (a note-reference field) calls.
    virtual bool NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range) = 0;
};

ServiceSlot<NoteTextSource> &NoteTextSourceSlot();
NoteTextSource &GetNoteTextSource();
