#pragma once
// The spell checker's answer to the paragraph word lists: a word is kept in the form its
// language's lexicons give it, so that "The" at a sentence's start and "the" are counted as
// one word, and a leading apostrophe stays only where the checker knows the word with it.
// Forms are remembered per language until the manager starts a new generation.
#include "document/words/WordForms.h"

#include <map>

class TSpellcheckManager;
class TSpellchecker;

class SpellcheckWordForms : public WordForms
{
public:
    explicit SpellcheckWordForms(TSpellcheckManager &manager) : manager_(manager) {}

    bool HasChecker(TDoc &doc, int32_t language) override;
    bool CheckWord(TDoc &doc, const WideString &word, int32_t language) override;
    // The lower-case form when the checker accepts it, else the checker's first suggestion
    // for it when that differs only in case, else the word as written.
    WideString SpellcheckWordForm(TDoc &doc, const WideString &word, int32_t language) override;

private:
    TSpellchecker *Checker(int32_t language);

    TSpellcheckManager &manager_;
    int32_t generation_ = -1;
    std::map<int32_t, std::map<WideString, WideString>> forms_; // by checker language
};
