/*
 * Looks a word up with the checker's skip options cleared for that one check and then restored.
 */
#include "proofing/autocorrect/KnownWord.h"

#include "proofing/TSpellcheckManager.h"

bool IsKnownWord(const WideString &word, int32_t language)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    TSpellchecker *checker = manager ? manager->GetSpellchecker(language, true) : nullptr;
    if (checker == nullptr || word.empty())
        return false;
    const uint32_t options = checker->Options();
    checker->SetOptions(options & ~(kScIgnoreCapitalised | kScIgnoreAllCaps | kScIgnoreWithDigits));
    const bool known = checker->CheckWord(word, true, nullptr) == kWordCorrect;
    // The checker comes from the manager and outlives this call, so its own options must go back.
    checker->SetOptions(options);
    return known;
}
