/*
 * Turns the level elements of an ODT list or outline style into the levels of a model list. Both
 * public functions go through FillLevels, which takes a level's label style first, then its text
 * and number format, then its text properties, and its position last, because that step looks at
 * the finished level text. The outline reader makes its own list and ties the heading styles to
 * it, so the common paragraph styles must already be in the state. The list-style reader fills the
 * caller's list and reports which left indents are relative.
 */
#include "wordformats/odt/OdtListStyles.h"

#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "files/LoaderPackage.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtPackage.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtStyles.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>

namespace {

constexpr char16_t kImageBulletText = 0x00B7;
// Sizes are in half-points, so labels range from 2 to 2000 points.
constexpr int32_t kMinLabelSize = 4;
constexpr int32_t kMaxLabelSize = 4000;
// A label's font height in screen pixels of which a picture bullet takes this share.
constexpr int32_t kPictureShareOfFont = 85;

// Replaces both formats of the level whole, so it must run before any other step writes to them.
// Without a style the level keeps what it has.
void ReadLabelStyle(const TXML *element, TListLevel &level, TOdtReadState &state)
{
    const TOdtStyleInfo *info = OdtFindTextStyle(OdtAttribute(element, "text:style-name"), state);
    if (!info)
        return;
    level.ParFormat = info->OwnPar;
    level.LabelFormat = info->OwnChar;
    if (level.LabelFormat[caColor] != kUnsetCharAttr &&
        level.LabelFormat[caHighlight] != kUnsetCharAttr)
        level.LabelFormat[caColor] = kUnsetCharAttr;
}

// The smallest even label size whose share is as high as the picture.
void SizeLabelForPicture(const TShape &shape, TListLevel &level)
{
    // At 96 pixels and 144 half-points to the inch, a picture 17 pixels high asks for 17 * 144 *
    // 100 = 244800; size 30 gives 30 * 96 * 85 = 244800 and is taken. A picture too tall for the
    // largest size leaves the label size alone.
    const int32_t height = shape.GetPixelSize().y;
    for (int32_t size = kMinLabelSize; size <= kMaxLabelSize; size += 2)
        if (int64_t{size} * kStandardPixelsPerInch * kPictureShareOfFont >=
            int64_t{height} * kHalfPointsPerInch * 100) {
            level.LabelFormat[caSize] = size;
            return;
        }
}

void ReadImageLevel(const TXML *element, TListLevel &level, TOdtReadState &state)
{
    WideString href;
    if (!TXML::GetAttributeWide(element, "xlink:href", href))
        return;
    // Set before the picture is loaded, so a picture that cannot be had still leaves a plain
    // bullet.
    level.LevelText = WideString(1, kImageBulletText);
    level.NumberFormat = nfFirstBullet;
    const ObjectHandle shape = OdtPictureFromPackage(href, state);
    if (shape != kNoHandle) {
        level.PictureBullet = shape;
        SizeLabelForPicture(*state.Doc.Shape(shape), level);
    }
}

void ReadNumberLevel(const TXML *element, int32_t index, TListLevel &level)
{
    AnsiString format;
    // Without a format the level has no number, but the prefix and suffix below still become its
    // text.
    if (!TXML::GetAttribute(element, "style:num-format", format) || format.empty()) {
        level.NumberFormat = nfNone;
    } else {
        level.NumberFormat = OdtNumberFormat(format);
        level.LevelText = WideString(1, static_cast<char16_t>(index));
        const int32_t shown =
            OdtClampedInt(OdtAttribute(element, "text:display-levels"), 0, 0, kListLevelCount);
        // A number is held as a character whose code is the zero-based level. For index 2 and
        // three shown levels the text starts as \2, becomes \1.\2 and ends as \0.\1.\2. With 0 or
        // 1 shown levels the loop does not run and the level's own number stands alone.
        for (int32_t k = index - 1; k >= std::max(0, index - shown + 1); --k)
            level.LevelText = WideString(1, static_cast<char16_t>(k)) + u"." + level.LevelText;
    }
    WideString affix;
    if (TXML::GetAttributeWide(element, "style:num-prefix", affix))
        level.LevelText = affix + level.LevelText;
    affix.clear();
    if (TXML::GetAttributeWide(element, "style:num-suffix", affix))
        level.LevelText += affix;
    level.StartNumber = OdtClampedInt(OdtAttribute(element, "text:start-value"), 1, 0, INT16_MAX);
}

// Whether the level's left indent adds to the paragraph's own.
bool ReadLevelProperties(TXML *properties, TListLevel &level)
{
    // In this mode the level states its indents outright, so they replace the paragraph's and the
    // result is false.
    if (TXML::AttributeEquals(properties, "text:list-level-position-and-space-mode",
                              "label-alignment")) {
        const TXML *alignment = TXML::FindChild(properties, "style:list-level-label-alignment");
        const AnsiString follow = OdtAttribute(alignment, "text:label-followed-by");
        // An empty label is followed by nothing: a heading whose outline level shows no
        // number starts at its first-line indent, not at the label's tab.
        if (follow == "nothing" || level.LevelText.empty())
            level.Options[loFollow] = lfNothing;
        else if (follow == "space")
            level.Options[loFollow] = lfSpace;
        const AnsiString align = OdtAttribute(alignment, "fo:text-align");
        if (align == "center")
            level.Options[loAlignment] = laCentre;
        else if (align == "right" || align == "end")
            level.Options[loAlignment] = laRight;
        AnsiString length;
        if (TXML::GetAttribute(alignment, "fo:margin-left", length))
            level.ParFormat.LeftIndent = static_cast<int16_t>(OdtLengthToTwips(length));
        if (TXML::GetAttribute(alignment, "fo:text-indent", length))
            level.ParFormat.FirstIndent = static_cast<int16_t>(OdtLengthToTwips(length));
        return false;
    }
    // Label width and distance count only for an end-aligned label. With 400 twips before, a width
    // of 300 and a distance of 100, the indent is 800 when end-aligned and 400 otherwise.
    int32_t a = 0;
    if (TXML::AttributeEquals(properties, "fo:text-align", "end"))
        a = OdtLengthToTwips(OdtAttribute(properties, "text:min-label-width")) +
            OdtLengthToTwips(OdtAttribute(properties, "text:min-label-distance"));
    const int32_t c = OdtLengthToTwips(OdtAttribute(properties, "text:space-before"));
    if (a != 0 || c != 0)
        level.ParFormat.LeftIndent =
            static_cast<int16_t>(std::clamp(c + a, -kMaxOdtTwips, kMaxOdtTwips));
    // The indent may also have come from the label style or the text properties, read earlier.
    if (level.ParFormat.LeftIndent != kUnsetParWord)
        level.Options[loFollow] = lfSpace;
    else
        level.Options[loFollow] =
            level.LevelText.empty() || level.LevelText.back() == u' ' ? lfNothing : lfSpace;
    return a != 0 || c != 0;
}

// Whether the level's left indent adds to the paragraph's own.
bool ReadLevel(TXML *element, TAutoList &list, bool outline, TOdtReadState &state)
{
    // The limit of 10 leaves room to tell a level past the model's last one, which is refused,
    // from the last one itself, which it would otherwise overwrite.
    const int32_t number = OdtClampedInt(OdtAttribute(element, "text:level"), 0, 0, 10);
    if (number < 1 || number > kListLevelCount)
        return false;
    TListLevel &level = list.Levels[number - 1];
    ReadLabelStyle(element, level, state);
    if (!outline && element->Name == "text:list-level-style-bullet") {
        TXML::GetAttributeWide(element, "text:bullet-char", level.LevelText);
        level.NumberFormat = nfFirstBullet;
    } else if (!outline && element->Name == "text:list-level-style-image")
        ReadImageLevel(element, level, state);
    else
        ReadNumberLevel(element, number - 1, level);
    OdtApplyProperties(TXML::FindChild(element, "style:text-properties"), level.ParFormat,
                       level.LabelFormat, state);
    return ReadLevelProperties(TXML::FindChild(element, "style:list-level-properties"), level);
}

bool IsLevelElement(const TXML *element)
{
    return element->Name == "text:list-level-style-bullet" ||
           element->Name == "text:list-level-style-image" ||
           element->Name == "text:list-level-style-number" ||
           element->Name == "text:outline-level-style";
}

// Level n sets bit n - 1, so relative levels 1 and 3 give 1 + 4 = 5. The second reading of the
// level number is clamped to 1 to 9 to keep the shift within 16 bits.
uint16_t FillLevels(TXML *style, TAutoList &list, bool outline, TOdtReadState &state)
{
    uint16_t relative = 0;
    for (TXML *child : style->Children)
        if (IsLevelElement(child) && ReadLevel(child, list, outline, state))
            relative |= static_cast<uint16_t>(
                1u << (OdtClampedInt(OdtAttribute(child, "text:level"), 1, 1, 9) - 1));
    return relative;
}

// The name may also be that of an outline style, whose levels are then read as numbered ones. When
// nothing matches, the empty node gives FillLevels no levels to read.
TXML *FindListStyle(std::string_view name, TOdtReadState &state)
{
    const WideString wide = platform::Utf8ToWide(name);
    const std::pair<TXML *, std::string_view> places[] = {
        {state.ContentRoot, "office:automatic-styles"}, {state.StylesRoot, "office:styles"}};
    for (const auto &[root, container] : places)
        for (std::string_view kind : {"text:list-style", "text:outline-style"}) {
            TXML *style = TXML::FindChildWithAttribute(TXML::FindChild(root, container), kind,
                                                       "style:name", wide);
            if (style != TXML::EmptyNode())
                return style;
        }
    return TXML::EmptyNode();
}

} // namespace

