/*
 * Zeroes the editing time and typed character counters of one document or of all open ones, and
 * removes the matching entries from the file statistics table.
 */
#include "app/commands/file/WritingTimeCommands.h"

#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "document/TDoc.h"
#include "foundation/settings/FileStatisticsTable.h"
#include "services/clipboard/MadeRevoveZedu.h"
#include "services/clipboard/TRevoveZedu.h"

namespace {

void ZeroCounters(TDoc &doc)
{
    doc.EditingTime = 0;
    doc.TypedCharacters = 0;
}

void ResetWritingTime(TDoc &doc)
{
    ZeroCounters(doc);
    GetFileStatisticsTable().Remove(doc.Path());
}

void ResetAllWritingTimes()
{
    for (TDoc *doc : OpenDocumentList())
        ZeroCounters(*doc);
    // The bank's document is zeroed separately, and a null bank is passed over.
    if (TRevoveZedu *bank = MadeRevoveZedu())
        ZeroCounters(bank->Document());
    GetFileStatisticsTable().Clear();
}

} // namespace

bool WritingTimeCommandCarried(TCommandId id)
{
    return id == kCmdResetWritingTime || id == kCmdResetAllWritingTimes;
}

bool ExecuteWritingTimeCommand(TCommandId id)
{
    // Any id other than this one is taken as the single reset, so the caller has to check
    // WritingTimeCommandCarried first.
    if (id == kCmdResetAllWritingTimes) {
        ResetAllWritingTimes();
    } else {
        TDoc *doc = GetCommandTargetDoc();
        if (doc == nullptr)
            return false;
        ResetWritingTime(*doc);
    }
    // The status bar's writing panels show the counters again.
    RequestUIUpdate();
    return true;
}
