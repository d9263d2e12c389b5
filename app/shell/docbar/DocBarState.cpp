/*
 * Keeps the document bar's place and visibility in the view options and decides whether it shows.
 * The setters write the options, then raise pending flags that the next refresh of the main window
 * acts on. DocBarWanted weighs the options against facts that ProgramDocBarShowFacts gathers.
 */
#include "app/shell/docbar/DocBarState.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "foundation/settings/TOptionsHolder.h"

void RequestDocBarRelayout()
{
    // Nothing is laid out here. While the bar is hidden, DocBarPlacement::Update returns before it
    // reads this flag, so the request waits until the bar shows.
    MainPendingFlags().DocBarRefreshPending = true;
    MainPendingFlags().SettingsSavePending = true;
}

void SetDocBarHiddenForSingle(bool hidden)
{
    int32_t &flags = GetOptionsHolder().View.Flags;
    flags = hidden ? flags | kDocBarHiddenForSingleFlag : flags & ~kDocBarHiddenForSingleFlag;
    RequestDocBarRelayout();
    UpdateUINow();
}

TDocBarShowFacts ProgramDocBarShowFacts(const TDoc *active)
{
    TDocBarShowFacts facts;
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
    // Raw bytes, without the limits ReadDocBarOptions applies, so writing them back restores
    // exactly what was stored.
    return {bytes[kDocBarShownByte], bytes[kDocBarPositionByte]};
}

void SetDocBarPlace(TDocBarPlace place)
{
    PackedBytes &bytes = GetOptionsHolder().View.DocBar;
    bytes[kDocBarShownByte] = place.shown;
    bytes[kDocBarPositionByte] = place.position;
    RequestDocBarRelayout();
}

bool DocBarInBandChecked()
{
    const TDocBarPlace place = CurrentDocBarPlace();
    return place.shown != 0 && place.position == dbpEmbedded;
}

void CheckDocBarInBand(bool checked, TDocBarPlace atOpening)
{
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
    // Customizing lifts the rule for a single document, so a bar in the band stays there to be
    // worked on.
    if (options.HideForSingle && facts.openDocuments < 2 && !facts.customizingToolbars)
        return false;
    // In the band the bar follows the band alone; the tests for customizing and full screen below
    // concern the other places.
    if (options.Position == dbpEmbedded)
        return facts.bandShown;
    if (facts.customizingToolbars)
        return false;
    return !facts.fullScreen || (facts.fullScreenGui & kFullScreenKeepsDocBar) != 0;
}
