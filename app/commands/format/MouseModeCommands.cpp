#include "app/commands/format/MouseModeCommands.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/boards/ProgramFormatPalette.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/SelectionServices.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/TOperationHistory.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "editing/FormatBrush.h"
#include "editing/FormatOperationHandlers.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QCursor>

namespace {

// Mode 0 replaces the selection by the caret at its moving end.
constexpr uint8_t kCaretOnly = 0;

bool HasTextSelection(const TDoc &doc)
{
    return !IsFragmentEmpty(&doc.Selection());
}

// Whether one range of the selection spans paragraphs or reaches its paragraph's end.
bool SelectionCoversParagraphs(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return false;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        if (range.Start.Par != range.End.Par ||
            range.End.Offset >= doc.ParagraphAt(range.End.Par)->Length() - 1)
            return true;
    }
    return false;
}

// In one table the brush keeps what part of it was selected and, for every selected row,
// the row's record holding the selected cells' formats in their order.
void FillFormatBrushRows(TDoc &doc, TFormatBrush &brush)
{
    if (!IsSelectionInOneTable(doc))
        return;
    brush.TableMode = GetTableSelectionExtent(doc);
    auto cells = CloneFragment(doc.Selection());
    SplitRangesAtCells(doc, *cells);
    int32_t lastRow = -1;
    for (int32_t i = 0; i < cells->Count(); ++i) {
        const int32_t par = cells->GetRange(i)->Start.Par;
        const int32_t row = GetTableRowHandle(doc, par);
        const int32_t cell = GetCellIndex(doc, par);
        const TTableRow *record = doc.TableRow(static_cast<ObjectHandle>(row));
        if (IsRowEndPar(doc, par) || !record || cell < 0 || cell >= kMaxTableCells)
            continue;
        if (row != lastRow) {
            brush.Rows.push_back(*record);
            brush.Rows.back().CellCount = 0;
            lastRow = row;
        }
        TTableRow &kept = brush.Rows.back();
        if (kept.CellCount < kMaxTableCells)
            kept.Cells[kept.CellCount++] = record->Cells[cell];
    }
    ReleaseFragment(std::move(cells));
}

// The brush takes the selection's character format and, where the selection covers
// whole paragraphs, their paragraph format.
void FillFormatBrush(TDoc &doc)
{
    TFormatBrush &brush = FormatBrush();
    brush = TFormatBrush{};
    ClearCharAttrs(brush.CharAttrs);
    ClearParAttrs(brush.ParAttrs);
    brush.CharFormatFilled = true;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection)) {
        GetCharFormatAt(doc, doc.Caret, brush.CharAttrs);
        return;
    }
    GetCommonCharFormat(doc, &selection, *selection.Active(), brush.CharAttrs);
    if (SelectionCoversParagraphs(doc)) {
        GetCommonParFormat(doc, &selection, *selection.Active(), brush.ParAttrs);
        KeepParagraphLook(brush.ParAttrs);
        brush.ParFormatFilled = true;
    }
    FillFormatBrushRows(doc, brush);
}

// The colour the mouse mode's command gives the selection: the current one, or none when
// the selection has it already.
int32_t ToggledColor(TDoc &doc, TCharAttr attr, int32_t color, int32_t none)
{
    TCharAttrs common;
    if (HasTextSelection(doc))
        GetCommonCharFormat(doc, &doc.Selection(), *doc.Selection().Active(), common);
    return HasTextSelection(doc) && common[attr] == color ? none : color;
}

void ApplyColor(TDoc &doc, TCharAttr attr, int32_t color)
{
    TCharAttrs change;
    ClearCharAttrs(change);
    change[attr] = ToggledColor(doc, attr, color, kAutoColor);
    Perform(doc, TFormatFontRequest{.Fragment = &doc.Selection(), .Attrs = change});
}

void ApplyFormatBrushToSelection(TDoc &doc)
{
    Perform(doc, TApplyFormatBrushRequest{});
    if (!FormatPaletteApplying())
        DocSelection(doc).CollapseSelection(kCaretOnly);
}

// The pointer follows the new mode at once when the mouse is over the document.
void ResendMouseMove(TDoc &doc)
{
    TDocForm *form = DocumentFormOf(doc);
    if (!form || QApplication::widgetAt(QCursor::pos()) != form)
        return;
    const QPoint at = form->mapFromGlobal(QCursor::pos());
    form->WMMouseMove(MouseKeysNow(), at.x(), at.y());
}

// 704 and 705 in the Format Brush mode take the colour out of the brush.
void ExcludeFromFormatBrush(TCommandId id)
{
    TCharAttrs &attrs = FormatBrush().CharAttrs;
    attrs[id == kCmdHighlight ? caHighlight : caColor] = kUnsetCharAttr;
    FormatBrush().StyleName.clear();
    UpdateUINow();
}

void SetMouseMode(TDoc *doc, TCommandId id)
{
    TCommandManager &manager = GetCommandManager();
    const TMouseMode old = manager.MouseMode();
    const auto chosen = TMouseMode(id - kCmdNormalMouseMode);
    if (old == mmFormatBrush && (chosen == mmHighlight || chosen == mmFontColor))
        return ExcludeFromFormatBrush(id);
    TMouseMode mode = chosen == old ? mmNormal : chosen;
    if (doc && (mode == mmHighlight || mode == mmFontColor) && HasTextSelection(*doc)) {
        // With text selected the colour goes to it once; the mode stays normal.
        doc->History().PendingName = mode == mmHighlight ? onHighlight : onFontColor;
        manager.Execute(mode == mmHighlight ? kCmdApplyHighlightColor : kCmdApplyFontColor);
        mode = mmNormal;
    }
    if (mode == mmFormatBrush && doc)
        FillFormatBrush(*doc);
    manager.SetMouseMode(mode);
    if (doc) {
        TOptionsHolder &holder = GetOptionsHolder();
        (doc->PrintPreview() ? holder.Preview.View : holder.NormalView).MouseMode = mode;
        ResendMouseMove(*doc);
    }
    RequestUIUpdate();
}

bool IsModeCommand(TCommandId id)
{
    return id >= kCmdNormalMouseMode && id <= kCmdPickNewFormatFromDocument;
}

} // namespace

bool MouseModeCommandCarried(TCommandId id)
{
    return IsModeCommand(id) || id == kCmdApplyHighlightColor || id == kCmdApplyFontColor ||
           id == kCmdApplyFormatBrush;
}

bool ExecuteMouseModeCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (IsModeCommand(id)) {
        SetMouseMode(doc, id);
        return true;
    }
    if (!doc || !MouseModeCommandCarried(id))
        return false;
    const SelectionServices &services = GetSelectionServices();
    if (id == kCmdApplyHighlightColor)
        ApplyColor(*doc, caHighlight, services.HighlightColor());
    else if (id == kCmdApplyFontColor)
        ApplyColor(*doc, caColor, services.FontColor());
    else
        ApplyFormatBrushToSelection(*doc);
    return true;
}
