#include "app/HelpCommands.h"

#include "app/ProgramHelp.h"
#include "app/ProgramNotifications.h"
#include "services/TAboutForm.h"

namespace {

constexpr TCommandId kCmdHelpContents = 100000;
constexpr TCommandId kFirstHelpTopicCommand = 100060;
constexpr TCommandId kLastHelpTopicCommand = 101000;
constexpr TCommandId kCmdTechnicalSupport = 100090;

} // namespace

bool HelpCommandCarried(TCommandId id)
{
    return id == kCmdHelpContents || id == kCmdCheckForUpdates || id == kCmdAboutQuillmar ||
           (id >= kFirstHelpTopicCommand && id <= kLastHelpTopicCommand);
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
    else if (id == kCmdTechnicalSupport)
        OpenSupportPage();
    else if (id == kCmdAboutQuillmar)
        ShowAboutBox();
    else if (HelpCommandCarried(id))
        help.ShowHelp(id);
    else
        return false;
    return true;
}
