/*
 * Composes a style's description around its formatting text: the base name goes in front, the hot
 * key on a line of its own behind.
 */
#include "dialogs/styles/StyleDescription.h"

#include "document/DescribeFormatting.h"
#include "document/styles/TStyleList.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "platform/Unicode.h"

namespace {

constexpr const char *kPartSeparator = "; ";
constexpr const char *kHotKeyLine = "Hot key: ";

} // namespace

AnsiString StyleDescription(const TStyleList &styles, int32_t index, bool nameBase, const TDoc *doc)
{
    const TStyle &style = styles[index];
    // A base index outside the list counts as no base.
    const bool hasBase = style.Base >= 0 && style.Base < styles.Count();
    uint32_t options = dfNonBreakingBlanks;
    if (nameBase && !hasBase)
        options |= dfDefaultFontAndSize;
    AnsiString text =
        DescribeFormatting(&style.CharAttrs, &style.ParAttrs, kPartSeparator, options, doc);
    // Base Normal and formatting text bold give "Normal + bold".
    if (nameBase && hasBase)
        text = platform::WideToUtf8(styles[style.Base].DisplayName) + " + " + text;
    // The line break is left out when nothing precedes the hot key.
    if (style.HotKey != 0)
        text += (text.empty() ? "" : "\r\n") + AnsiString(kHotKeyLine) + HotKeyToText(style.HotKey);
    return text;
}
