/*
 * Narrows the selected fields to a group that can be edited together: the first field decides the
 * type, and fields of other types are dropped. An empty result means the dialog has nothing to
 * edit.
 */
#include "dialogs/insert/FieldsToModify.h"

#include "dialogs/insert/FieldCodeBuilder.h"
#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "editing/fields/SelectedFields.h"

#include <algorithm>

namespace {

bool DialogKnowsType(uint8_t type)
{
    const auto &rows = FieldKindRows();
    return std::any_of(rows.begin(), rows.end(),
                       [type](const FieldKindRow &row) { return row.Kind == type; });
}

} // namespace

std::vector<ObjectHandle> FieldsToModify(TDoc &doc)
{
    std::vector<ObjectHandle> fields = SelectedFieldsOfType(doc, kAnyFieldType);
    // The tests run in this order so that front() is not called on an empty list and Type is not
    // read through a null field.
    if (fields.empty() || !doc.Field(fields.front()) ||
        !DialogKnowsType(doc.Field(fields.front())->Type))
        return {};
    const uint8_t type = doc.Field(fields.front())->Type;
    std::erase_if(fields,
                  [&](ObjectHandle f) { return !doc.Field(f) || doc.Field(f)->Type != type; });
    return fields;
}
