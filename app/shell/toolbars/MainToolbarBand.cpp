/*
 * Works out which toolbars show, as a 32-bit mask with one bit per toolbar type, and brings the
 * band in line with it. Facts about the target document, the project and the customising mode go
 * into a context, the context into a mask, and the mask is compared with the one the band last
 * showed. Bars are built first, then arranged, then refreshed, so the later steps work on bars
 * that exist.
 */
#include "app/shell/toolbars/MainToolbarBand.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/ListCommandFacts.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/shell/docbar/DocBarState.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>

namespace {

constexpr int kProjectToolbar = 14;
constexpr int kHeaderFooterToolbar = 15;
constexpr int kBulletedListToolbar = 16;
constexpr int kNumberedListToolbar = 17;
constexpr int kTableToolbar = 19;
constexpr int kSplitToolbar = 27;
constexpr int kPrintPreviewToolbar = 29;

uint32_t Bit(int type)
{
    return 1u << type;
}

} // namespace

TBandContext GatherBandContext(TDoc *target)
{
    TBandContext context;
    context.ProjectOpen = !GetOpenProjectPath().empty();
    context.Customizing = GetCommandManager().CustomizingToolbars();
    context.DocBarEmbedded = DocBarEmbeddedInBand(GetActiveDocument());
    // Without a target the document facts keep their false defaults, while the three facts above
    // are still read.
    if (target != nullptr) {
        context.InOneTable = IsSelectionInOneTable(*target);
        context.PrintPreview = target->PrintPreview();
        context.Split = target->SplitView.On;
        const TCommandFacts &facts = GetCommandFacts();
        context.HeaderFooter = facts.EditingHeaderFooter(*target);
        const TListFacts lists = facts.ListFacts(*target);
        // At most one of the two flags is set: both need a single list, and NumberedLevel picks
        // between them.
        context.NumberedList = lists.OneList != kNoHandle && lists.NumberedLevel;
        context.BulletedList = lists.OneList != kNoHandle && !lists.NumberedLevel;
    }
    return context;
}

uint32_t ToolbarBandMask(const TToolbarSettings &settings, const TBandContext &context)
{
    uint32_t mask = DefaultBandMask(settings.Style);
    if (context.ProjectOpen)
        mask |= Bit(kProjectToolbar);
    if (!context.Customizing) {
        if (context.InOneTable)
            mask |= Bit(kTableToolbar);
        if (context.HeaderFooter)
            mask |= Bit(kHeaderFooterToolbar);
        if (context.BulletedList)
            mask |= Bit(kBulletedListToolbar);
        if (context.NumberedList)
            mask |= Bit(kNumberedListToolbar);
        if (context.Split)
            mask |= Bit(kSplitToolbar);
        if (context.PrintPreview)
            mask |= Bit(kPrintPreviewToolbar);
    }
    // Switching off comes after the additions, so it wins over style and context. The document bar
    // is added later and is not affected.
    for (int type : settings.DisabledToolbars)
        if (type >= 0 && type < kToolbarTypeCount)
            mask &= ~Bit(type);
    if (context.DocBarEmbedded)
        mask |= Bit(kBandDocumentBar);
    return mask;
}

bool UpdateToolbarControls(TCommandBarBand &band, TDoc *target)
{
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    TMainPendingFlags &pending = MainPendingFlags();
    // Read before any rebuilding, so the return value can compare old and new size.
    const int32_t thickness = band.Thickness();
    const TBandPosition position = GetToolBandPosition();
    bool rearrange = false;
    if (!pending.CommandBarsBuilt || band.Position() != position) {
        pending.CommandBarsBuilt = true;
        band.BuildBars(settings, position);
        rearrange = true;
    }
    const uint32_t mask = ToolbarBandMask(settings, GatherBandContext(target));
    if (mask != band.Visible) {
        // The highest context toolbar that appears is brought into view.
        const uint32_t appeared = mask & ~band.Visible & 0x7FFFFC00u;
        // The constant above keeps bits 10 to 30, the range walked here. If types 14 and 19 appear
        // together, 19 is met first and revealed.
        for (int type = 30; type >= 10 && appeared != 0; --type)
            if ((appeared >> type) & 1u) {
                band.Reveal = type;
                break;
            }
        band.Visible = mask;
        rearrange = true;
    }
    if (rearrange)
        band.ArrangeBars(false);
    band.UpdateAllBars();
    return band.Thickness() != thickness;
}
