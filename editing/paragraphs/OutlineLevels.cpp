/*
 * Chooses how paragraphs get an outline level: by a heading style, by a sibling of a numbered user
 * style, or by direct formatting. The first paragraph's style and level decide for the whole
 * range. Body text is handled apart, because there a style that sets a heading level has to be
 * taken off first.
 */
#include "editing/paragraphs/OutlineLevels.h"

#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "document/styles/TStyle.h"
#include "editing/paragraphs/BuiltInStyles.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"

#include <algorithm>

namespace {

bool IsHeadingStyle(const TStyle &style)
{
    return style.BuiltInId >= bsHeading1 && style.BuiltInId < bsHeading1 + kBodyTextOutlineLevel;
}

void ApplyLevel(TDoc &doc, const TTextRange &range, int32_t level)
{
    TParAttrs attrs;
    ClearParAttrs(attrs);
    SetParAttr(attrs, pfOutlineLevel, level);
    FormatParagraphs(doc, nullptr, &range, attrs);
}

void ApplyStyleIndex(TDoc &doc, const TTextRange &range, int32_t style)
{
    ApplyStyle(doc, nullptr, &range, style, 1, nullptr, nullptr);
}

char16_t LevelDigit(int32_t level)
{
    return char16_t(u'1' + level);
}

// A user style named like "MyTitle3": its sibling with the level's digit, when that one
// sets the level itself.
int32_t SiblingStyle(const TDoc &doc, const TStyle &style, int32_t current, int32_t level)
{
    const WideString &name = style.Name;
    // The name must end in the digit of the paragraph's present level. "MyTitle3" at level 2
    // qualifies, and for level 0 the search is for "MyTitle1".
    if (current == kBodyTextOutlineLevel || name.empty() || name.back() != LevelDigit(current))
        return -1;
    WideString wanted = name;
    wanted.back() = LevelDigit(level);
    const int32_t found = doc.Styles().FindByName(wanted);
    return found >= 0 && doc.Styles()[found].ParAttrs.OutlineLevel == level ? found : -1;
}

} // namespace

void SetOutlineLevel(TDoc &doc, int32_t firstPar, int32_t lastPar, int32_t level)
{
    // Ending at offset 1 keeps the range from being empty when it covers a single paragraph.
    const TTextRange range{{firstPar, 0}, {lastPar, 1}};
    const TPar &first = *doc.ParagraphAt(firstPar);
    const int32_t styleIndex = first.Attrs().Style;
    // A document without a style sheet (plain RTF) has no style to prefer.
    if (styleIndex < 0 || styleIndex >= doc.Styles().Count())
        return ApplyLevel(doc, range, level);
    const TStyle &style = doc.Styles()[styleIndex];
    const int32_t current = first.Attrs().OutlineLevel;
    if (level == kBodyTextOutlineLevel) {
        // Only a style that itself sets a heading level is replaced, by Normal or, where that is
        // missing, by the style at index 0.
        if (!IsParAttrUnset(style.ParAttrs, pfOutlineLevel) &&
            style.ParAttrs.OutlineLevel != kBodyTextOutlineLevel)
            ApplyStyleIndex(doc, range, std::max(doc.Styles().FindBuiltIn(bsNormal), 0));
        // Read again after the style change: a level still left, such as one set directly, is
        // overridden by direct formatting.
        if (doc.ParagraphAt(firstPar)->Attrs().OutlineLevel != kBodyTextOutlineLevel)
            ApplyLevel(doc, range, level);
        return;
    }
    if (IsHeadingStyle(style)) {
        // Level 2 gives bsHeading1 + 2, the third heading style. The import can add to the style
        // list, so the index is looked up only afterwards.
        const TBuiltInStyleId heading = TBuiltInStyleId(bsHeading1 + level);
        ImportBuiltInStylesFromFormatTemplate(doc, {heading});
        ApplyStyleIndex(doc, range, doc.Styles().FindBuiltIn(heading));
        return;
    }
    const int32_t sibling = SiblingStyle(doc, style, current, level);
    if (sibling >= 0)
        ApplyStyleIndex(doc, range, sibling);
    else
        ApplyLevel(doc, range, level);
}
