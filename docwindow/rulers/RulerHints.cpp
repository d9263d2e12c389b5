/*
 * Turns a ruler hit into the text of its hint. RulerHintText switches on the hit's zone code and
 * either returns a fixed phrase or hands over to a helper that adds a measured value from the
 * ruler state. Margin wordings depend on mirror margins and the page, indent and tab hints on the
 * paragraph attributes, gap hints on the column geometry. An empty string comes back where there
 * is nothing to show.
 */
#include "docwindow/rulers/RulerHints.h"

#include "foundation/MeasureUnits.h"
#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"

#include <cstdlib>
#include <string>

namespace {

// The three wordings of a margin: without mirror margins, on an even and on an odd page.
struct MarginWords
{
    const char *plain, *even, *odd;
};

constexpr MarginWords kLeftMarginPart{"Page left margin (", "Page inside margin (",
                                      "Page outside margin ("};
constexpr MarginWords kLeftMarginEdge{"Change page left margin", "Change page inside margin",
                                      "Change page outside margin"};
constexpr MarginWords kRightMarginEdge{"Change page right margin", "Change page outside margin",
                                       "Change page inside margin"};
constexpr MarginWords kRightMarginPart{"Page right margin (", "Page outside margin (",
                                       "Page inside margin ("};

// PageIndex 0 counts as even, so with mirror margins its left margin reads "inside" and its right
// margin "outside"; PageIndex 1 swaps the two. The tables hold the swap, so the test here is the
// same for both sides.
AnsiString Pick(const MarginWords &words, const TRulerState &state)
{
    if (state.PageSetup.MirrorMargins == 0)
        return words.plain;
    return state.PageIndex % 2 == 0 ? words.even : words.odd;
}

// Closes the bracket that the wording opens, so the text passed in must end with "(".
AnsiString WithValue(AnsiString text, int32_t twips)
{
    return text + FormatMeasure(twips) + ")";
}

AnsiString IndentHint(const TRulerHit &hit, const TRulerState &state)
{
    const bool right = hit.Code == rhRightIndent;
    // The left and right indents may be taken from different attributes, so the side is settled
    // before a value is read.
    const TParAttrs &shown = ShownIndents(state, right);
    AnsiString text;
    const char *what = nullptr;
    if (hit.Code == rhFirstIndent) {
        // The sign goes into the wording and the number is shown without it: a first indent of
        // -360 twips reads as an outdent of 360.
        const int32_t first = shown.FirstIndent;
        text =
            WithValue(first < 0 ? "First line outdent (" : "First line indent (", std::abs(first));
        what = "first line indent/outdent";
    } else if (right) {
        text = WithValue("Right indent (", shown.RightIndent);
        what = "right indent";
    } else {
        text = WithValue("Left indent (", shown.LeftIndent);
        what = "left indent";
    }
    // An unset attribute means the selected paragraphs differ in it; the value already in the text
    // is then followed by a note saying so.
    const bool mixed = hit.Code == rhFirstIndent
                           ? IsParAttrUnset(state.ParAttrs, pfFirstIndent)
                           : IsParAttrUnset(state.ParAttrs, right ? pfRightIndent : pfLeftIndent);
    if (mixed)
        text += AnsiString(" (selected paragraphs have not the same value of ") + what + " each)";
    return text;
}

AnsiString TabHint(const TRulerHit &hit, const TRulerState &state)
{
    const TTabTable &tabs = TabManager().Table(state.ParAttrs.TabTable);
    // A hit that names no stop carries -1, and an index past the table's end would read outside
    // it; both give an empty hint.
    if (hit.Tab < 0 || hit.Tab >= static_cast<int32_t>(tabs.size()))
        return {};
    return WithValue("Tab position (", TabWordPosition(tabs[hit.Tab]));
}

AnsiString GapHint(const TRulerHit &hit, const TRulerState &state)
{
    TColumnGeometry column{}, next{};
    GetColumnGeometry(state.Section, state.PageSetup, hit.Column, column);
    GetColumnGeometry(state.Section, state.PageSetup, hit.Column + 1, next);
    // The gap runs from the end of this column to the start of the next: with Left 0, Width 4320
    // and the next Left 5040 it is 720 twips.
    return "Column spacing: " + FormatMeasure(next.Left - column.Left - column.Width);
}

} // namespace

AnsiString RulerHintText(const TRulerHit &hit, const TRulerState &state, int32_t previewPosition)
{
    const TPageSetup &s = state.PageSetup;
    switch (hit.Code) {
    case rhTabSelector:
        return "Tab selector switch";
    case rhLeftMargin:
        return WithValue(Pick(kLeftMarginPart, state), s.LeftMargin);
    case rhLeftMarginEdge:
        return Pick(kLeftMarginEdge, state);
    case rhText:
        return previewPosition > 0 ? "Add new tab position: " + FormatMeasure(previewPosition)
                                   : AnsiString();
    case rhRightMarginEdge:
        return Pick(kRightMarginEdge, state);
    case rhRightMargin:
        return WithValue(Pick(kRightMarginPart, state), s.RightMargin);
    case rhFirstIndent:
    case rhLeftIndent:
    case rhLeftIndentBox:
    case rhRightIndent:
        return IndentHint(hit, state);
    case rhTabStop:
        return TabHint(hit, state);
    case rhTopMargin:
        // While the footer is edited the zone above the text is not the top margin, so it gets no
        // hint; rhBottomMargin does the same for the header.
        if (state.Story == rsFooter)
            return {};
        return WithValue("Top margin (", state.Story == rsHeader ? s.HeaderDistance : s.TopMargin);
    case rhTopMarginEdge:
        return "Change top margin";
    case rhBottomMargin:
        if (state.Story == rsHeader)
            return {};
        return WithValue("Bottom margin (",
                         state.Story == rsFooter ? s.FooterDistance : s.BottomMargin);
    case rhBottomMarginEdge:
        return "Change bottom margin";
    case rhInGap:
        return GapHint(hit, state);
    case rhGapLeftEdge:
    case rhGapRightEdge:
        return "Resize columns";
    case rhGapGrip:
        return "Change column spacing";
    // Hits on nothing, on the column strip and on a cell edge end here.
    default:
        return {};
    }
}
