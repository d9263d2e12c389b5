#include "proofing/SpellQuestions.h"

const char16_t kErrorInitializingSpellchecker[] = u"Error initializing the \"%s\" spellchecker.";
const char16_t kErrorLoadingLexiconQuestion[] =
    u"Error loading spellcheck dictionary \"%s\".\r\rDo you wish to retain this dictionary "
    u"and make another attempt later?";
const char16_t kErrorWritingLexicon[] = u"Error writing file \"%s\".";

namespace {

SpellQuestions noQuestions;
ServiceSlot<SpellQuestions> slot =
    ServiceSlot<SpellQuestions>::Optional("spell questions", noQuestions);

} // namespace

ServiceSlot<SpellQuestions> &SpellQuestionsSlot()
{
    return slot;
}

SpellQuestions &GetSpellQuestions()
{
    return slot.Get();
}
