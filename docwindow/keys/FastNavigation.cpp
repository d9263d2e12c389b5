/*
 * Counts quick Ctrl releases and manages the digits' destinations, kept in slots that name a
 * document by its serial. The hint and the choice both reach a slot through DestinationDocument,
 * which validates the slots first, so a digit found in use is also a proven index into them. The
 * tap counter's state belongs to its caller.
 */
#include "docwindow/keys/FastNavigation.h"

#include "document/FastNavigation.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/fields/DocumentFields.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/NavigationMarks.h"
#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextArgs.h"
#include "layout/LocatePosition.h"
#include "platform/Unicode.h"

namespace {

constexpr int32_t kTapsToOpen = 3;

TDoc *DestinationDocument(int32_t digit)
{
    if (digit < 0 || digit >= kFastNavigationSlotCount)
        return nullptr;
    ValidateFastNavigationSlots();
    const FastNavigationSlot &slot = FastNavigationSlots()[static_cast<size_t>(digit)];
    return slot.Serial ? AliveDocumentWithSerial(slot.Serial) : nullptr;
}

} // namespace

bool CountCtrlTap(uint32_t &tapTime, int32_t &tapCount, uint32_t now, uint32_t doubleClickTime)
{
    // The unsigned difference stays right when the tick count wraps. With a limit of 500, releases
    // at 1000, 1300 and 1700 make the count 1, then 2, then return true; a gap of exactly 500
    // still counts.
    if (now - tapTime > doubleClickTime) {
        tapTime = now;
        tapCount = 1;
        return false;
    }
    if (tapCount < kTapsToOpen - 1) {
        tapTime = now;
        ++tapCount;
        return false;
    }
    // tapCount stays at 2; it is the zeroed time that makes the next release start a new run.
    tapTime = 0;
    return true;
}

bool FastNavDestinationUsed(int32_t digit)
{
    return DestinationDocument(digit) != nullptr;
}

AnsiString FastNavDestinationHint(int32_t digit, bool fullPath)
{
    TDoc *doc = DestinationDocument(digit);
    if (!doc)
        return {};
    const FastNavigationSlot &slot = FastNavigationSlots()[static_cast<size_t>(digit)];
    const WideString path = doc->GetFilePath();
    const AnsiString name = platform::WideToUtf8(fullPath ? path : ExtractFileName(path));
    TTextRange range;
    // Without a first mark whose range is found, the name stands alone, with no place or removal
    // text.
    if (slot.Marks.empty() || !GetFieldRange(*doc, slot.Marks.front(), range))
        return name;
    AnsiString hint;
    if (doc->ViewMode() == vmPrintLayout) {
        TTextPos pos = range.Start;
        pos.Line = kLastLineHint;
        LocatePosition(*doc, pos, true, nullptr);
        hint = FormatUIText(kTextPage, {name, std::to_string(pos.Page + 1)});
    } else {
        hint = FormatUIText(kTextParagraph1493, {name, std::to_string(range.Start.Par + 1)});
    }
    return hint + FormatUIText(kTextClickToRemoveThisLocationFrom, {});
}

bool ChooseFastNavDestination(int32_t digit, TDoc *active)
{
    if (FastNavDestinationUsed(digit)) {
        FastNavigationSlots()[static_cast<size_t>(digit)] = {};
        return false;
    }
    // With no document to mark, the pop-up still closes.
    if (!active)
        return true;
    active->History().PendingName = onFastNavigation;
    Perform(*active, TSetFastNavigationMarkRequest{digit});
    return true;
}
