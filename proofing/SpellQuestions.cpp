/*
 * Holds the message texts and the service slot through which the spell checking core reaches the
 * user.
 */
#include "proofing/SpellQuestions.h"

#include "platform/ServiceSlotListing.h"

const char16_t kErrorInitializingSpellchecker[] = u"Error initializing the \"%s\" spellchecker.";
const char16_t kErrorLoadingLexiconQuestion[] =
    u"Error loading spellcheck dictionary \"%s\".\r\rDo you wish to retain this dictionary "
    u"and make another attempt later?";
const char16_t kErrorWritingLexicon[] = u"Error writing file \"%s\".";

namespace {

// Must stay above slot: objects in one source file are constructed in order of definition, and
// slot's initialiser uses this one.
SpellQuestions noQuestions;
ServiceSlot<SpellQuestions> slot =
    ServiceSlot<SpellQuestions>::Optional("spell questions", noQuestions);

} // namespace

ServiceSlot<SpellQuestions> &SpellQuestionsSlot()
{
    return slot;
}
QM_LIST_SLOT(SpellQuestionsSlot)

SpellQuestions &GetSpellQuestions()
{
    return slot.Get();
}
