#pragma once
// What the toolbar's combo boxes list and show: the zoom presets and page arrangements of
// the view mode, the document's styles, the outline levels, the fonts and the font sizes,
// and the value of the selection or caret each shows.
#include "embedded/CommandIds.h"

#include <cstdint>
#include <string>
#include <vector>

class TDoc;

struct TComboItem
{
    std::u16string Text;
    int32_t Value = 0;
    bool operator==(const TComboItem &) const = default;
};

// The items of a combo; the style list needs the document, the others do not.
std::vector<TComboItem> ToolbarComboItems(TCommandId command, const TDoc *doc);
// The zoom items of a view mode: nine percentages, then the page arrangements it has
// (value kind << 16).
std::vector<TComboItem> ZoomComboItems(int32_t viewMode);
// The text the combo shows for the document: empty when the value is mixed, when several
// ranges are selected or when only table row ends are selected.
std::u16string ToolbarComboText(TCommandId command, TDoc &doc);
