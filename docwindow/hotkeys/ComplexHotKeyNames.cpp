/*
 * Turns stored hot key values into the names shown for them, using templates from the UI text
 * catalogue. A complex key's parameter arrives as text, is parsed when its list holds numbers, and
 * is named as a value before it fills the template. Symbol and palette names fill theirs directly.
 */
#include "docwindow/hotkeys/ComplexHotKeyNames.h"

#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/UITextIds.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

} // namespace

AnsiString HalfPointsText(int32_t halfPoints)
{
    AnsiString text = std::to_string(halfPoints / 2);
    // 17 / 2 is 8 with remainder 1, which gives "8.5".
    if (halfPoints % 2 != 0)
        text += ".5";
    return text;
}

AnsiString ComplexValueText(int32_t list, int32_t value)
{
    if (list == kComplexFontSize)
        return HalfPointsText(value);
    const auto color = static_cast<uint32_t>(value);
    // Tested before the lookup by name, since the text for this value depends on the list.
    if (color == kAutomaticColor)
        return GetUIText(list == kComplexHighlight ? kTextNone195 : kTextAuto);
    return TColorManager::GetColorName(color);
}

AnsiString DescribeComplexHotKey(int32_t list, const AnsiString &param)
{
    // The list number is the index, so this order must follow the list constants; the range check
    // below keeps the index inside the array.
    constexpr int32_t kTemplates[] = {kTextFont1484, kTextFontSizePt, kTextFontColor1486,
                                      kTextHighlightColor1487};
    if (list < kComplexFontName || list > kComplexHighlight)
        return {};
    int32_t value = 0;
    // A parameter that does not parse is shown as it stands instead of being dropped.
    const AnsiString text = list == kComplexFontName || !ParseInt32(param, value)
                                ? param
                                : ComplexValueText(list, value);
    return FormatUIText(kTemplates[list], {text});
}

AnsiString DescribeSymbolHotKey(const AnsiString &fontName, int32_t code)
{
    return FormatUIText(kTextSymbol, {fontName, std::to_string(code)});
}

AnsiString DescribeFormatPaletteItem(const AnsiString &name)
{
    return FormatUIText(kTextFormatPaletteItem, {name});
}
