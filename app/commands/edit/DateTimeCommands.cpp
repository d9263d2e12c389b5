/*
 * Turns a date or time command into a format index and inserts the current date and time with it.
 * ExecuteDateTimeCommand takes the language at the caret, finds the index from the dialog, the
 * language's stored formats or the command id itself, and all three paths meet in one
 * InsertDateTime call.
 */
#include "app/commands/edit/DateTimeCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "dialogs/insert/DateTimeModel.h"
#include "dialogs/insert/TDateTimeForm.h"
#include "document/TDoc.h"
#include "editing/text/Typing.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"

namespace {

// The format list entries run as commands 4260 + the format's number.
constexpr TCommandId kFirstDateFormatCommand = 4260;
constexpr TCommandId kLastDateFormatCommand = 4300;

} // namespace

bool DateTimeCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertDateTime, kCmdInsertCurrentDate, kCmdInsertCurrentTime}) ||
           IdIn(id, {{kFirstDateFormatCommand, kLastDateFormatCommand}});
}

bool ExecuteDateTimeCommand(TDoc &doc, TCommandId id)
{
    if (!DateTimeCommandCarried(id))
        return false;
    DateTimeInsertion insertion;
    insertion.Language = GetCaretLanguage(doc);
    TOptionsHolder &options = GetOptionsHolder();
    if (id == kCmdInsertDateTime) {
        // A dialog that returns false still yields true: the id was handled, though nothing is
        // inserted.
        if (!ShowDateTimeDialog(insertion.Language))
            return true;
        insertion.FormatIndex =
            options.DateTime.ForLanguage(insertion.Language, options.Environment.userLanguage)
                .ThirdIndex();
    } else if (id == kCmdInsertCurrentDate || id == kCmdInsertCurrentTime) {
        const TLangDateTimeFormatInfo &formats =
            options.DateTime.ForLanguage(insertion.Language, options.Environment.userLanguage);
        insertion.FormatIndex =
            id == kCmdInsertCurrentDate ? formats.DateIndex() : formats.TimeIndex();
    } else {
        // Only the list ids remain after the check at the top, so 4262 gives index 2.
        insertion.FormatIndex = id - kFirstDateFormatCommand;
    }
    InsertDateTime(doc, insertion, CurrentDateTime());
    return true;
}
