/*
 * Resolves each character attribute of a run through three levels and appends a code where the
 * result differs from Emitted, which carries over from one call to the next.
 */
#include "wordformats/docx/DocxRunFormat.h"

#include "document/TPar.h"
#include "document/styles/TStyle.h"

namespace {

constexpr std::u16string_view kHyperlinkStyle = u"Hyperlink";

// Both ranges depend on the order of the attribute enumerators; a toggle inserted outside them
// would skip the 0-or-1 normalisation.
bool IsToggle(int attr)
{
    return (attr >= caBold && attr <= caDoubleStrike) || (attr >= caSmallCaps && attr <= caEngrave);
}

// The character style's value of attribute attr, or unset.
int32_t StyleValue(const TStyle &style, int attr, bool tocFieldOpen)
{
    const int32_t value = style.CharAttrs[attr];
    if (value == kUnsetCharAttr)
        return value;
    if (IsToggle(attr))
        return value != 0 ? 1 : 0;
    if ((attr == caUnderline || attr == caColor) && tocFieldOpen && style.Name == kHyperlinkStyle)
        return kUnsetCharAttr;
    return value;
}

} // namespace

void DocxApplyRunFormat(TDocxRunFormats &formats, bool tocFieldOpen, TDocxReadState &state)
{
    const TStyleList &charStyles = state.Context.FileStyles;
    const int32_t styleIndex = formats.Run[caCharStyle];
    const bool styled = styleIndex >= 0 && styleIndex < charStyles.Count();
    const TStyle *style = styled ? &charStyles[styleIndex] : nullptr;
    for (int attr = kCharAttrCount - 1; attr >= 0; --attr) {
        int32_t value = formats.Run[attr];
        if (value == kUnsetCharAttr && style && attr != caCharStyle)
            value = StyleValue(*style, attr, tocFieldOpen);
        if (value == kUnsetCharAttr)
            value = formats.ParLevel[attr];
        // Comparing after the fallback also ends a previous run's formatting: with Emitted bold 1,
        // an unset run and a paragraph level of 0, a 0 is written and remembered.
        if (value != formats.Emitted[attr]) {
            state.Context.Par->AppendCode(static_cast<uint8_t>(attr), static_cast<uint32_t>(value));
            formats.Emitted[attr] = value;
        }
    }
}
