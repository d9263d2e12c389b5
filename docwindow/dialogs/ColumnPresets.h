#pragma once
// The five column layouts the Columns dialog and the toolbar's column menu offer: one, two
// and three equal columns, and two unequal ones with the narrow column left or right, each
// with 720 twips between the columns.
#include "document/TPageSetup.h"
#include "document/TSectionFormat.h"

#include <array>

enum TColumnPreset : int
{
    cpOne = 0,
    cpTwo,
    cpThree,
    cpLeft,
    cpRight,
};
constexpr int kColumnPresetCount = 5;

// Recomputes the unequal presets' widths from the page setup's text width.
void UpdateColumnPresets(const TPageSetup &setup);
const TSectionFormat &ColumnPreset(int preset);
// For two or more columns, every column's width and gap as the equal layout gives them;
// the equal-widths flag stays as it is.
void ComputeSectionColumns(TSectionFormat &format, const TPageSetup &setup);
