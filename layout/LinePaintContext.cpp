/*
 * Answers line painting's questions with defaults: colours come from the colour manager, a line's
 * frame from its box, and LinePainting hands out the context the slot holds.
 */
#include "layout/LinePaintContext.h"

#include "document/TPar.h"
#include "foundation/TColorManager.h"
#include "layout/TBox.h"
#include "layout/TLine.h"

namespace {

// Defined before slot, which takes it as fallback: objects in one source file are constructed in
// order of definition.
LinePaintContext defaultContext;
ServiceSlot<LinePaintContext> slot =
    ServiceSlot<LinePaintContext>::Optional("line paint context", defaultContext);

} // namespace

LineBoxFrame LinePaintContext::BoxFrame(const TLine &line) const
{
    // An unplaced line filled to 9000 twips with a right indent of 360 reports a width of 9360.
    if (const TBox *box = line.Box)
        return {box->Width(), box->InnerMargins.left, box->InnerMargins.right, box->Height()};
    // Not placed yet: the width the line was filled to.
    return {line.AvailableWidth + line.Par->Attrs().RightIndent, 0, 0, line.Height};
}

uint32_t LinePaintContext::PaletteColor(TColorSchemeSlot slot) const
{
    return ColorManager().ActivePalette().Color(slot);
}

uint32_t LinePaintContext::AdjustToBackground(uint32_t color) const
{
    return ColorManager().AdjustToBackground(color);
}

uint32_t LinePaintContext::AdjustToColor(uint32_t color, uint32_t background) const
{
    return ColorManager().AdjustToColor(color, background);
}

ServiceSlot<LinePaintContext> &LinePaintContextSlot()
{
    return slot;
}

LinePaintContext &LinePainting()
{
    return slot.Get();
}
