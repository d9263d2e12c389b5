/*
 * Keeps one service slot for each of the five roles that make up DocumentEditing. For each role,
 * one function hands out the slot itself, which is what an installer needs, and another returns
 * the role's object through Get(). The slots sit in an unnamed namespace, so other files reach
 * them only through these functions.
 */
#include "document/DocumentEditing.h"

#include "platform/ServiceSlotListing.h"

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
QM_LIST_SLOT(EditingViewStatesSlot)

EditingViewStates &GetEditingViewStates()
{
    return viewStatesSlot.Get();
}

ServiceSlot<FieldRoutines> &FieldRoutinesSlot()
{
    return fieldsSlot;
}
QM_LIST_SLOT(FieldRoutinesSlot)

FieldRoutines &GetFieldRoutines()
{
    return fieldsSlot.Get();
}

ServiceSlot<NoteMarks> &NoteMarksSlot()
{
    return notesSlot;
}
QM_LIST_SLOT(NoteMarksSlot)

NoteMarks &GetNoteMarks()
{
    return notesSlot.Get();
}

ServiceSlot<ShapeRoutines> &ShapeRoutinesSlot()
{
    return shapesSlot;
}
QM_LIST_SLOT(ShapeRoutinesSlot)

ShapeRoutines &GetShapeRoutines()
{
    return shapesSlot.Get();
}

ServiceSlot<ParagraphGroups> &ParagraphGroupsSlot()
{
    return groupsSlot;
}
QM_LIST_SLOT(ParagraphGroupsSlot)

ParagraphGroups &GetParagraphGroups()
{
    return groupsSlot.Get();
}

// Passes the same object to five slots, each for a different role. The members are built in the
// order the class declares them and destroyed in reverse; a new role needs a member here as well
// as a slot.
ScopedDocumentEditing::ScopedDocumentEditing(DocumentEditing &editing)
    : viewStates_(EditingViewStatesSlot(), editing), fields_(FieldRoutinesSlot(), editing),
      notes_(NoteMarksSlot(), editing), shapes_(ShapeRoutinesSlot(), editing),
      groups_(ParagraphGroupsSlot(), editing)
{
}
