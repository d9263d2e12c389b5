/*
 * Passes a long operation's progress on to the program-wide progress functions, building the
 * caption from a catalogue text with the name as its argument, empty for null. Positions that
 * arrive outside a begun run are dropped.
 */
#include "app/shell/statusbar/StatusBarProgressMeter.h"

#include "app/shell/statusbar/ProgramStatusBar.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

void StatusBarProgressMeter::BeginProgress(int32_t maximum, int32_t captionId, const char *name)
{
    running_ = true;
    ::BeginProgress(maximum,
                    platform::Utf8ToWide(FillTextArgs(GetUIText(captionId), {name ? name : ""})));
}

void StatusBarProgressMeter::SetProgress(int32_t position)
{
    if (running_)
        ::SetProgressPosition(position);
}

void StatusBarProgressMeter::EndProgress()
{
    running_ = false;
    ::EndProgress(false);
}
