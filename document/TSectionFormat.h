#pragma once
// The property block of a section: its break kind and its columns. The block is copied,
// swapped and merged as a whole.
#include "document/TPageSetup.h"

#include <cstdint>

constexpr int32_t kMaxColumns = 64;
// A value that differs between the sections of a merged format.
constexpr int32_t kUnsetSectionValue = INT32_MIN;

enum TSectionBreak : uint8_t
{
    sbContinuous = 0, // the next section shares this section's page setup
    sbNewPage = 1,
    sbEvenPage = 2, // the next section starts on an even page
    sbOddPage = 3,
};

// Where a column lies, in twips from the text's left edge; the extent reaches halfway
// into the gaps beside the column.
struct TColumnGeometry
{
    int32_t Left;
    int32_t Width;
    int32_t Gap; // after the column
    int32_t ExtentStart;
    int32_t ExtentEnd;
};

struct TSectionFormat
{
    uint8_t BreakFlag; // TSectionBreak of the break that ends the section
    int32_t ColumnCount;
    int32_t EqualWidths; // 1: all columns equal
    int32_t ColumnGap;   // for equal columns
    // For unequal columns; only the stored width and gap are read.
    TColumnGeometry Columns[kMaxColumns];
    int32_t LineBetween; // 1: a line between columns
};

// A new-page break, one column, equal widths, gap 720, everything else 0.
void SetDefaultSectionFormat(TSectionFormat &format);

// The geometry of column i of the section's columns on the setup's text width; returns
// the extent end.
int32_t GetColumnGeometry(const TSectionFormat &format, const TPageSetup &setup, int32_t i,
                          TColumnGeometry &out);
// Rescales unequal column widths so that widths and the gaps between them fill the text
// width; nothing for fewer than two or equal columns.
void FitColumnWidthsToTextWidth(TSectionFormat &format, const TPageSetup &setup);
// Equal column count, equal-widths flag and gap, and for unequal columns every width and
// gap.
bool SameColumns(const TSectionFormat &a, const TSectionFormat &b);
