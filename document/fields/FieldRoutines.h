#pragma once
// The field routines the document runs from outside the object: updating fields and
// finding them in the text. Callers: the document's view and sections, the post-edit
// update and the document dispatcher. Required; the editing layer installs it.
#include "document/ParagraphOwner.h"
#include "document/TTextPos.h"
#include "document/fields/FieldTextSnapshot.h"
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"

class TDoc;

class FieldRoutines
{
public:
    virtual ~FieldRoutines() = default;

    virtual void UpdateMainTextFields(TDoc &doc) = 0;
    virtual void UpdateFieldsBeforeOutput(TDoc &doc) = 0;
    // The fields of a header or footer range evaluated for the page (index) it is laid
    // out for, without undo records; range's end moves to its paragraph's end.
    virtual void UpdatePageFields(TDoc &doc, int32_t page, TTextRange &range) = 0;
    // The range runs from the begin code to the end code; false when the field is not in
    // the text.
    virtual bool GetFieldRange(const TDoc &doc, ObjectHandle field, TTextRange &range) = 0;
    // The innermost field of the kind enclosing pos; kNoHandle when none does.
    virtual ObjectHandle FindFieldAt(const TDoc &doc, const TTextPos &pos, TFieldKind kind) = 0;
    // The page-dependent fields' texts in the header or footer edited in place.
    virtual FieldTextSnapshot SnapshotFieldTexts(TDoc &) { return {}; }
    // Writes the texts back into their fields, recording nothing.
    virtual void RestoreFieldTexts(TDoc &, const FieldTextSnapshot &) {}
};

ServiceSlot<FieldRoutines> &FieldRoutinesSlot();
FieldRoutines &GetFieldRoutines();
