#include "docwindow/hotkeys/ComplexHotKeyNames.h"

#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

constexpr int32_t kFontTemplateText = 1484;
constexpr int32_t kFontSizeTemplateText = 1485;
constexpr int32_t kFontColorTemplateText = 1486;
constexpr int32_t kHighlightTemplateText = 1487;
constexpr int32_t kSymbolTemplateText = 1483;
constexpr int32_t kPaletteItemTemplateText = 1482;
constexpr int32_t kTextNone = 195; // "(None)"

} // namespace

AnsiString HalfPointsText(int32_t halfPoints)
{
    AnsiString text = std::to_string(halfPoints / 2);
    if (halfPoints % 2 != 0)
        text += ".5";
    return text;
}

AnsiString ComplexValueText(int32_t list, int32_t value)
{
    if (list == kComplexFontSize)
        return HalfPointsText(value);
    const auto color = static_cast<uint32_t>(value);
    if (color == kAutomaticColor)
        return GetUIText(list == kComplexHighlight ? kTextNone : kTextAuto);
    return TColorManager::GetColorName(color);
}

AnsiString DescribeComplexHotKey(int32_t list, const AnsiString &param)
{
    constexpr int32_t kTemplates[] = {kFontTemplateText, kFontSizeTemplateText,
                                      kFontColorTemplateText, kHighlightTemplateText};
    if (list < kComplexFontName || list > kComplexHighlight)
        return {};
    int32_t value = 0;
    const AnsiString text = list == kComplexFontName || !ParseInt32(param, value)
                                ? param
                                : ComplexValueText(list, value);
    return FormatUIText(kTemplates[list], {text});
}

AnsiString DescribeSymbolHotKey(const AnsiString &fontName, int32_t code)
{
    return FormatUIText(kSymbolTemplateText, {fontName, std::to_string(code)});
}

AnsiString DescribeFormatPaletteItem(const AnsiString &name)
{
    return FormatUIText(kPaletteItemTemplateText, {name});
}
