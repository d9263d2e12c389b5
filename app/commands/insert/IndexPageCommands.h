#pragma once
// The commands of the Index page: edit (5305), delete (5310) and go to (5320) the entries
// highlighted on the page. Sorting the entries and the commands on an index in the text
// are the index and field-list commands'.
#include "app/core/CommandIds.h"
#include "foundation/HandleTable.h"

#include <vector>

class EnabledRuleContext;
class TDoc;
class TIndexPanel;

// The General/Flags bit of alphabetically sorted index entries.
constexpr int32_t kSortIndexEntriesAlphabetically = 0x40000;

bool IndexPageCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteIndexPageCommand(TDoc &doc, TCommandId id);
bool IsIndexPageCommandEnabled(TCommandId id, const EnabledRuleContext &c);

// The Index page, null before its first show.
TIndexPanel *IndexPage();
// The index fields in the selection, else the one at the caret.
std::vector<ObjectHandle> SelectedIndexFields(TDoc &doc);
// Removes the fields of the page's selected entries as one step; the first entry left after
// them (or before them at the end) becomes the page's current entry.
void DeleteIndexPageEntries(TDoc &doc, TIndexPanel &page);
