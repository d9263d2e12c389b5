/*
 * Supplies the contents of the toolbar combos in two directions: ToolbarComboItems lists what can
 * be picked, and ToolbarComboText gives the text that stands for the document's present state.
 * Both switch on the command, and each item pairs its caption with a number whose meaning depends
 * on the combo, such as a percentage, a style index or half-points. The font and size texts share
 * ShownCharFormat, so they follow the same source, be it the brush, the selection or the typing
 * format. Nothing here changes the document.
 */
#include "app/shell/toolbars/ToolbarCombos.h"

#include "app/core/TCommandManager.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "editing/FormatBrush.h"
#include "embedded/UITextIds.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <array>
#include <string>

namespace {

constexpr int kOutlineLevels = 9;
constexpr std::array<int32_t, 9> kZoomPresets = {500, 250, 200, 150, 100, 75, 50, 25, 10};
// Moves the arrangement kind above the percentages, so one number can hold either: kind 1 is
// 65536, while the largest preset is 500.
constexpr int kArrangementShift = 16;
constexpr int kTextWidthArrangement = 2;

std::u16string Catalogue(int32_t id)
{
    return platform::Utf8ToWide(GetUIText(id));
}

std::u16string Number(int32_t n)
{
    return platform::Utf8ToWide(std::to_string(n));
}

// "Level %d" with the number.
std::u16string LevelText(int level)
{
    std::u16string text = Catalogue(kTextLevel);
    const size_t at = text.find(u"%d");
    // Replaces the two characters of the placeholder; a catalogue text without one gets a space
    // and the number at its end instead.
    return at == std::u16string::npos ? text + u" " + Number(level)
                                      : text.replace(at, 2, Number(level));
}

std::vector<TComboItem> StyleItems(const TDoc *doc)
{
    std::vector<TComboItem> items;
    if (doc == nullptr)
        return items;
    std::vector<TStyleDisplayName> names;
    doc->Styles().FillDisplayNames(names);
    // The names are listed in the reverse of the order in which FillDisplayNames gives them. Each
    // value is the style's index, not its row in the combo.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        items.push_back({it->name, it->index});
    return items;
}

std::vector<TComboItem> FontItems()
{
    std::vector<TComboItem> items;
    for (const TFontListEntry &entry : FontManager().FillFontList())
        items.push_back({entry.name, static_cast<int32_t>(entry.font)});
    return items;
}

std::vector<TComboItem> SizeItems()
{
    const std::vector<int32_t> &stored = GetOptionsHolder().General.FontSizes;
    // Sizes stored in the options replace the built-in list as a whole; the two are not merged.
    const std::vector<int32_t> &sizes = stored.empty() ? BuiltInFontSizes() : stored;
    std::vector<TComboItem> items;
    for (int32_t halfPoints : sizes)
        items.push_back({platform::Utf8ToWide(HalfPointsText(halfPoints)), halfPoints});
    return items;
}

// No single value to show: several ranges or only table row ends.
bool NoSingleValue(const TDoc &doc)
{
    return (HasSelection(doc) && doc.Selection().Count() > 1) || IsTableRowEndSelected(doc);
}

// The format the font boxes show: the brush's in Format Brush mode, the common format of
// the selection (unset where mixed), else the format typed text takes.
TCharAttrs ShownCharFormat(TDoc &doc)
{
    // The brush is asked first, so in that mode neither the selection nor the typing format
    // counts.
    if (GetCommandManager().MouseMode() == mmFormatBrush)
        return FormatBrush().CharAttrs;
    if (IsFragmentEmpty(&doc.Selection()))
        return doc.TypingFormat.Typing;
    TCharAttrs format{};
    GetCommonCharFormat(doc, &doc.Selection(), *doc.Selection().Active(), format);
    return format;
}

} // namespace

std::vector<TComboItem> ZoomComboItems(int32_t viewMode)
{
    std::vector<TComboItem> items;
    for (int32_t percent : kZoomPresets)
        items.push_back({Number(percent) + u"%", percent});
    // "Page Width", "Text Width", "Whole Pages", "Two Pages" by arrangement kind.
    for (int kind = 1; kind <= 4; ++kind)
        if (viewMode == vmPrintLayout || (viewMode == vmDraft && kind == kTextWidthArrangement))
            items.push_back({Catalogue(kTextPageWidth + kind - 1), kind << kArrangementShift});
    return items;
}

std::vector<TComboItem> ToolbarComboItems(TCommandId command, const TDoc *doc)
{
    switch (command) {
    case kCmdZoom:
        // With no document open, the list is that of print layout.
        return ZoomComboItems(doc ? doc->ViewMode() : vmPrintLayout);
    case kCmdStyle209050:
        return StyleItems(doc);
    case kCmdOutlineLevel: {
        // Captions count from 1 but values from 0, so "Level 1" carries 0 and level 9 carries 8;
        // body text has its own value.
        std::vector<TComboItem> items = {{Catalogue(kTextBodyText400), kBodyTextOutlineLevel}};
        for (int level = 1; level <= kOutlineLevels; ++level)
            items.push_back({LevelText(level), level - 1});
        return items;
    }
    case kCmdFont:
        return FontItems();
    case kCmdFontSize:
        return SizeItems();
    default:
        return {};
    }
}

std::u16string ToolbarComboText(TCommandId command, TDoc &doc)
{
    switch (command) {
    case kCmdZoom:
        return Number(doc.Zoom()) + u"%";
    case kCmdStyle209050: {
        if (NoSingleValue(doc))
            return {};
        const int32_t number = doc.SelectionParFormat.Style;
        // A mixed style is caught before the lookup, and a number with no style behind it also
        // leaves the box empty.
        const TStyle *style = number != kUnsetParWord ? doc.StyleAt(number) : nullptr;
        return style ? style->DisplayName : std::u16string();
    }
    case kCmdOutlineLevel: {
        const int8_t level = doc.SelectionParFormat.OutlineLevel;
        if (HasSelection(doc) && doc.Selection().Count() > 1)
            return {};
        if (level == kBodyTextOutlineLevel)
            return Catalogue(kTextBodyText400);
        // The stored level counts from 0, so 0 shows as level 1 and 8 as level 9. Values outside
        // that range, other than body text handled above, show nothing.
        return level >= 0 && level < kOutlineLevels ? LevelText(level + 1) : std::u16string();
    }
    case kCmdFont: {
        // This test comes before the format is chosen, so several selected ranges leave the box
        // empty even in Format Brush mode.
        if (NoSingleValue(doc))
            return {};
        const int32_t font = ShownCharFormat(doc)[caFont];
        const TRegFont *entry =
            font != kUnsetCharAttr ? FontManager().Font(ObjectHandle(FaceOfFont(font))) : nullptr;
        return entry ? entry->name : std::u16string();
    }
    case kCmdFontSize: {
        if (NoSingleValue(doc))
            return {};
        const int32_t size = ShownCharFormat(doc)[caSize];
        return size == kUnsetCharAttr || size <= 0 ? std::u16string()
                                                   : platform::Utf8ToWide(HalfPointsText(size));
    }
    default:
        return {};
    }
}
