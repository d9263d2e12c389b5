#include "document/words/WordForms.h"

namespace {

WordForms defaults;
ServiceSlot<WordForms> slot = ServiceSlot<WordForms>::Optional("word forms", defaults);

} // namespace

ServiceSlot<WordForms> &WordFormsSlot()
{
    return slot;
}

WordForms &GetWordForms()
{
    return slot.Get();
}
