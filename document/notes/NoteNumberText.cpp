/*
 * Finds the text an automatic note number shows by going from the character to its note and from
 * the note to the reference, whose MarkText holds the number. NoteNumberTextAt walks the
 * paragraph's codes to learn which field encloses the offset, and ReferenceOfNote turns a note
 * text into its reference. Both only read the document.
 */
#include "document/notes/NoteNumberText.h"

#include "document/ParCodeWalk.h"
#include "document/TDoc.h"

#include <vector>

ObjectHandle ReferenceOfNote(const TDoc &doc, ObjectHandle note)
{
    const TField *text = doc.Field(note);
    if (!text || text->Kind != fkNote)
        return kNoHandle;
    const TField *linked = doc.Field(text->Note);
    if (linked && linked->Kind == fkNoteReference && linked->Note == note)
        return text->Note;
    // Notes read from files may link one way only.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (field && field->Kind == fkNoteReference && field->Note == note)
            return h;
    }
    return kNoHandle;
}

WideString NoteNumberTextAt(const TDoc &doc, const TPar &par, int32_t offset)
{
    std::vector<ObjectHandle> open;
    ObjectHandle note = kNoHandle;
    WalkPositionlessCodes(par.Text(), [&](const ParTextItem &item, int32_t at) {
        // Codes beyond the offset are ignored but one standing exactly at it counts, so the state
        // left after the walk is the nesting at the offset.
        if (at > offset || !IsFieldCode(item.Code))
            return;
        const auto handle = static_cast<ObjectHandle>(item.Value);
        const TField *field = doc.Field(handle);
        if (!field)
            return;
        if (field->Kind == fkNote)
            note = item.Code == icFieldBegin ? handle : kNoHandle;
        if (field->Kind != fkNoteReference && field->Kind != fkNoteMark)
            return;
        if (item.Code == icFieldBegin)
            open.push_back(handle);
        else if (!open.empty() && open.back() == handle)
            open.pop_back();
    });
    // A number in a note's text outside a mark field (as files give it) is the note's own
    // number, like one inside its mark.
    if (open.empty() && note == kNoHandle)
        return {};
    const TField *field = open.empty() ? nullptr : doc.Field(open.back());
    // Only a reference carries its own number text; a mark or plain note text has to go through
    // the enclosing note.
    if (!field || field->Kind == fkNoteMark)
        field = doc.Field(ReferenceOfNote(doc, note));
    return field ? field->MarkText : WideString{};
}
