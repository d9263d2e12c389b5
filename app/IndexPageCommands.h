#pragma once
// The commands of the Index page and of an index in the text: edit (5305), delete (5310)
// and go to (5320) the entries highlighted on the page, sort them alphabetically or by
// location (5315, 5316), and modify, update, select, copy, deactivate or delete the index
// at the caret (5330-5335).
#include "app/CommandIds.h"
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
// 5315 and 5316: 1 for the order in force, else 0; -1 for other commands.
int IndexPageCommandState(TCommandId id);

// The Index page, null before its first show.
TIndexPanel *IndexPage();
// The index fields in the selection, else the one at the caret.
std::vector<ObjectHandle> SelectedIndexFields(TDoc &doc);
// Removes the fields of the page's selected entries as one step; the first entry left after
// them (or before them at the end) becomes the page's current entry.
void DeleteIndexPageEntries(TDoc &doc, TIndexPanel &page);

// The index entry order the program installs: the option's sorting, case-blind.
void InstallProgramIndexEntryOrder();
void RemoveProgramIndexEntryOrder();
