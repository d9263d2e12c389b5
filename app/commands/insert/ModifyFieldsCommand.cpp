/*
 * Lets the user change the switches of several fields of one type in a single dialog. The fields'
 * codes are stripped of their keyword, edited in the dialog and sent back in one request, matched
 * to the fields by position.
 */
#include "app/commands/insert/ModifyFieldsCommand.h"

#include "dialogs/insert/FieldsToModify.h"
#include "dialogs/insert/TFieldForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "editing/sections/SectionOperations.h"

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

// Skips leading blanks, the keyword and the blanks after it: " TOC \o" gives "\o". A code of only
// a keyword gives an empty text, since each loop stops at the end.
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

bool ModifyFieldsCommandCarried(TCommandId id)
{
    return id == kCmdModifyFieldProperties;
}

bool ExecuteModifyFieldsCommand(TDoc &doc, TCommandId id)
{
    if (!ModifyFieldsCommandCarried(id))
        return false;
    std::vector<ObjectHandle> fields = FieldsToModify(doc);
    if (fields.empty())
        return true;
    // The first field's type stands for all of them, and the dialog may change it.
    uint8_t type = doc.Field(fields.front())->Type;
    std::vector<WideString> codes;
    for (ObjectHandle field : fields)
        codes.push_back(FieldCodeSwitches(doc.Field(field)->CodeText));
    // Codes and fields are paired by index, so a result of another length is dropped.
    if (!ShowFieldDialog(doc, type, codes) || codes.size() != fields.size())
        return true;
    Perform(doc, TUpdateSelectedFieldsRequest{fields, type, codes});
    return true;
}
