/*
 * Holds at most one restart for the run; scheduling again replaces it. A configuration change
 * needs the user's consent and the end of other instances before it is scheduled.
 * RunScheduledRestart then converts the stored texts to UTF-8 and starts the program detached.
 */
#include "foundation/RunningPrograms.h"

#include "embedded/UITextIds.h"
#include "foundation/ProgramFolders.h"
#include "platform/Desktop.h"
#include "platform/Unicode.h"

#include <optional>

namespace {

struct ScheduledRestart
{
    WideString program;
    std::vector<WideString> arguments;
};

std::optional<ScheduledRestart> &Scheduled()
{
    static std::optional<ScheduledRestart> restart;
    return restart;
}

bool Confirm(const RestartServices &services, int32_t textId)
{
    // Without a confirm callback the answer is Cancel, so no restart is scheduled where a question
    // is needed.
    return services.confirm && services.confirm(UserMessage{textId, {}});
}

} // namespace

bool IsProcessElevated()
{
    return true;
}

void ScheduleRestart(std::vector<WideString> arguments)
{
    Scheduled() = ScheduledRestart{GetProgramLocation().programPath, std::move(arguments)};
}

std::optional<std::vector<WideString>> ScheduledRestartArguments()
{
    if (!Scheduled())
        return std::nullopt;
    return Scheduled()->arguments;
}

void CancelScheduledRestart()
{
    Scheduled().reset();
}

void RunScheduledRestart()
{
    if (!Scheduled())
        return;
    std::vector<AnsiString> arguments;
    for (const WideString &argument : Scheduled()->arguments)
        arguments.push_back(platform::WideToUtf8(argument));
    platform::StartDetachedProgram(platform::WideToUtf8(Scheduled()->program), arguments, {});
}

bool AskRestartForConfigChange(const RestartServices &services)
{
    if (!services.mainWindowClosing && !Confirm(services, kTextQuillmarNeedsToBeRestartedIn))
        return false;
    // The instances are counted again after each OK: with counts of 2 and then 1, the user is
    // asked once. Cancel leaves any earlier schedule untouched.
    while (services.countInstances && services.countInstances() != 1)
        if (!Confirm(services, kTextPleaseCloseOtherRunningInstancesOf))
            return false;
    ScheduleRestart(services.arguments);
    return true;
}
