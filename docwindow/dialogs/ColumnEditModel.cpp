/*
 * Keeps the section format being edited and turns each control change into a change of it, then
 * derives from it everything the dialog shows. Init must come first, since the page setup it
 * stores feeds the width calculations and the unequal presets. After that the change methods alter
 * EditFormat and FirstRow, Controls reads both without altering them, and Result makes the format
 * to apply.
 */
#include "docwindow/dialogs/ColumnEditModel.h"

#include "editing/sections/PageFormatApplication.h"

#include <algorithm>

namespace {

constexpr uint8_t kRequestedSectionFormat = 255;

bool Unset(int32_t value)
{
    return value == kUnsetSectionValue;
}

int CheckState(int32_t value)
{
    return Unset(value) ? kCheckGrey : value != 0 ? 1 : 0;
}

} // namespace

void ColumnEditModel::Init(const TSectionFormat &format, const TPageSetup &setup)
{
    EditFormat = format;
    PageSetup = setup;
    FirstRow = 0;
    UpdateColumnPresets(setup);
}

// The preset replaces the whole format, so the line between, which no preset decides, is saved and
// put back.
void ColumnEditModel::PresetChosen(int preset)
{
    const int32_t lineBetween = EditFormat.LineBetween;
    EditFormat = ColumnPreset(preset);
    EditFormat.LineBetween = lineBetween;
    FirstRow = 0;
}

// One column is the same as the first preset, which also turns equal widths on. A higher count, or
// one typed while the count was unknown, recalculates all columns evenly, even unequal ones; a
// lower count keeps the widths of the columns that remain.
void ColumnEditModel::CountTyped(int32_t count)
{
    if (count == 1) {
        PresetChosen(cpOne);
        return;
    }
    const int32_t before = EditFormat.ColumnCount;
    EditFormat.ColumnCount = count;
    if (Unset(before) || count > before)
        ComputeSectionColumns(EditFormat, PageSetup);
    KeepFirstRowInRange();
}

void ColumnEditModel::LineBetweenSet(bool on)
{
    EditFormat.LineBetween = on ? 1 : 0;
}

void ColumnEditModel::WidthTyped(int row, int32_t width)
{
    const int32_t count = EditFormat.ColumnCount;
    if (Equal()) {
        // With equal columns a typed width is turned into the gap that leaves room for it. For a
        // text width of 9360, three columns of 2640 leave 1440, so each of the two gaps is 720;
        // columns too wide to fit give a gap of 0. A single column has no gap and would divide by
        // zero.
        if (count > 1)
            EditFormat.ColumnGap = std::max(0, PageSetup.TextWidth - width * count) / (count - 1);
        return;
    }
    // Rows count from the first one shown, so with FirstRow 2 row 0 edits the third column.
    EditFormat.Columns[FirstRow + row].Width = width;
}

void ColumnEditModel::SpacingTyped(int row, int32_t spacing)
{
    if (Equal())
        EditFormat.ColumnGap = spacing;
    else
        EditFormat.Columns[FirstRow + row].Gap = spacing;
}

// Both directions recalculate the columns, so switching off starts the separate widths from the
// equal layout. Switching on returns to the first column, the only one that can be edited then.
void ColumnEditModel::EqualWidthSet(bool on)
{
    EditFormat.EqualWidths = on ? 1 : 0;
    ComputeSectionColumns(EditFormat, PageSetup);
    if (on)
        FirstRow = 0;
}

void ColumnEditModel::Scrolled(int32_t position)
{
    FirstRow = Equal() ? 0 : position;
    KeepFirstRowInRange();
}

// The last page stays full: five columns allow first rows 0 to 2, and three or fewer allow only 0.
void ColumnEditModel::KeepFirstRowInRange()
{
    const int32_t count = Unset(EditFormat.ColumnCount) ? 0 : EditFormat.ColumnCount;
    FirstRow = std::clamp(FirstRow, 0, std::max(0, count - kColumnRows));
}

ColumnControls ColumnEditModel::Controls() const
{
    ColumnControls c;
    const int32_t count = EditFormat.ColumnCount;
    c.CountKnown = !Unset(count);
    c.Count = c.CountKnown ? count : 0;
    c.LineBetween = CheckState(EditFormat.LineBetween);
    c.LineBetweenShown = count != 1;
    c.EqualWidth = CheckState(EditFormat.EqualWidths);
    c.EqualWidthShown = count != 1;
    for (int i = 0; i < kColumnPresetCount; ++i)
        c.PresetFramed[i] = SameColumns(EditFormat, ColumnPreset(i));
    c.WidthAreaShown = c.CountKnown;
    // Without a common count there are no columns to describe, so the rows keep their defaults and
    // stay hidden.
    if (!c.CountKnown)
        return c;
    const bool equal = Equal();
    c.ScrollShown = count > kColumnRows;
    c.ScrollEnabled = !equal;
    c.ScrollRange = std::max(0, count - kColumnRows);
    c.ScrollPosition = FirstRow;
    for (int i = 0; i < kColumnRows; ++i) {
        ColumnRowControls &row = c.Rows[i];
        const int32_t column = FirstRow + i;
        row.Shown = column < count;
        if (!row.Shown)
            continue;
        TColumnGeometry geometry{};
        GetColumnGeometry(EditFormat, PageSetup, column, geometry);
        row.Column = column + 1;
        row.WidthEnabled = count >= 2 && (!equal || column == 0);
        row.Width = count == 1 ? PageSetup.TextWidth : geometry.Width;
        row.SpacingShown = column + 1 < count;
        row.SpacingEnabled = !equal || column == 0;
        row.Spacing = geometry.Gap;
    }
    return c;
}

// The fitting is done on a copy, so the values being edited stay as typed.
TSectionFormat ColumnEditModel::Result() const
{
    TSectionFormat result = EditFormat;
    result.BreakFlag = kRequestedSectionFormat;
    FitColumnWidthsToTextWidth(result, PageSetup);
    return result;
}

bool ColumnEditsValid(const ColumnControls &controls, bool countValid,
                      const std::array<bool, kColumnRows> &widthValid,
                      const std::array<bool, kColumnRows> &spacingValid)
{
    if (!countValid)
        return false;
    for (int i = 0; i < kColumnRows; ++i) {
        const ColumnRowControls &row = controls.Rows[i];
        if (!controls.WidthAreaShown || !row.Shown)
            continue;
        if (!widthValid[i] || (row.SpacingShown && !spacingValid[i]))
            return false;
    }
    return true;
}

void ApplyColumnsDialog(TDoc &doc, const TSectionFormat &format, TApplyTo applyTo)
{
    doc.SetViewMode(vmPrintLayout);
    TPageFormatChange change;
    change.ApplyTo = applyTo;
    change.What = pfSectionFormat;
    change.SectionFormat = format;
    ApplyPageFormat(doc, change);
}
