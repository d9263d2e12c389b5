/*
 * Gathers the colours a file's colour table must hold into the save context. Styles are read
 * first, then the table rows, then the paragraphs with their inline codes, and they all end in
 * CollectColor, which appends values not yet seen. A colour's index is its place in that list, so
 * the order of the passes decides the numbering. The list is reset at the start, so marking a
 * context again does not add to old results.
 */
#include "files/UsedFormatting.h"

#include "document/BorderLineType.h"
#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "files/ParCodeWalk.h"
#include "foundation/colors/HighlightColors.h"

#include <algorithm>

namespace {

// INT32_MIN stands for no colour here, and the automatic colour already has index 0. Colours A, B,
// A met in that order leave automatic, A, B at indices 0, 1 and 2.
void CollectColor(int32_t color, TSaveContext &context)
{
    std::vector<uint32_t> &colors = context.UsedColors;
    auto value = static_cast<uint32_t>(color);
    if (color == INT32_MIN || value == kAutomaticColor)
        return;
    if (std::find(colors.begin(), colors.end(), value) == colors.end())
        colors.push_back(value);
}

bool IsColorCode(uint8_t code)
{
    return code == caUnderlineColor || code == caColor || code == caHighlight;
}

void CollectParAttrColors(const TParAttrs &attrs, TSaveContext &context)
{
    MarkBorderSetColours(attrs.BorderSet, context);
    // Negative shadings are left out here, before CollectColor casts the value to unsigned.
    if (attrs.Shading >= 0)
        CollectColor(attrs.Shading, context);
}

void CollectStyleColors(const TStyle &style, TSaveContext &context)
{
    CollectParAttrColors(style.ParAttrs, context);
    for (int attr : {caColor, caHighlight, caUnderlineColor})
        CollectColor(style.CharAttrs[attr], context);
}

void CollectRowColors(const TTableRow &row, TSaveContext &context)
{
    CollectColor(row.Background, context);
    // The clamp keeps the index below kMaxTableCells whatever count the record holds.
    for (int32_t c = 0; c < std::clamp(row.CellCount, 0, kMaxTableCells); ++c) {
        for (const TBorderLine &line : row.Cells[c].Borders)
            CollectColor(line.Color, context);
        CollectColor(row.Cells[c].Background, context);
    }
}

void CollectParColors(const TPar &par, TSaveContext &context)
{
    CollectParAttrColors(par.Attrs(), context);
    ForEachInlineCode(par, [&](uint8_t code, uint32_t value, int32_t) {
        if (IsColorCode(code))
            CollectColor(static_cast<int32_t>(value), context);
    });
}

// Every table row is named by exactly one row-end code.
void CollectTableColors(const TPar &par, TSaveContext &context)
{
    ForEachInlineCode(par, [&](uint8_t code, uint32_t value, int32_t) {
        // The code's value is the row's handle; a handle that finds no row is passed over.
        const TTableRow *row = code == icRowEnd ? context.Doc.TableRow(value) : nullptr;
        if (row)
            CollectRowColors(*row, context);
    });
}

} // namespace

void MarkUsedFormatting(TSaveContext &context)
{
    context.UsedColors.assign(1, kAutomaticColor);
    const TDoc &doc = context.Doc;
    const TStyleList &styles = doc.Styles();
    for (int32_t s = 0; s < styles.Count(); ++s)
        CollectStyleColors(styles[s], context);
    // A separate pass ahead of the paragraphs: the rows of the last table come before the colours
    // of the first paragraph. Joining the two loops would renumber the colours.
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        CollectTableColors(*doc.ParagraphAt(i), context);
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        CollectParColors(*doc.ParagraphAt(i), context);
    // CollectUsedLists sets the real count, so it has to run after this pass or its result is
    // lost.
    context.UsedListCount = 0;
}

void MarkBorderSetColours(int32_t borderSet, TSaveContext &context)
{
    for (const TBorderLine &line : GetBorderSet(borderSet)->Lines)
        MarkBorderLineColour(line, context);
}

void MarkBorderLineColour(const TBorderLine &line, TSaveContext &context)
{
    if (TBorderLineType(line.Type) != TBorderLineType::None)
        CollectColor(line.Color, context);
}
