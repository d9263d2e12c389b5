/*
 * Changes and reports the document bar's settings and runs commands on the documents selected
 * together. View commands write the shown byte, the position byte or a flag bit in the view
 * options, then mark a refresh and a settings save as pending and update the interface. File
 * commands work through the running dispatcher and its selection. DocBarWanted decides whether the
 * bar shows, from the options and a record of facts that the caller supplies.
 */
#include "app/DocBarCommands.h"

#include "app/CloseAndDeleteCommand.h"
#include "app/DocumentSession.h"
#include "app/EnabledRuleContext.h"
#include "app/FileCommands.h"
#include "app/MainPendingFlags.h"
#include "app/ProjectCommands.h"
#include "app/TCommandBarBand.h"
#include "app/TCommandManager.h"
#include "app/TDocBar.h"
#include "app/UIUpdate.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "foundation/TOptionsHolder.h"
#include "services/TDocDispatcher.h"

#include <algorithm>

namespace {

constexpr size_t kShownByte = 0;
constexpr size_t kPositionByte = 1;
constexpr size_t kRowsByte = 2;
// "FS_GUI": the document bar stays in full screen.
constexpr uint32_t kFullScreenKeepsDocBar = 0x20;

// The view flag each button-style command toggles.
struct DocBarFlagCommand
{
    TCommandId id;
    int32_t flag;
};
// A row here makes an id carried, toggled by its bit and reported by it, except that the state of
// the vertical buttons is read from ReadDocBarOptions.
constexpr DocBarFlagCommand kFlagCommands[] = {
    {kCmdDocumentBarFileExtensions, 0x80},   {kCmdDocumentBarSortButtons, 0x400},
    {kCmdDocumentBarVerticalButtons, 0x800}, {kCmdDocumentBarCenteredButtons, 0x8000},
    {kCmdDocumentBarMaximumWidth, 0x10000},
};

const DocBarFlagCommand *FlagCommandOf(TCommandId id)
{
    for (const DocBarFlagCommand &command : kFlagCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

bool IsPlaceCommand(TCommandId id)
{
    // Five ids in a row; the distance from the first, 0 to 4, is the position kept in the options.
    return id >= kCmdFirstDocumentBarPlace && id < kCmdFirstDocumentBarPlace + 5;
}

// Only marks the work as pending. ExecuteDocBarViewCommand and SetDocBarHiddenForSingle follow it
// with UpdateUINow, SetDocBarPlace does not.
void RequestBarRelayout()
{
    MainPendingFlags().DocBarRefreshPending = true;
    MainPendingFlags().SettingsSavePending = true;
}

std::vector<TDoc *> SelectedDocuments()
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    // Without a dispatcher the selection is empty, so callers need no test of their own.
    return dispatcher ? dispatcher->SelectedTogether() : std::vector<TDoc *>();
}

bool AllSelectedReadOnly()
{
    const std::vector<TDoc *> docs = SelectedDocuments();
    // all_of is true for an empty range, hence the separate test: with nothing selected the
    // command must not show as checked. A document with sfRevoveZedu counts as read-only, so it
    // cannot keep the others from being made writable again.
    return !docs.empty() && std::all_of(docs.begin(), docs.end(), [](const TDoc *doc) {
        return doc->StateFlag(sfReadOnly) || doc->StateFlag(sfRevoveZedu);
    });
}

// Every selected document but the Revove Zedu becomes read-only, or all of them writable
// again when they all are read-only already.
void ToggleSelectedReadOnly()
{
    // Decided once, before the loop, because each change would affect the answer. With one of
    // three ordinary documents read-only, the goal is read-only and the other two change.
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
    // A false result skips the update and also keeps the caller from offering to close the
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
        // Any nonzero byte counts as shown, so a stored 5 becomes 0 and the next toggle gives 1.
        view.DocBar[kShownByte] = view.DocBar[kShownByte] != 0 ? 0 : 1;
    } else if (IsPlaceCommand(id)) {
        view.DocBar[kPositionByte] = static_cast<uint8_t>(id - kCmdFirstDocumentBarPlace);
    } else if (const DocBarFlagCommand *command = FlagCommandOf(id)) {
        view.Flags ^= command->flag;
    }
    RequestBarRelayout();
    UpdateUINow();
}

int DocBarViewCommandState(TCommandId id)
{
    const TDocBarOptions options = ReadDocBarOptions();
    if (id == kCmdDocumentBar)
        return options.Shown ? 1 : 0;
    if (IsPlaceCommand(id))
        return options.Position == id - kCmdFirstDocumentBarPlace ? 1 : 0;
    // Has to stand before the table lookup, which also knows this id and would answer from the raw
    // bit.
    if (id == kCmdDocumentBarVerticalButtons)
        return options.HorizontalAtSides ? 0 : 1;
    if (const DocBarFlagCommand *command = FlagCommandOf(id))
        return (GetOptionsHolder().View.Flags & command->flag) != 0 ? 1 : 0;
    return -1;
}

bool IsDocBarViewCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    const TDocBarOptions options = ReadDocBarOptions();
    if (!c.Document())
        return false;
    if (options.HideForSingle && c.facts.OpenDocumentCount() < 2)
        return c.Disable(drMoreDocuments);
    // Also true outside full screen. In full screen the bar needs its option bit or the embedded
    // position, where the tool band decides whether it shows.
    const bool fullScreenKeeps =
        !c.facts.FullScreen() ||
        (static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI) & kFullScreenKeepsDocBar) != 0 ||
        options.Position == dbpEmbedded;
    if (!fullScreenKeeps)
        return false;
    // Answered before the Shown test; otherwise a hidden bar could not be switched on again.
    if (id == kCmdDocumentBar)
        return true;
    if (!options.Shown)
        return false;
    const bool atSide = options.Position == dbpLeft || options.Position == dbpRight;
    const bool topOrBottom = options.Position == dbpTop || options.Position == dbpBottom;
    if (id == kCmdDocumentBarVerticalButtons)
        return atSide;
    // Centring needs a single row, and at the sides vertical buttons too. A bar at the left with
    // one row qualifies only while HorizontalAtSides is false.
    if (id == kCmdDocumentBarCenteredButtons) // centred buttons
        return options.Rows == 1 && (topOrBottom || (atSide && !options.HorizontalAtSides));
    if (id == kCmdDocumentBarMaximumWidth)
        return topOrBottom;
    // The places, file extensions and sorting get this far and need no more than a shown bar.
    return true;
}

