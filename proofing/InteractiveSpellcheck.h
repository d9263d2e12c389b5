#pragma once
// The spell check the Spellcheck command runs: every misspelled or doubled word of the
// selection (or from the caret to the end of its story) is selected in turn and shown in
// the spelling dialog; a change is one undoable replacement. Words on a spell checker's
// change list (Change All) are replaced without asking.
#include "proofing/SpellingDialogModel.h"

#include <cstdint>

class TDoc;

// What the check asks of the program: the spelling dialog and the closing message.
class InteractiveSpellcheckUi
{
public:
    virtual ~InteractiveSpellcheckUi() = default;
    // The dialog for the selected word; a change sets replacement.
    virtual TSpellAnswer AskWord(TSpellchecker &checker, const SpellingProblem &problem,
                                 WideString &replacement) = 0;
    virtual void Tell(const WideString &text) = 0;
};

struct InteractiveSpellcheckResult
{
    int32_t Changes = 0;
    bool Stopped = false;
};

InteractiveSpellcheckResult RunInteractiveSpellcheck(TDoc &doc, TSpellcheckManager &manager,
                                                     InteractiveSpellcheckUi &ui);
