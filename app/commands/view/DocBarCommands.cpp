/*
 * Handles two groups of document bar commands. The view commands change bytes and flags in the
 * view options, then request a new layout of the bar; their marks and enabling are mostly worked
 * out from ReadDocBarOptions, which gives the bar's settings as a whole. The file commands work on
 * the dispatcher's list of documents selected together, and changes to that list or to the
 * read-only state set the pending flag that refreshes the bar.
 */
#include "app/commands/view/DocBarCommands.h"

#include "app/commands/file/CloseAndDeleteCommand.h"
#include "app/commands/file/FileCommands.h"
#include "app/commands/file/ProjectCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/docbar/DocBarState.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>

namespace {

// The view flag each button-style command toggles.
struct DocBarFlagCommand
{
    TCommandId id;
    int32_t flag;
};
constexpr DocBarFlagCommand kFlagCommands[] = {
    {kCmdDocumentBarFileExtensions, 0x80},   {kCmdDocumentBarSortButtons, 0x400},
    {kCmdDocumentBarVerticalButtons, 0x800}, {kCmdDocumentBarCenteredButtons, 0x8000},
    {kCmdDocumentBarMaximumWidth, 0x10000},
};

// Null for an id outside the table, which the callers use as the test for a button-style command.
const DocBarFlagCommand *FlagCommandOf(TCommandId id)
{
    for (const DocBarFlagCommand &command : kFlagCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The five places have consecutive ids, and their offsets 0 to 4 are the values kept in the
// position byte.
bool IsPlaceCommand(TCommandId id)
{
    return id >= kCmdFirstDocumentBarPlace && id < kCmdFirstDocumentBarPlace + 5;
}

// Without a running dispatcher the selection is empty, so the callers need no check of their own.
std::vector<TDoc *> SelectedDocuments()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher ? dispatcher->SelectedTogether() : std::vector<TDoc *>();
}

// An empty selection has to be ruled out first, because all_of is true for an empty list. A Revove
// Zedu document counts as read-only, so it does not keep the others from being made writable
// again.
bool AllSelectedReadOnly()
{
    const std::vector<TDoc *> docs = SelectedDocuments();
    return !docs.empty() && std::all_of(docs.begin(), docs.end(), [](const TDoc *doc) {
        return doc->StateFlag(sfReadOnly) || doc->StateFlag(sfRevoveZedu);
    });
}

// Every selected document but the Revove Zedu becomes read-only, or all of them writable
// again when they all are read-only already.
void ToggleSelectedReadOnly()
{
    // The goal is settled once, before any document changes. With one read-only and one writable
    // document selected it is true, so the loop switches only the writable one.
    const bool readOnly = !AllSelectedReadOnly();
    for (TDoc *doc : SelectedDocuments()) {
        if (doc->StateFlag(sfRevoveZedu) || doc->StateFlag(sfReadOnly) == readOnly)
            continue;
        SetDocumentReadOnly(*doc, readOnly);
    }
    MainPendingFlags().DocBarRefreshPending = true;
}

bool CloseSelectedDocuments()
{
    // A false result ends the command here, and the caller then does not offer to close the
    // project.
    if (!CloseDocumentsAfterQuery(SelectedDocuments()))
        return false;
    UpdateUINow();
    return true;
}

} // namespace

bool DocBarViewCommandCarried(TCommandId id)
{
    return id == kCmdDocumentBar || IsPlaceCommand(id) || FlagCommandOf(id) != nullptr;
}

void ExecuteDocBarViewCommand(TCommandId id)
{
    TViewOptions &view = GetOptionsHolder().View;
    if (id == kCmdDocumentBar) {
        view.DocBar[kDocBarShownByte] = view.DocBar[kDocBarShownByte] != 0 ? 0 : 1;
    } else if (IsPlaceCommand(id)) {
        // The third place, kCmdFirstDocumentBarPlace + 2, is stored as 2.
        view.DocBar[kDocBarPositionByte] = static_cast<uint8_t>(id - kCmdFirstDocumentBarPlace);
    } else if (const DocBarFlagCommand *command = FlagCommandOf(id)) {
        view.Flags ^= command->flag;
    }
    RequestDocBarRelayout();
    UpdateUINow();
}

int DocBarViewCommandState(TCommandId id)
{
    const TDocBarOptions options = ReadDocBarOptions();
    if (id == kCmdDocumentBar)
        return options.Shown ? 1 : 0;
    if (IsPlaceCommand(id))
        return options.Position == id - kCmdFirstDocumentBarPlace ? 1 : 0;
    // Must come before the flag lookup, which would also find this id: the mark is the opposite of
    // HorizontalAtSides, not the plain state of the bit.
    if (id == kCmdDocumentBarVerticalButtons)
        return options.HorizontalAtSides ? 0 : 1;
    if (const DocBarFlagCommand *command = FlagCommandOf(id))
        return (GetOptionsHolder().View.Flags & command->flag) != 0 ? 1 : 0;
    return -1;
}

// The tests run from the general to the particular: a document, enough documents, full screen, the
// bar shown, and last the style's own conditions. A later test can rely on the earlier ones having
// passed.
bool IsDocBarViewCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    const TDocBarOptions options = ReadDocBarOptions();
    if (!c.Document())
        return false;
    // When the bar hides for a single document, even its own switch is disabled until a second
    // document is open.
    if (options.HideForSingle && c.facts.OpenDocumentCount() < 2)
        return c.Disable(drMoreDocuments);
    // In full screen the commands stay available if the options keep the bar there or if the bar
    // is embedded.
    const bool fullScreenKeeps =
        !c.facts.FullScreen() ||
        (static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI) & kFullScreenKeepsDocBar) != 0 ||
        options.Position == dbpEmbedded;
    if (!fullScreenKeeps)
        return false;
    // The switch is answered before the test for a shown bar, or a hidden bar could not be brought
    // back.
    if (id == kCmdDocumentBar)
        return true;
    if (!options.Shown)
        return false;
    const bool atSide = options.Position == dbpLeft || options.Position == dbpRight;
    const bool topOrBottom = options.Position == dbpTop || options.Position == dbpBottom;
    if (id == kCmdDocumentBarVerticalButtons)
        return atSide;
    // Centring needs a single row, and at the sides vertical buttons too: a bar on the left with
    // horizontal buttons does not offer it.
    if (id == kCmdDocumentBarCenteredButtons) // centred buttons
        return options.Rows == 1 && (topOrBottom || (atSide && !options.HorizontalAtSides));
    if (id == kCmdDocumentBarMaximumWidth)
        return topOrBottom;
    // The places, the file extensions and the sort buttons need only a shown bar.
    return true;
}

