/*
 * Edits the properties of the selected fields in one dialog and applies the result as one
 * operation. FieldsToModify narrows the selection to fields of one type, FieldCodeSwitches cuts
 * each field's code down to what follows its name, and the dialog works on those texts. The fields
 * and the texts are matched by position throughout.
 */
#include "app/ModifyFieldsCommand.h"

#include "dialogs/FieldCodeBuilder.h"
#include "dialogs/TFieldForm.h"
#include "document/DocumentFields.h"
#include "document/EditStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TField.h"
#include "document/TFieldRegistry.h"
#include "editing/SectionOperations.h"
#include "editing/SelectedFields.h"

#include <algorithm>

namespace {

bool DialogKnowsType(uint8_t type)
{
    const auto &rows = FieldKindRows();
    return std::any_of(rows.begin(), rows.end(),
                       [type](const FieldKindRow &row) { return row.Kind == type; });
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

// Skips leading blanks, the first word and the blanks after it, then returns the rest unchanged.
// From "  PAGE \* roman" it returns "\* roman"; a code of one word gives an empty text. Only
// spaces and tabs count as blanks.
WideString FieldCodeSwitches(std::u16string_view code)
{
    size_t at = 0;
    while (at < code.size() && IsBlank(code[at]))
        ++at;
    while (at < code.size() && !IsBlank(code[at]))
        ++at;
    while (at < code.size() && IsBlank(code[at]))
        ++at;
    return WideString(code.substr(at));
}

// The first selected field sets the type, and fields of other types are dropped. If that first
// field is missing or its type is unknown to the dialog, the result is empty even when later
// fields would qualify.
std::vector<ObjectHandle> FieldsToModify(TDoc &doc)
{
    std::vector<ObjectHandle> fields = SelectedFieldsOfType(doc, kAnyFieldType);
    if (fields.empty() || !doc.Field(fields.front()) ||
        !DialogKnowsType(doc.Field(fields.front())->Type))
        return {};
    const uint8_t type = doc.Field(fields.front())->Type;
    std::erase_if(fields,
                  [&](ObjectHandle f) { return !doc.Field(f) || doc.Field(f)->Type != type; });
    return fields;
}

bool ModifyFieldsCommandCarried(TCommandId id)
{
    return id == kCmdModifyFieldProperties;
}

bool ExecuteModifyFieldsCommand(TDoc &doc, TCommandId id)
{
    if (!ModifyFieldsCommandCarried(id))
        return false;
    std::vector<ObjectHandle> fields = FieldsToModify(doc);
    // True means the command was handled, not that something changed; a cancelled dialog below
    // returns true as well.
    if (fields.empty())
        return true;
    uint8_t type = doc.Field(fields.front())->Type;
    std::vector<WideString> codes;
    for (ObjectHandle field : fields)
        codes.push_back(FieldCodeSwitches(doc.Field(field)->CodeText));
    // The operation needs one text for each field, so a list of another length is not applied.
    if (!ShowFieldDialog(doc, type, codes) || codes.size() != fields.size())
        return true;
    PerformWith3Args(doc, ocUpdateSelectedFields, &fields, &type, &codes);
    return true;
}
