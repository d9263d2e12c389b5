#pragma once
// Inserting and removing fields as undoable changes: ocInsertField puts the codes of a new field
// at the caret, ocRemoveFields takes the codes of a list of fields out of the text while their
// shown text stays.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

// The codes of the field, one of the document's not yet in its text, put at the caret.
struct TInsertFieldRequest
{
    static constexpr TOperationCode kCode = ocInsertField;
    ObjectHandle Field = kNoHandle;
};

// The listed fields' codes taken out of the text, last first; their shown text stays.
struct TRemoveFieldsRequest
{
    static constexpr TOperationCode kCode = ocRemoveFields;
    std::vector<ObjectHandle> Fields{};
};

// ocInsertField: field belongs to the document but is not in its text; both its codes go to
// the caret, an empty field there. A field already in the text is left alone.
void InsertField(TDoc &doc, ObjectHandle field);
// Puts the codes of a field not yet in the text around range, after the field codes
// already standing at both ends; an enclosing field's begin goes before those at the start.
void PutFieldAround(TDoc &doc, ObjectHandle field, const TTextRange &range, bool enclosing = false);
// Takes both codes of the field out of the text as one record; nothing when the field is
// not in the text.
void RemoveField(TDoc &doc, ObjectHandle field);
// The fields of the list, last first.
void RemoveFields(TDoc &doc, const std::vector<ObjectHandle> &fields);
