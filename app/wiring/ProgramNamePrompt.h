#pragma once
// The names of saved searches and batches are asked for with the program's one-line text
// dialog.
#include "sideboard/find/NamePrompt.h"

class ProgramNamePrompt : public NamePrompt
{
public:
    bool AskName(const AnsiString &title, WideString &name, const NameCheck &check) override;
};
