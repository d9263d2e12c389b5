// The list label and the line number that line painting draws beside a line: each is a
// line of its own auxiliary paragraph, painted with the heights of the line it labels.
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "layout/lines/LinePainter.h"
#include "layout/lines/TLine.h"

#include <memory>
#include <string>

namespace {

// What an auxiliary line borrows from the line it labels.
struct LineGeometry
{
    TBox *Box;
    int32_t Top;
    int32_t Ascent;
    int32_t TextAscent;
    int32_t Descent;
    int32_t Height;
    uint32_t Flags;
};

LineGeometry GeometryOf(const TLine &line)
{
    return {line.Box,     line.Top,    line.Ascent, line.TextAscent,
            line.Descent, line.Height, line.Flags};
}

void SetGeometry(TLine &line, const LineGeometry &geometry)
{
    line.Box = geometry.Box;
    line.Top = geometry.Top;
    line.Ascent = geometry.Ascent;
    line.TextAscent = geometry.TextAscent;
    line.Descent = geometry.Descent;
    line.Height = geometry.Height;
    line.Flags = geometry.Flags;
}

} // namespace

void LinePainter::PaintAuxiliaryLine(TLine &aux, int32_t right, int32_t passes)
{
    aux.Par->SpaceBeforeInEffect = line_.GetSpaceAbove();
    const LineGeometry saved = GeometryOf(aux);
    LineGeometry borrowed = GeometryOf(line_);
    borrowed.Flags = aux.Flags | kLineCarriesOwnerSpaceAbove;
    SetGeometry(aux, borrowed);
    // right is a device x; the auxiliary line's positions start at its box's inner left.
    const int32_t left = right - Zoom(aux.TextWidth()) - Zoom(aux.GetCharX(0)) -
                         TwipsToPixels(surroundings_.BoxFrame(aux).InnerLeft);
    aux.Paint(dc_, left, passes, y_);
    SetGeometry(aux, saved);
}

void LinePainter::PaintListLabel()
{
    if (!line_.ShowsListLabel())
        return;
    TPar &label = *par_.LabelPar();
    label.Attrs() = par_.Attrs();
    label.Attrs().Alignment = 0; // a label stands at the indent, whatever the text's alignment
    label.SetFlags(label.Flags() | kParIsListLabel);
    if (label.Lines().empty())
        label.ResetLayout(true, kLabelLayoutWidth);
    if (label.Lines().empty())
        return;
    TLine &labelLine = *label.Lines().front();
    const int32_t textStart = CharX(0);
    PaintAuxiliaryLine(labelLine, textStart, passes_);
    if (Has(kPaintBackground) && !preview_ && highlights_.ListLabelsSelected(owner_)) {
        const TCompoundFragment *selection = highlights_.HighlightRanges(owner_, hkSelection);
        const TTextPos start{par_.GetIndex(), 0};
        if (selection && IsPosInFragmentClosed(start, *selection))
            highlights_.AddHighlightRect(
                owner_, hkSelection,
                {textStart - Zoom(labelLine.TextWidth()), y_, textStart, y_ + height_});
    }
}

void LinePainter::PaintLineNumber()
{
    const LineNumbering numbering = surroundings_.LineNumberingOf(line_);
    if (!Has(kPaintText) || numbering.Step <= 0 || line_.LineNumber <= 0 ||
        line_.LineNumber % numbering.Step != 0)
        return;
    TPar number(&owner_);
    SetDefaultParAttrs(number.Attrs());
    number.Attrs().LineSpacing = par_.Attrs().LineSpacing;
    number.Attrs().LineMultiple = par_.Attrs().LineMultiple;
    number.SetFlags(kParIsListLabel);
    const std::string digits = std::to_string(line_.LineNumber);
    number.AppendText(std::u16string(digits.begin(), digits.end()));
    number.ResetLayout(true, kLabelLayoutWidth);
    if (number.Lines().empty())
        return;
    PaintAuxiliaryLine(*number.Lines().front(), x_ - TwipsToPixels(numbering.Distance), kPaintText);
}
