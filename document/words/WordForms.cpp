/*
 * Holds the word-forms service, starting with a default object that has no checker and leaves
 * words unchanged.
 */
#include "document/words/WordForms.h"

#include "platform/ServiceSlotListing.h"

namespace {

WordForms defaults;
ServiceSlot<WordForms> slot = ServiceSlot<WordForms>::Optional("word forms", defaults);

} // namespace

ServiceSlot<WordForms> &WordFormsSlot()
{
    return slot;
}
QM_LIST_SLOT(WordFormsSlot)

WordForms &GetWordForms()
{
    return slot.Get();
}
