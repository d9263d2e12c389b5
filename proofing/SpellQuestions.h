#pragma once
// What the spell checking core asks of the user and tells them: answered by the program
// with its message boxes and scripted in tests. Optional: the null object keeps a lexicon
// that failed (so that nothing is dropped unasked) and reports nothing.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

// "Error initializing the "%s" spellchecker."
extern const char16_t kErrorInitializingSpellchecker[];
// "Error loading spellcheck dictionary "%s".\r\rDo you wish to retain this dictionary and
// make another attempt later?"
extern const char16_t kErrorLoadingLexiconQuestion[];
// A changed user dictionary could not be written: the write error with the path.
extern const char16_t kErrorWritingLexicon[];

class SpellQuestions
{
public:
    virtual ~SpellQuestions() = default;
    // An error message, its "%s" filled with argument.
    virtual void ShowError(const char16_t * /*text*/, const WideString & /*argument*/) {}
    // Yes keeps a lexicon that failed to load.
    virtual bool AskRetainLexicon(const WideString & /*path*/) { return true; }
};

ServiceSlot<SpellQuestions> &SpellQuestionsSlot();
SpellQuestions &GetSpellQuestions();
