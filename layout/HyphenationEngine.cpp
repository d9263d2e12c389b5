/*
 * Keeps the one slot through which callers reach the hyphenation engine.
 */
#include "layout/HyphenationEngine.h"

#include "platform/ServiceSlotListing.h"

namespace {

class NoPatterns : public HyphenationEngine
{
public:
    bool HasPatterns(int32_t) const override { return false; }
    std::vector<int32_t> BreakPoints(std::u16string_view, int32_t) override { return {}; }
};

// Must stand before slot: objects in one source file are constructed in order of definition, and
// slot takes this one as its fallback.
NoPatterns noPatterns;
ServiceSlot<HyphenationEngine> slot =
    ServiceSlot<HyphenationEngine>::Optional("hyphenation engine", noPatterns);

} // namespace

ServiceSlot<HyphenationEngine> &HyphenationEngineSlot()
{
    return slot;
}
QM_LIST_SLOT(HyphenationEngineSlot)

HyphenationEngine &GetHyphenationEngine()
{
    return slot.Get();
}
