/*
 * Finds a note's text in two steps, from the reference field to its Note handle to that field's
 * range.
 */
#include "layout/LinkedNoteTextSource.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"

bool LinkedNoteTextSource::NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range)
{
    const TField *field = doc.Field(reference);
    return field && field->Note != kNoHandle && GetFieldRange(doc, field->Note, range);
}
