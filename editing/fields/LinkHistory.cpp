/*
 * Keeps a browser-like history of followed links in the document's LinkHistory and
 * LinkHistoryIndex. The index names the current entry, and -1 means standing before the first.
 * RecordLinkJump adds entries, going back puts the caret at a link and steps below it, and going
 * forward follows the next link again. Entries whose field has left the text are skipped, not
 * removed.
 */
#include "editing/fields/LinkHistory.h"

#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldResults.h"
#include "editing/CaretPlacement.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"

namespace {

constexpr TStateFlag sfReplayingLink = 97;

bool InText(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    return GetFieldRange(doc, field, range);
}

void RequestUpdate(TDoc &doc)
{
    if (doc.Window())
        GetInterfaceUpdates().RequestUIUpdate();
}

// The field must still exist, since it is dereferenced unchecked; GoForwardInLinkHistory makes
// sure of that with InText.
void FollowAgain(TDoc &doc, ObjectHandle field, const LinkFollowing &following)
{
    const TField &link = *doc.Field(field);
    if (link.Kind == fkCode && IsHyperlinkedRef(link)) {
        // Both reference codes name their bookmark first.
        WideString bookmark;
        ParsePageRefCode(link.CodeText, nullptr, nullptr, bookmark);
        GoToBookmark(doc, bookmark, false, kNoHandle);
        return;
    }
    (void)OpenHyperlink(doc, field, following);
}

} // namespace

// A new jump drops the forward entries: with a, b, c and index 0, recording d leaves a, d and
// index 1. Following the current entry's link again adds nothing.
void RecordLinkJump(TDoc &doc, ObjectHandle field)
{
    if (doc.StateFlag(sfReplayingLink))
        return;
    std::vector<ObjectHandle> &history = doc.LinkHistory;
    if (doc.LinkHistoryIndex >= 0 && doc.LinkHistoryIndex < static_cast<int32_t>(history.size()) &&
        history[doc.LinkHistoryIndex] == field)
        return;
    ++doc.LinkHistoryIndex;
    history.resize(static_cast<size_t>(doc.LinkHistoryIndex));
    history.push_back(field);
}

bool CanGoBackFromLink(TDoc &doc)
{
    for (int32_t i = std::min(doc.LinkHistoryIndex, int32_t(doc.LinkHistory.size()) - 1); i >= 0;
         --i)
        if (InText(doc, doc.LinkHistory[i]))
            return true;
    return false;
}

bool CanGoForwardInLinkHistory(TDoc &doc)
{
    for (size_t i = static_cast<size_t>(doc.LinkHistoryIndex + 1); i < doc.LinkHistory.size(); ++i)
        if (InText(doc, doc.LinkHistory[i]))
            return true;
    return false;
}

bool GoBackFromLink(TDoc &doc)
{
    int32_t &index = doc.LinkHistoryIndex;
    index = std::min(index, static_cast<int32_t>(doc.LinkHistory.size()) - 1);
    while (index >= 0 && !InText(doc, doc.LinkHistory[index]))
        --index;
    if (index < 0)
        return false;
    TTextRange range;
    GetFieldRange(doc, doc.LinkHistory[index], range);
    // For a link in a header or footer the caret stays put, but the step back still counts.
    if (doc.StoryOfPar(range.Start.Par) != spHeadersFooters)
        PlaceCaret(doc, range.Start, nullptr);
    // The index ends below the entry just visited, so the next step back reaches an older link and
    // a step forward follows this one again.
    --index;
    RequestUpdate(doc);
    return true;
}

bool GoForwardInLinkHistory(TDoc &doc, const LinkFollowing &following)
{
    int32_t next = doc.LinkHistoryIndex + 1;
    const auto count = static_cast<int32_t>(doc.LinkHistory.size());
    while (next < count && !InText(doc, doc.LinkHistory[next]))
        ++next;
    if (next >= count)
        return false;
    doc.LinkHistoryIndex = next - 1;
    // While the flag is on, RecordLinkJump returns at once; otherwise the replayed jump could cut
    // off the entries still ahead.
    doc.PushStateFlagOn(sfReplayingLink);
    FollowAgain(doc, doc.LinkHistory[next], following);
    doc.PopStateFlag();
    doc.LinkHistoryIndex = next;
    RequestUpdate(doc);
    return true;
}

void ClearLinkHistory(TDoc &doc)
{
    doc.LinkHistory.clear();
    doc.LinkHistoryIndex = -1;
    RequestUpdate(doc);
}
