#pragma once
// The find commands: Find, Replace, the find actions, the option toggles and the history,
// all run on the Find/Replace dialog; and what the dialog asks of the program.
#include "app/core/CommandIds.h"
#include "sideboard/find/TFindReplaceForm.h"

class EnabledRuleContext;
class TDoc;

bool FindCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteFindCommand(TDoc &doc, TCommandId id);
// The find panel's commands that need no document (3675, 3678, 3679, 3682); false for
// any other id.
bool ExecuteSearchListCommand(TCommandId id);
bool IsFindCommandEnabled(TCommandId id, const EnabledRuleContext &c);
// 1 or 0 for the option toggles, -1 for other ids.
int FindCommandState(TCommandId id);

class ProgramFindTargets : public FindTargets
{
public:
    TDoc *ActiveDocument() override;
    bool RunFormatCommand(int32_t id) override;
    uint32_t ChooseCharacter(uint32_t code) override;
    void FocusDocument() override;
};
