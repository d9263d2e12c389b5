/*
 * Supplies the facts and the guard checks that enabled-state rules chain with &&. Chaining stops
 * at the first check that fails, so its code is the one left in the command manager. Apart from
 * FormatBrushOn and NoBrush, the checks dereference doc, so a rule must pass Document() before
 * them. The target is read once, at construction, so a context does not follow a later change of
 * target.
 */
#include "app/core/EnabledRuleContext.h"

#include "platform/ServiceSlotListing.h"

#include <algorithm>

namespace {

// Stands before the slot because objects in one file are initialised in order, and the slot is
// built from it.
const TCommandFacts noFacts;
ServiceSlot<const TCommandFacts> slot =
    ServiceSlot<const TCommandFacts>::Optional("command facts", noFacts);

} // namespace

ServiceSlot<const TCommandFacts> &CommandFactsSlot()
{
    return slot;
}
QM_LIST_SLOT(CommandFactsSlot)

const TCommandFacts &GetCommandFacts()
{
    return slot.Get();
}

EnabledRuleContext::EnabledRuleContext(const TCommandFacts &facts)
    : facts(facts), doc(GetCommandTargetDoc())
{
}

// The constant false lets a check end in "passed || Disable(reason)".
bool EnabledRuleContext::Disable(uint8_t reason) const
{
    GetCommandManager().SetDisabledReason(reason);
    return false;
}

bool EnabledRuleContext::NoShapes() const
{
    return !facts.ShapesSelected(*doc) || Disable(drSelectedObjects);
}

bool EnabledRuleContext::NoRowEnds() const
{
    return !facts.OnlyRowEndsSelected(*doc) || Disable(drRowEnds);
}

// Stores no reason, so a rule can branch on it without disabling anything.
bool EnabledRuleContext::FormatBrushOn() const
{
    return GetCommandManager().MouseMode() == mmFormatBrush;
}

bool EnabledRuleContext::NoBrush() const
{
    return !FormatBrushOn() || Disable(drFormatBrush);
}

bool EnabledRuleContext::NoHeaderFooter() const
{
    return !facts.EditingHeaderFooter(*doc) || Disable(drHeaderFooter);
}

bool EnabledRuleContext::NoNotes() const
{
    return !facts.SelectionInNotes(*doc) || Disable(drNotes);
}

bool EnabledRuleContext::NoPreview() const
{
    return !facts.PrintPreview(*doc) || Disable(drPrintPreview);
}

bool EnabledRuleContext::PrintLayout() const
{
    return facts.ViewMode(*doc) == 0 || Disable(drNeedsPrintLayout);
}

bool EnabledRuleContext::Selection() const
{
    return facts.HasSelection(*doc) || Disable(drNoSelection);
}

bool IdIn(TCommandId id, std::initializer_list<std::pair<TCommandId, TCommandId>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [id](const auto &r) { return id >= r.first && id <= r.second; });
}

bool IdOneOf(TCommandId id, std::initializer_list<TCommandId> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
