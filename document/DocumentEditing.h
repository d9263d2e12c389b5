#pragma once
// What the document object asks of the editing operations and of the field, note, shape
// and sentence routines that work on a document from outside the object, as one object
// for the editing layer's answers. Callers use the single roles.
#include "document/ParagraphGroups.h"
#include "document/fields/FieldRoutines.h"
#include "document/notes/NoteMarks.h"
#include "document/shapes/ShapeRoutines.h"
#include "document/view/EditingViewStates.h"

class DocumentEditing : public EditingViewStates,
                        public FieldRoutines,
                        public NoteMarks,
                        public ShapeRoutines,
                        public ParagraphGroups
{
};

// Installs one object in the slot of every role for its own lifetime.
class ScopedDocumentEditing
{
public:
    explicit ScopedDocumentEditing(DocumentEditing &editing);

private:
    ScopedService<EditingViewStates> viewStates_;
    ScopedService<FieldRoutines> fields_;
    ScopedService<NoteMarks> notes_;
    ScopedService<ShapeRoutines> shapes_;
    ScopedService<ParagraphGroups> groups_;
};
