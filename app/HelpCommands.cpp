/*
 * Sorts help command ids into the contents, help topics and web pages; the help manager shows the
 * first two and OpenWebPage the last.
 */
#include "app/HelpCommands.h"

#include "app/ProgramHelp.h"

namespace {

constexpr TCommandId kCmdHelpContents = 100000;
constexpr TCommandId kFirstHelpTopicCommand = 100060;
constexpr TCommandId kLastHelpTopicCommand = 101000;
constexpr TCommandId kCmdTechnicalSupport = 100090;

bool IsWebPageCommand(TCommandId id)
{
    return id == kCmdTechnicalSupport ||
           (id >= kCmdHomeSite && id <= kCmdQuillTipsProductivityTips);
}

} // namespace

bool HelpCommandCarried(TCommandId id)
{
    return id == kCmdHelpContents ||
           (id >= kFirstHelpTopicCommand && id <= kLastHelpTopicCommand) || IsWebPageCommand(id);
}

bool HelpCommandNeedsServer(TCommandId id)
{
    // Technical support lies in the topic range but opens a web page, hence the second test.
    return HelpCommandCarried(id) && !IsWebPageCommand(id);
}

bool IsHelpAvailable()
{
    return GetHelpManager().Available();
}

bool ExecuteHelpCommand(TCommandId id)
{
    THelpManager &help = GetHelpManager();
    // Web pages are tested before topics because 100090 lies between 100060 and 101000 and would
    // otherwise open as a topic.
    if (id == kCmdHelpContents)
        help.ShowContents();
    else if (IsWebPageCommand(id))
        OpenWebPage(id);
    else if (HelpCommandCarried(id))
        help.ShowHelp(id);
    else
        return false;
    return true;
}
