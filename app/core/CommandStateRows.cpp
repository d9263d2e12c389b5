/*
 * Answers the checked state of a few commands from the target document, the option flags and the
 * mouse mode: 1 for checked, 0 for unchecked and -1 for an id it has no row for.
 */
#include "app/core/CommandStateRows.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectOptionsModel.h"

namespace {

constexpr int32_t kViewFlagWhiteSpaceHidden = 0x8;

int Checked(bool on)
{
    return on ? 1 : 0;
}

} // namespace

int CommandStateRow(TCommandId id)
{
    const TDoc *doc = GetCommandTargetDoc();
    const TOptionsHolder &options = GetOptionsHolder();
    switch (id) {
    case kCmdReadOnlyDocument:
        // Without a target document the item is unchecked; the null test must come before the flag
        // is read.
        return Checked(doc != nullptr && doc->StateFlag(sfReadOnly));
    case kCmdShowUserAddedItemsInBold:
        return Checked((options.Autocorrect.Flags & acfUserAddedBold) != 0);
    case kCmdChangeAllAddsAutoCorrectItems:
        return Checked((options.Autocorrect.Flags & acfChangeAllAddsReplacements) != 0);
    case kCmdSwitchOnFormatBrushAndLoadHighlightedFormat:
        return Checked(GetCommandManager().MouseMode() == mmFormatBrush);
    case kCmdHideShowWhiteSpace:
        // Checked while the white space is hidden, not while it shows.
        return Checked((options.View.Flags & kViewFlagWhiteSpaceHidden) != 0);
    default:
        return -1;
    }
}
