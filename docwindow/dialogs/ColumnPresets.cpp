/*
 * Holds one shared table of the five column presets and works out evenly divided columns. The
 * table is built on first use with counts and gaps; the two unequal presets get their widths from
 * UpdateColumnPresets, so they fit the page setup passed last.
 */
#include "docwindow/dialogs/ColumnPresets.h"

namespace {

constexpr int32_t kPresetGap = 720;

std::array<TSectionFormat, kColumnPresetCount> &Presets()
{
    static std::array<TSectionFormat, kColumnPresetCount> presets = [] {
        std::array<TSectionFormat, kColumnPresetCount> made{};
        const int32_t counts[kColumnPresetCount] = {1, 2, 3, 2, 2};
        for (int i = 0; i < kColumnPresetCount; ++i) {
            SetDefaultSectionFormat(made[i]);
            made[i].ColumnCount = counts[i];
            made[i].EqualWidths = i < cpLeft ? 1 : 0;
            made[i].ColumnGap = kPresetGap;
        }
        return made;
    }();
    return presets;
}

} // namespace

// The gap is taken off before the rest is split one to two: a text width of 9360 leaves 8640,
// giving columns of 2880 and 5760.
void UpdateColumnPresets(const TPageSetup &setup)
{
    const int32_t room = setup.TextWidth - kPresetGap;
    for (int preset : {cpLeft, cpRight}) {
        TSectionFormat &format = Presets()[preset];
        const bool narrowFirst = preset == cpLeft;
        format.Columns[0].Width = narrowFirst ? room / 3 : room * 2 / 3;
        format.Columns[0].Gap = kPresetGap;
        format.Columns[1].Width = narrowFirst ? room * 2 / 3 : room / 3;
        format.Columns[1].Gap = 0;
    }
}

const TSectionFormat &ColumnPreset(int preset)
{
    return Presets()[preset];
}

void ComputeSectionColumns(TSectionFormat &format, const TPageSetup &setup)
{
    if (format.ColumnCount < 2)
        return;
    if (format.ColumnGap == kUnsetSectionValue)
        format.ColumnGap = kPresetGap; // the sections differed; start from the usual spacing
    // The geometry is asked of a copy marked equal, so unequal columns also get even widths while
    // the caller's flag is kept.
    TSectionFormat equal = format;
    equal.EqualWidths = 1;
    for (int32_t i = 0; i < format.ColumnCount && i < kMaxColumns; ++i) {
        TColumnGeometry column{};
        GetColumnGeometry(equal, setup, i, column);
        format.Columns[i].Width = column.Width;
        format.Columns[i].Gap = i + 1 < format.ColumnCount ? column.Gap : 0;
    }
}
