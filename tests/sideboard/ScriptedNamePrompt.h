#pragma once
// The name dialog in tests: names typed one after another, each offered to the dialog's
// check until one passes; an empty queue cancels.
#include "sideboard/find/NamePrompt.h"

#include <deque>
#include <vector>

class ScriptedNamePrompt : public NamePrompt
{
public:
    bool AskName(const AnsiString &title, WideString &name, const NameCheck &check) override
    {
        titles.push_back(title);
        proposals.push_back(name);
        while (!typed.empty()) {
            WideString text = typed.front();
            typed.pop_front();
            if (check(text)) {
                name = text;
                return true;
            }
        }
        return false;
    }

    std::deque<WideString> typed;
    std::vector<AnsiString> titles;
    std::vector<WideString> proposals;
    ScopedService<NamePrompt> installed{NamePromptSlot(), *this};
};