bool DocBarFileCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdSelectAllDocuments, kCmdDeselectAllDocuments, kCmdReadOnlySelected,
                        kCmdCloseSelected, kCmdCloseAndDeleteActiveDocument,
                        kCmdCloseAndDeleteSelected});
}

bool ExecuteDocBarFileCommand(TCommandId id)
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr || !DocBarFileCommandCarried(id))
        return false;
    if (id == kCmdSelectAllDocuments) {
        std::vector<TDoc *> all;
        for (int32_t i = 0; i < dispatcher->DocumentCount(); ++i)
            all.push_back(dispatcher->Document(i));
        dispatcher->SetSelectedTogether(std::move(all));
        MainPendingFlags().DocBarRefreshPending = true;
    } else if (id == kCmdDeselectAllDocuments) {
        dispatcher->SetSelectedTogether({});
        MainPendingFlags().DocBarRefreshPending = true;
    } else if (id == kCmdReadOnlySelected) {
        ToggleSelectedReadOnly();
    } else if (id == kCmdCloseAndDeleteActiveDocument || id == kCmdCloseAndDeleteSelected) {
        CloseAndDeleteDocuments(id == kCmdCloseAndDeleteSelected);
    } else if (CloseSelectedDocuments()) {
        // Only kCmdCloseSelected gets this far, and only after the selected documents have closed.
        OfferProjectClose();
    }
    RequestUIUpdate();
    return true;
}

int DocBarFileCommandState(TCommandId id)
{
    if (id == kCmdReadOnlySelected)
        return AllSelectedReadOnly() ? 1 : 0;
    return -1;
}
