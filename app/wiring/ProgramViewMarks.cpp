/*
 * Tells painting which locked ranges, matches and find hits to show, places the typing flash, and
 * runs the idle step behind all of these. One object fills three service slots for as long as it
 * lives. The range getters return null when there is nothing to show, and otherwise a pointer into
 * the document's own data, which the caller must not keep or free.
 */
#include "app/wiring/ProgramViewMarks.h"

#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/DocumentViewMarks.h"
#include "docwindow/FlashOverlay.h"
#include "editing/SelectionMatches.h"
#include "editing/TemporaryHighlight.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/LocatePosition.h"
#include "layout/PaintTarget.h"
#include "layout/caret/CaretGeometry.h"
#include "platform/fonts/FontFaces.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

// The slots receive this object itself, which is why the class cannot be copied.
ProgramViewMarks::ProgramViewMarks()
    : installedHost_(ViewMarksHostSlot(), *this), installedSource_(HighlightSourceSlot(), *this),
      installedFlash_(FlashPainterSlot(), *this)
{
}

ProgramViewMarks::~ProgramViewMarks() = default;

bool ProgramViewMarks::SpecialSymbolsShown(const TDoc &doc) const
{
    return GetPaintTarget().View(doc).FormattingMarks;
}

void ProgramViewMarks::ToggleSpecialSymbols(TDoc &)
{
    ExecuteCommand(kCmdSpecialSymbols);
}

const TCompoundFragment *ProgramViewMarks::LockedRanges(const TDoc &doc) const
{
    if (doc.FieldRegistry().LockFields().empty())
        return nullptr;
    return &doc.FieldRegistry().LockedRanges();
}

// The matches show once the search has finished.
const TCompoundFragment *ProgramViewMarks::ShownMatches(const TDoc &doc) const
{
    const TSelectionMatches &m = ViewMarksOf(doc).Matches;
    if (m.SearchState != kMatchesFinished || m.MatchCount() == 0)
        return nullptr;
    return &m.Matches;
}

const TCompoundFragment *ProgramViewMarks::FindHits(const TDoc &doc) const
{
    return ShowsFindResults(doc) ? SearchStateOf(doc).PanelHits.get() : nullptr;
}

namespace {

// How far the flash rectangle reaches beyond the character's box, in box heights: the
// largest frames do not fit and are left out, the later ones shrink into it.
constexpr int32_t kFlashReach = 3;

} // namespace

// Works out the character, format, colour, baseline origin and rectangle of a flash from its
// recorded position. On false the flash may be partly filled and must not be drawn. The paragraph
// index is not checked here, so it has to be valid on entry.
bool ProgramViewMarks::PlaceFlash(TDoc &doc, TFlash &flash)
{
    // An offset equal to the length has no character to read, so it is refused before CharAt.
    if (!doc.Window() || flash.Pos.Offset >= doc.ParagraphAt(flash.Pos.Par)->Length())
        return false;
    flash.Char = doc.ParagraphAt(flash.Pos.Par)->CharAt(flash.Pos.Offset);
    flash.Format = doc.TypingFormat.Typing;
    if (flash.Format[caSize] <= 0)
        return false;
    const int32_t color = flash.Format[caColor];
    // The automatic colour is replaced by 0, as it is a marker and not a colour to draw with.
    flash.Color = color == kAutoColor ? 0 : uint32_t(color);
    // A copy is located, so the position recorded in the flash stays as it was.
    TTextPos located = flash.Pos;
    LocatePosition(doc, located, false, nullptr);
    TCaretGeometry geometry;
    UpdateCaretShape(doc, flash.Format, TCaretSettings{}, CaretEnvironment{}, 0, nullptr, geometry);
    const TPoint top = ComputeCaretPoint(doc, located, geometry);
    const int32_t height = geometry.Font.Ascent + geometry.Font.Descent;
    if (height <= 0)
        return false;
    const QFontMetrics metrics(FlashFont(doc, flash.Format, flash.Format[caSize]));
    // At least 1, so that a character without an advance still gets a box.
    const int32_t width = std::max(1, int32_t(metrics.horizontalAdvance(QChar(flash.Char))));
    const int32_t reach = kFlashReach * height;
    flash.Origin = {top.x, top.y + geometry.Font.Ascent};
    // The rectangle is centred on the character across and extends by the reach above and below
    // its box. With top (100, 200), width 10, ascent 16 and height 20, the reach is 60, the origin
    // (100, 216) and the rectangle 45, 140, 165, 280.
    flash.Rect = {top.x + width / 2 - reach, top.y - reach, top.x + width / 2 + reach,
                  top.y + height + reach};
    return true;
}

void ProgramViewMarks::DrawFrame(TDoc &doc, const TFlash &, const TFlashEffect &)
{
    // The frame's own arguments are not used: the whole view is repainted.
    RepaintView(doc);
}

void ProgramViewMarks::RepaintFlashArea(TDoc &doc, const TFlash &)
{
    RepaintView(doc);
}

bool RunViewMarksIdle(TDoc &doc)
{
    if (HighlightStepDue(doc))
        HighlightTimerStep(doc);
    SearchSelectionMatches(doc);
    PaintFlashFrame(doc);
    // Read after the three steps, so that work finished in this very step no longer asks for
    // another. A match search state below 0 counts as no search.
    const DocumentViewMarks &marks = ViewMarksOf(doc);
    return marks.Highlight.State != 0 || marks.Matches.SearchState >= 0 ||
           marks.Flash.State >= fsRecorded;
}
