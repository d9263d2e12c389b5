#pragma once
// Inserting a field of a type (ocInsertFieldOfKind) and updating the results of fields
// (ocUpdateFields): the field's new result is computed, compared with its shown text and written
// back (in place when only letters and digits of the same length change). Page fields of a header
// or footer are evaluated while it is laid out for a page, without undo records, and the background
// refresh lays headers and footers out again after a pause.
#include "document/TTextPos.h"
#include "document/fields/FieldTextSnapshot.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/TCompoundFragment.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
struct FieldEvaluationContext;

// The types an update recomputes, those whose result depends on the pages, and those
// that need the document's word count.
TFieldTypeSet UpdatableFieldTypes();
TFieldTypeSet PageDependentFieldTypes();

// ocInsertFieldOfKind: types the placeholder ("a" for a word count, "?" else) and puts a new field
// of the type round it; the code text is the type's keyword and the switches. Returns the field.
ObjectHandle InsertFieldOfKind(TDoc &doc, uint8_t type, const WideString &switches);
// ocUpdateFields over the ranges of the fragment, or over range when there is none.
void UpdateFields(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                  const TFieldTypeSet &types);
// Takes the field out and, inside its range, every page-reference and hyperlink field;
// their text stays (the removal of a table of contents).
void RemoveFieldAndKeepText(TDoc &doc, ObjectHandle field);
// With fields in the document: paginate, update the updatable types, paginate again.
void UpdateFieldsOfKinds(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range);
// The fields of a header or footer range evaluated for the page (index) it is laid out
// for, without undo records; range's end moves to its paragraph's end.
void UpdatePageFields(TDoc &doc, int32_t page, TTextRange &range);
// The texts of the page-dependent fields in the header or footer edited in place, and
// those texts written back without undo records.
FieldTextSnapshot SnapshotFieldTexts(TDoc &doc);
void RestoreFieldTexts(TDoc &doc, const FieldTextSnapshot &texts);
// The background refresh of header and footer fields; idleMs is the time since the
// user's last action (a forced refresh ignores it).
void RefreshHeaderFooterFields(TDoc &doc, bool force, int64_t idleMs);

// Registers the handlers of TInsertFieldOfKindRequest and TUpdateFieldsRequest.
void RegisterFieldUpdateOperations();
