#include "app/commands/tools/HelpCommands.h"

#include "app/program/ProgramHelp.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "services/dialogs/TAboutForm.h"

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
    return id == kCmdHelpContents || id == kCmdCheckForUpdates || id == kCmdAboutQuillmar ||
           (id >= kFirstHelpTopicCommand && id <= kLastHelpTopicCommand) || IsWebPageCommand(id);
}

// The About box and the authored web pages open without the help server.
bool HelpCommandNeedsServer(TCommandId id)
{
    return HelpCommandCarried(id) && !IsWebPageCommand(id) && id != kCmdAboutQuillmar;
}

bool IsHelpAvailable()
{
    return GetHelpManager().Available();
}

bool ExecuteHelpCommand(TCommandId id)
{
    THelpManager &help = GetHelpManager();
    if (id == kCmdCheckForUpdates)
        CheckForUpdatesCommand();
    else if (id == kCmdHelpContents)
        help.ShowContents();
    else if (IsWebPageCommand(id))
        OpenWebPage(id);
    else if (id == kCmdAboutQuillmar)
        ShowAboutBox();
    else if (HelpCommandCarried(id))
        help.ShowHelp(id);
    else
        return false;
    return true;
}
