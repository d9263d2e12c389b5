/*
 * Flips the class of the listed note fields; handles that yield no note text field are skipped.
 */
#include "editing/notes/TConvertNotesOperation.h"

#include "document/TDoc.h"

void TConvertNotesOperation::Apply()
{
    for (ObjectHandle handle : Notes) {
        TField *note = Doc->Field(handle);
        if (note && note->Kind == fkNote)
            note->Type = note->Type == kFootnoteClass ? kEndnoteClass : kFootnoteClass;
    }
}
