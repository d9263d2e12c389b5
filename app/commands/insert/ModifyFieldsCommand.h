#pragma once
// Modify Properties of the field menu (4930): the Field dialog on the fields at the caret
// (or in the selection) of the first one's type; on OK each takes its new switches and is
// updated, as one undoable step.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

class TDoc;

bool ModifyFieldsCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteModifyFieldsCommand(TDoc &doc, TCommandId id);
// A field code without its keyword: the switches the Field dialog reads and builds.
WideString FieldCodeSwitches(std::u16string_view code);