void OdtReadOutlineStyle(TOdtReadState &state)
{
    TXML *outline =
        TXML::FindChild(TXML::FindChild(state.StylesRoot, "office:styles"), "text:outline-style");
    if (outline == TXML::EmptyNode())
        return;
    auto list = std::make_unique<TAutoList>();
    FillLevels(outline, *list, true, state);
    const ObjectHandle handle = state.Doc.AddList(std::move(list));
    const TAutoList &levels = *state.Doc.List(handle);
    TOdtStyles &styles = state.CommonParStyles;
    for (size_t i = 0; i < styles.Info.size(); ++i) {
        TOdtStyleInfo &info = styles.Info[i];
        // The outline level indexes the list's levels directly, so it counts from 0. Styles that
        // set no outline level of their own, or the body level, are left out.
        const int32_t outlineLevel = info.OwnPar.OutlineLevel;
        if (outlineLevel == kUnsetParByte || outlineLevel == kOdtBodyLevel)
            continue;
        info.OwnPar.List = static_cast<int32_t>(handle);
        info.OwnPar.ListLevel = static_cast<int8_t>(outlineLevel);
        // Info and List run in parallel: the same index is the same style. The resolved attributes
        // were worked out earlier and need the list as well.
        TParAttrs &resolved = (*styles.List)[static_cast<int32_t>(i)].ParAttrs;
        resolved.List = static_cast<int32_t>(handle);
        resolved.ListLevel = static_cast<int8_t>(outlineLevel);
        // Only indents that the level sets replace the style's; an unset one must not wipe out the
        // heading's own indent.
        const TParAttrs &level = levels.Levels[outlineLevel].ParFormat;
        for (int field : {pfFirstIndent, pfLeftIndent})
            if (!IsParAttrUnset(level, field))
                CopyParAttr(resolved, field, level);
    }
}

uint16_t OdtFillListFromStyle(TAutoList &list, std::string_view styleName, TOdtReadState &state)
{
    return FillLevels(FindListStyle(styleName, state), list, false, state);
}
