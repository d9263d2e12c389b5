#include "layout/NoteTextSource.h"

#include "document/DocumentFields.h"
#include "document/ServiceSlot.h"
#include "document/TDoc.h"
#include "document/TField.h"

namespace {

// A note reference field names the field that spans its note's text.
class LinkedNoteTextSource : public NoteTextSource
{
public:
    bool NoteTextRange(TDoc &doc, ObjectHandle reference, TTextRange &range) override
    {
        const TField *field = doc.Field(reference);
        return field && field->Note != NoHandle && GetFieldRange(doc, field->Note, range);
    }
};

LinkedNoteTextSource linked;
ServiceSlot<NoteTextSource> source("note text source");

} // namespace

void SetNoteTextSource(NoteTextSource *installed)
{
    source.Install(installed);
}

NoteTextSource *GetNoteTextSource()
{
    return source.Installed() ? &source.Get() : &linked;
}
