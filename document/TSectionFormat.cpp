/*
 * Works out where a section's columns lie on the text width and rescales stored widths when that
 * width changes. Equal columns are computed from the count and one gap, unequal ones are summed
 * from their stored widths and gaps. The column count is clamped to 1..64 before it bounds an
 * index into the stored columns.
 */
#include "document/TSectionFormat.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t ColumnCountOf(const TSectionFormat &format)
{
    return std::clamp(format.ColumnCount, 1, kMaxColumns);
}

// A negative gap is damaged data; it reaches no further than no gap.
int32_t HalfGap(int32_t gap)
{
    return std::max(gap, 0) / 2;
}

void PlaceEqualColumn(const TSectionFormat &format, int32_t textWidth, int32_t n, int32_t i,
                      TColumnGeometry &out)
{
    if (n == 1) { // no gap to share: the one column spans the text width
        out.Width = textWidth;
        out.Gap = 0;
        out.Left = 0;
        return;
    }
    // Together the gaps take at most 70% of the text width, which leaves room for the columns.
    // With 9000 twips, 3 columns and gap 720 the limit is 3150 per gap, so the gap stays 720, the
    // width is 2520 and the columns start at 0, 3240 and 6480.
    out.Gap = std::min(format.ColumnGap, textWidth * 7 / 10 / (n - 1));
    out.Width = std::max(0, (textWidth - out.Gap * (n - 1)) / n);
    out.Left = i * (out.Width + out.Gap);
}

void PlaceStoredColumn(const TSectionFormat &format, int32_t i, TColumnGeometry &out)
{
    out.Width = format.Columns[i].Width;
    out.Gap = format.Columns[i].Gap;
    out.Left = 0;
    for (int32_t k = 0; k < i; ++k)
        out.Left += format.Columns[k].Width + format.Columns[k].Gap;
}

} // namespace

void SetDefaultSectionFormat(TSectionFormat &format)
{
    std::memset(&format, 0, sizeof(format));
    format.BreakFlag = sbNewPage;
    format.ColumnCount = 1;
    format.EqualWidths = 1;
    format.ColumnGap = 720;
}

int32_t GetColumnGeometry(const TSectionFormat &format, const TPageSetup &setup, int32_t i,
                          TColumnGeometry &out)
{
    int32_t n = ColumnCountOf(format);
    i = std::clamp(i, 0, n - 1);
    int32_t previousGap;
    if (format.EqualWidths) {
        PlaceEqualColumn(format, setup.TextWidth, n, i, out);
        previousGap = out.Gap;
    } else {
        PlaceStoredColumn(format, i, out);
        previousGap = i > 0 ? format.Columns[i - 1].Gap : 0;
    }
    // Neighbouring extents meet in mid-gap: with width 2520 and gap 720, column 0 ends at 2880,
    // where column 1 begins. The outer edges get no share of a gap.
    out.ExtentStart = out.Left - (i > 0 ? HalfGap(previousGap) : 0);
    out.ExtentEnd = out.Left + out.Width + (i < n - 1 ? HalfGap(out.Gap) : 0);
    return out.ExtentEnd;
}

void FitColumnWidthsToTextWidth(TSectionFormat &format, const TPageSetup &setup)
{
    int32_t n = ColumnCountOf(format);
    if (n < 2 || format.EqualWidths)
        return;
    int32_t widths = 0;
    int32_t gaps = 0;
    for (int32_t i = 0; i < n; ++i) {
        widths += format.Columns[i].Width;
        if (i < n - 1)
            gaps += format.Columns[i].Gap;
    }
    if (widths + gaps == setup.TextWidth)
        return;
    // Gaps keep their size and the widths share the rest in proportion: 3000 and 5000 with gap
    // 1000 on 10000 twips become 3375 and 5625.
    for (int32_t i = 0; i < n; ++i)
        format.Columns[i].Width =
            platform::MulDiv(format.Columns[i].Width, setup.TextWidth - gaps, widths);
}

bool SameColumns(const TSectionFormat &a, const TSectionFormat &b)
{
    if (a.ColumnCount != b.ColumnCount || a.EqualWidths != b.EqualWidths ||
        a.ColumnGap != b.ColumnGap)
        return false;
    if (a.EqualWidths)
        return true;
    for (int32_t i = 0; i < ColumnCountOf(a); ++i) {
        if (a.Columns[i].Width != b.Columns[i].Width || a.Columns[i].Gap != b.Columns[i].Gap)
            return false;
    }
    return true;
}
