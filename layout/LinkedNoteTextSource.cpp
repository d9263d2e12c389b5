#include "layout/LinkedNoteTextSource.h"

#include "document/DocumentFields.h"
#include "document/TDoc.h"
#include "document/TField.h"

bool LinkedNoteTextSource::NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range)
{
    const TField *field = doc.Field(reference);
    return field && field->Note != kNoHandle && GetFieldRange(doc, field->Note, range);
}
