#pragma once
// The one-line name dialog of the saved-search and batch editors ("Save Search As...",
// the rename and batch-name dialogs). Optional: the program installs its own text entry
// dialog; without it a plain Qt one-line input dialog with the same check stands behind it.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <functional>

// Runs on OK with the text typed; false keeps the dialog open.
using NameCheck = std::function<bool(const WideString &name)>;

class NamePrompt
{
public:
    virtual ~NamePrompt() = default;
    // name holds the proposal and receives the accepted text; false on Cancel.
    virtual bool AskName(const AnsiString &title, WideString &name, const NameCheck &check) = 0;
};
ServiceSlot<NamePrompt> &NamePromptSlot();

// The checks every list name passes: not blank after trimming and without "|", each
// refusal told with its message.
bool CheckListName(const WideString &name);
