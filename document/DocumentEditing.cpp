#include "document/DocumentEditing.h"

namespace {

ServiceSlot<EditingViewStates> viewStatesSlot =
    ServiceSlot<EditingViewStates>::Required("editing view states");
ServiceSlot<FieldRoutines> fieldsSlot = ServiceSlot<FieldRoutines>::Required("field routines");
ServiceSlot<NoteMarks> notesSlot = ServiceSlot<NoteMarks>::Required("note marks");
ServiceSlot<ShapeRoutines> shapesSlot = ServiceSlot<ShapeRoutines>::Required("shape routines");
ServiceSlot<ParagraphGroups> groupsSlot =
    ServiceSlot<ParagraphGroups>::Required("paragraph groups");

} // namespace

ServiceSlot<EditingViewStates> &EditingViewStatesSlot()
{
    return viewStatesSlot;
}

EditingViewStates &GetEditingViewStates()
{
    return viewStatesSlot.Get();
}

ServiceSlot<FieldRoutines> &FieldRoutinesSlot()
{
    return fieldsSlot;
}

FieldRoutines &GetFieldRoutines()
{
    return fieldsSlot.Get();
}

ServiceSlot<NoteMarks> &NoteMarksSlot()
{
    return notesSlot;
}

NoteMarks &GetNoteMarks()
{
    return notesSlot.Get();
}

ServiceSlot<ShapeRoutines> &ShapeRoutinesSlot()
{
    return shapesSlot;
}

ShapeRoutines &GetShapeRoutines()
{
    return shapesSlot.Get();
}

ServiceSlot<ParagraphGroups> &ParagraphGroupsSlot()
{
    return groupsSlot;
}

ParagraphGroups &GetParagraphGroups()
{
    return groupsSlot.Get();
}

ScopedDocumentEditing::ScopedDocumentEditing(DocumentEditing &editing)
    : viewStates_(EditingViewStatesSlot(), editing), fields_(FieldRoutinesSlot(), editing),
      notes_(NoteMarksSlot(), editing), shapes_(ShapeRoutinesSlot(), editing),
      groups_(ParagraphGroupsSlot(), editing)
{
}
