#pragma once
// Commands on the fields the selection touches: the table of contents (update, select,
// copy, deactivate, delete), the index (modify, update, select, copy, deactivate, delete),
// the field at the caret (its context menu group) and copying hyperlinks.
#include "app/core/CommandIds.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;
class EnabledRuleContext;

// With the selection kept aside: the fields are selected, copied, and the selection is
// put back.
void CopyFields(TDoc &doc, const std::vector<ObjectHandle> &fields);
// The fields leave the text keeping their shown text, which is then deleted, as one undo
// step; refused with kTextTheLastParagraphMarkOfA when that would take the last mark of a
// note.
void DeleteFields(TDoc &doc, const std::vector<ObjectHandle> &fields);

bool FieldListCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteFieldListCommand(TDoc &doc, TCommandId id);
bool IsFieldListCommandEnabled(TCommandId id, const EnabledRuleContext &c);
