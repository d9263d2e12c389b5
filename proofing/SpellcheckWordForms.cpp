/*
 * Answers questions about word forms through the manager's checker for the language. Without a
 * checker no word is correct and a form is the word unchanged; computed forms are kept in a map so
 * that repeated words need no new check.
 */
#include "proofing/SpellcheckWordForms.h"

#include "platform/TextCase.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/TSpellchecker.h"

TSpellchecker *SpellcheckWordForms::Checker(int32_t language)
{
    return manager_.GetSpellchecker(language, true);
}

bool SpellcheckWordForms::HasChecker(TDoc &, int32_t language)
{
    return Checker(language) != nullptr;
}

bool SpellcheckWordForms::CheckWord(TDoc &, const WideString &word, int32_t language)
{
    TSpellchecker *checker = Checker(language);
    return checker != nullptr && checker->CheckWord(word, true, nullptr) == kWordCorrect;
}

WideString SpellcheckWordForms::SpellcheckWordForm(TDoc &, const WideString &word, int32_t language)
{
    TSpellchecker *checker = Checker(language);
    if (checker == nullptr || word.empty())
        return word;
    // Remembered forms hold for one generation of the manager, so they must be dropped before any
    // lookup.
    if (generation_ != manager_.Generation()) {
        generation_ = manager_.Generation();
        forms_.clear();
    }
    std::map<WideString, WideString> &known = forms_[checker->Language()];
    if (auto it = known.find(word); it != known.end())
        return it->second;
    const WideString lower = platform::LowerCaseText(word);
    std::vector<WideString> suggestions;
    WideString form = word;
    // For "PARIS", when "paris" is refused and the first suggestion is "Paris", the form is
    // "Paris".
    if (checker->CheckWord(lower, true, &suggestions) == kWordCorrect)
        form = lower;
    else if (!suggestions.empty() && platform::LowerCaseText(suggestions.front()) == lower)
        form = suggestions.front();
    known.emplace(word, form);
    return form;
}