void SetDocBarHiddenForSingle(bool hidden)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
    // Sets or clears the bit instead of flipping it, so repeating a call gives the same result.
    flags = hidden ? flags | kDocBarHiddenForSingleFlag : flags & ~kDocBarHiddenForSingleFlag;
    RequestBarRelayout();
    UpdateUINow();
}

bool DocBarFileCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdSelectAllDocuments, kCmdDeselectAllDocuments, kCmdReadOnlySelected,
                        kCmdCloseSelected, kCmdCloseAndDeleteActiveDocument,
                        kCmdCloseAndDeleteSelected});
}

bool ExecuteDocBarFileCommand(TCommandId id)
{
    // Without a dispatcher even a carried id returns false.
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
        // The argument is true for the selected documents and false for the active one.
        CloseAndDeleteDocuments(id == kCmdCloseAndDeleteSelected);
    } else if (CloseSelectedDocuments()) {
        // Reached only when closing went through. The condition above takes the one id left over,
        // so an id added to the carried list needs a branch before it, or it would close
        // documents.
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

TDocBarShowFacts ProgramDocBarShowFacts(const TDoc *active)
{
    TDocBarShowFacts facts;
    // The document itself is not examined, only whether there is one; the other facts come from
    // the program.
    facts.documentActive = active != nullptr;
    facts.openDocuments = OpenDocumentCount();
    facts.bandShown = GetToolbarDisplayMode() != 0;
    facts.fullScreen = GetCommandFacts().FullScreen();
    facts.fullScreenGui = static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI);
    facts.customizingToolbars = GetCommandManager().CustomizingToolbars();
    return facts;
}

bool DocBarEmbeddedInBand(const TDoc *active)
{
    return ReadDocBarOptions().Position == dbpEmbedded &&
           DocBarWanted(ProgramDocBarShowFacts(active));
}

TDocBarPlace CurrentDocBarPlace()
{
    const PackedBytes &bytes = GetOptionsHolder().View.DocBar;
    return {bytes[kShownByte], bytes[kPositionByte]};
}

void SetDocBarPlace(TDocBarPlace place)
{
    PackedBytes &bytes = GetOptionsHolder().View.DocBar;
    bytes[kShownByte] = place.shown;
    bytes[kPositionByte] = place.position;
    RequestBarRelayout();
}

bool DocBarInBandChecked()
{
    // Looks at the stored choice alone, so it can be true while DocBarEmbeddedInBand is false, for
    // instance when the toolbars are switched off.
    const TDocBarPlace place = CurrentDocBarPlace();
    return place.shown != 0 && place.position == dbpEmbedded;
}

void CheckDocBarInBand(bool checked, TDocBarPlace atOpening)
{
    // A bar that opened at the left goes to the band when checked and back to the left, shown,
    // when unchecked. The shown flag of atOpening plays no part.
    if (checked)
        SetDocBarPlace({1, dbpEmbedded});
    else if (atOpening.position != dbpEmbedded)
        SetDocBarPlace({1, atOpening.position});
    else
        SetDocBarPlace({0, dbpEmbedded});
}

bool DocBarWanted(const TDocBarShowFacts &facts)
{
    const TDocBarOptions options = ReadDocBarOptions();
    if (!options.Shown || !facts.documentActive)
        return false;
    // Customizing lifts the single-document limit, which in effect helps only an embedded bar,
    // because the test further down hides one in any other position.
    if (options.HideForSingle && facts.openDocuments < 2 && !facts.customizingToolbars)
        return false;
    // Settled before the customizing and full-screen tests, so from here the band alone decides
    // for an embedded bar.
    if (options.Position == dbpEmbedded)
        return facts.bandShown;
    if (facts.customizingToolbars)
        return false;
    return !facts.fullScreen || (facts.fullScreenGui & kFullScreenKeepsDocBar) != 0;
}
