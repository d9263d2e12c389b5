/*
 * Turns each heading command into two arguments, collapse or expand and the scope, and passes them
 * to the heading operations.
 */
#include "app/commands/format/HeadingCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "editing/paragraphs/HeadingCollapse.h"
#include "embedded/CommandIds.h"

namespace {

bool Collapses(TCommandId id)
{
    return id == kCmdCollapseHeading || id == kCmdCollapseAllHeadings;
}

HeadingScope ScopeOf(TCommandId id)
{
    return id == kCmdCollapseAllHeadings || id == kCmdExpandAllHeadings ? HeadingScope::All
                                                                        : HeadingScope::AtSelection;
}

} // namespace

bool HeadingCommandCarried(TCommandId id)
{
    // A range test, so the heading ids must stay contiguous, from Collapse to Expand All.
    return id >= kCmdCollapseHeading && id <= kCmdExpandAllHeadings;
}

bool ExecuteHeadingCommand(TDoc &doc, TCommandId id)
{
    if (!HeadingCommandCarried(id))
        return false;
    ToggleHeadings(doc, Collapses(id), ScopeOf(id));
    return true;
}

bool IsHeadingCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // Takes the same two arguments as the execution, so rule and command cannot drift apart. The
    // context's document must be set.
    return CanToggleHeadings(*c.doc, Collapses(id), ScopeOf(id));
}
