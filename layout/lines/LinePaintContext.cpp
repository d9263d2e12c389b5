/*
 * Holds the program-wide slots through which line painting reaches its palette, paint target,
 * highlights and line surroundings. A slot with nothing installed answers with a plain object of
 * its role class, so callers get a usable object either way. ScopedLinePaintContext puts one
 * object into the four slots for its lifetime. The default answers defined here draw on the color
 * manager or on the line's box.
 */
#include "layout/lines/LinePaintContext.h"

#include "document/TPar.h"
#include "foundation/colors/TColorManager.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "platform/ServiceSlotListing.h"

namespace {

// Each default object stands ahead of its slot because definitions in one source file are
// initialized in order.
PaintPalette noPalette;
ServiceSlot<PaintPalette> paletteSlot =
    ServiceSlot<PaintPalette>::Optional("paint palette", noPalette);
PaintTarget noTarget;
ServiceSlot<PaintTarget> targetSlot = ServiceSlot<PaintTarget>::Optional("paint target", noTarget);
HighlightCollector noHighlights;
ServiceSlot<HighlightCollector> highlightsSlot =
    ServiceSlot<HighlightCollector>::Optional("highlight collector", noHighlights);
LineSurroundings noSurroundings;
ServiceSlot<LineSurroundings> surroundingsSlot =
    ServiceSlot<LineSurroundings>::Optional("line surroundings", noSurroundings);

} // namespace

LineBoxFrame LineSurroundings::BoxFrame(const TLine &line) const
{
    // A line filled to 9000 twips with a right indent of 360 and no box yet gets a frame 9360
    // wide, without margins and as high as the line.
    if (const TBox *box = line.Box)
        return {box->Width(), box->InnerMargins.left, box->InnerMargins.right, box->Height()};
    // Not placed yet: the width the line was filled to.
    return {line.AvailableWidth + line.Par->Attrs().RightIndent, 0, 0, line.Height};
}

uint32_t PaintPalette::PaletteColor(TColorSchemeSlot slot) const
{
    return ColorManager().ActivePalette().Color(slot);
}

uint32_t PaintPalette::AdjustToBackground(uint32_t color) const
{
    return ColorManager().AdjustToBackground(color);
}

uint32_t PaintPalette::AdjustToColor(uint32_t color, uint32_t background) const
{
    return ColorManager().AdjustToColor(color, background);
}

ServiceSlot<PaintPalette> &PaintPaletteSlot()
{
    return paletteSlot;
}
QM_LIST_SLOT(PaintPaletteSlot)

PaintPalette &GetPaintPalette()
{
    return paletteSlot.Get();
}

ServiceSlot<PaintTarget> &PaintTargetSlot()
{
    return targetSlot;
}
QM_LIST_SLOT(PaintTargetSlot)

PaintTarget &GetPaintTarget()
{
    return targetSlot.Get();
}

ServiceSlot<HighlightCollector> &HighlightCollectorSlot()
{
    return highlightsSlot;
}
QM_LIST_SLOT(HighlightCollectorSlot)

HighlightCollector &GetHighlightCollector()
{
    return highlightsSlot.Get();
}

ServiceSlot<LineSurroundings> &LineSurroundingsSlot()
{
    return surroundingsSlot;
}
QM_LIST_SLOT(LineSurroundingsSlot)

LineSurroundings &GetLineSurroundings()
{
    return surroundingsSlot.Get();
}

// The context converts to a different base for each slot, so the four share one object, which must
// outlive this one.
ScopedLinePaintContext::ScopedLinePaintContext(LinePaintContext &context)
    : palette_(PaintPaletteSlot(), context), target_(PaintTargetSlot(), context),
      highlights_(HighlightCollectorSlot(), context), surroundings_(LineSurroundingsSlot(), context)
{
}
