#pragma once
// The Format Palette's edits on the item the palette page has selected, as the page's
// commands run them: add, edit one property through its dialog, delete and restore the
// built-in palette. Each that changed something asks the page to be filled again.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

class TFormatPalette;

using THotKeyValue = uint32_t;

// The commands of the "Edit Properties" menu.
constexpr int32_t kCmdEditFormatPaletteFont = 15811;
constexpr int32_t kCmdEditFormatPaletteParagraph = 15812;
constexpr int32_t kCmdEditFormatPaletteName = 15813;
constexpr int32_t kCmdEditFormatPaletteHotKey = 15814;

// The dialogs an edit opens; each true on OK. The program's are the default.
struct TFormatPaletteEditors
{
    std::function<bool(TCharAttrs &)> Font;
    std::function<bool(TParAttrs &)> Paragraph;
    std::function<bool(WideString &, const std::function<bool(const WideString &)> &)> Name;
    std::function<bool(THotKeyValue &, const AnsiString &)> HotKey;

    static TFormatPaletteEditors Program();
};

// The row the page shows selected (kept between refills); -1 for none.
int32_t &FormatPaletteSelectedRow();
// The page must be filled again (or only repainted).
void FormatPaletteChanged();

// Appends an item (with the format, or unset) and selects it.
void AddFormatPaletteItem(TFormatPalette &palette, const TCharAttrs *format);
// One of the four edit commands on the selected row; true when OK changed the item.
bool EditFormatPaletteItem(TFormatPalette &palette, int32_t command,
                           const TFormatPaletteEditors &editors = TFormatPaletteEditors::Program());
// The name check of the rename dialog: shows why a name is refused.
bool ValidateFormatPaletteName(TFormatPalette &palette, int32_t row, const WideString &name);
// Asks, then deletes the selected item.
bool DeleteFormatPaletteItem(TFormatPalette &palette);
// Asks, then loads the built-in palette and selects its first row.
bool ResetFormatPalette(TFormatPalette &palette);
// The item one place up (-1) or down (+1), staying selected.
bool MoveFormatPaletteItem(TFormatPalette &palette, int32_t step);
