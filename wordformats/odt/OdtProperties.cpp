/*
 * Turns the attributes of an ODT properties element into paragraph and character records, one
 * attribute at a time and in the order they stand in the element. Attributes that are absent leave
 * their fields as they were, so a caller can pass in cleared records to learn what a style sets
 * itself, or filled ones to overlay it. Font faces, tab tables and the default tab width go beyond
 * the two records into shared managers, the read state and the document. Relative font sizes stay
 * negative until they are resolved against a base size, and tab stops stay as the file counts them
 * until they are shifted by the indent.
 */
#include "wordformats/odt/OdtProperties.h"

#include "document/UnderlineStyle.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguageTags.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtKeywords.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>
#include <cmath>

namespace {

// Language number for text marked "zxx". Numbers found for real tags must lie above it to be
// accepted.
constexpr int32_t kNoProofingLanguage = 1024;
constexpr int32_t kKerningHalfPoints = 20;
// LineSpacing of one single-spaced line in twips, the base for percentages and for added leading.
constexpr int32_t kSingleLine = 240;
// Keeps the scaled spacing within 16 bits: 1000 percent of 240 is 2400.
constexpr int32_t kMaxLinePercent = 1000;

int32_t Flag(bool on)
{
    return on ? 1 : 0;
}

// style:text-underline-style with the width, type and mode attributes beside it.
void ApplyUnderline(const TXML *element, std::string_view value, TCharAttrs &chars)
{
    using enum TUnderlineStyle;
    // Width and type are read from the element itself, so it does not matter whether they stand
    // before or after the style attribute.
    const bool w = TXML::AttributeEquals(element, "style:text-underline-width", "bold");
    const bool d = TXML::AttributeEquals(element, "style:text-underline-type", "double");
    TUnderlineStyle style;
    switch (OdtKeywordIndex(value)) {
    case OdtKeyword("solid"):
        style = TXML::AttributeEquals(element, "style:text-line-through-mode", "skip-white-space")
                    ? Words
                : d ? Double
                : w ? Thick
                    : Single;
        break;
    case OdtKeyword("dotted"):
        style = w ? HeavyDotted : Dotted;
        break;
    case OdtKeyword("dash"):
        style = w ? HeavyDash : Dash;
        break;
    case OdtKeyword("long-dash"):
        style = w ? HeavyLongDash : LongDash;
        break;
    case OdtKeyword("dot-dash"):
        style = w ? HeavyDotDash : DotDash;
        break;
    case OdtKeyword("dot-dot-dash"):
        style = w ? HeavyDotDotDash : DotDotDash;
        break;
    case OdtKeyword("wave"):
        style = d ? DoubleWave : w ? HeavyWave : Wave;
        break;
    case OdtKeyword("none"):
        style = None;
        break;
    default:
        // An unknown line style leaves the underline that was set before.
        return;
    }
    chars[caUnderline] = UnderlineNumber(style);
}

// The family of the face declared under that name in content.xml or styles.xml: the
// first name of svg:font-family without quotes; the name itself without a declaration.
WideString FontFamily(const WideString &name, const TOdtReadState &state)
{
    // A declaration in content.xml wins over one in styles.xml; a face without svg:font-family
    // there moves the search on to the next root.
    for (TXML *root : {state.ContentRoot, state.StylesRoot}) {
        TXML *face = TXML::FindChildWithAttribute(TXML::FindChild(root, "office:font-face-decls"),
                                                  "style:font-face", "style:name", name);
        WideString family;
        if (!TXML::GetAttributeWide(face, "svg:font-family", family))
            continue;
        // For example "'Liberation Serif', serif" loses its quotes, is cut at the comma and gives
        // Liberation Serif.
        std::erase(family, u'\'');
        WideString first = family.substr(0, family.find(u','));
        const size_t start = first.find_first_not_of(u' ');
        first = start == WideString::npos ? WideString() : first.substr(start);
        // For a blank name npos + 1 wraps round to 0, and erasing from the start of an empty
        // string is allowed.
        first.erase(first.find_last_not_of(u' ') + 1);
        return first.empty() ? family : first;
    }
    return name;
}

// Leaves the font as it was when the name is empty or the file has used up its number of distinct
// faces. Faces already seen still work after that limit.
void ApplyFont(const WideString &name, TCharAttrs &chars, TOdtReadState &state)
{
    if (name.empty())
        return;
    const WideString family = FontFamily(name, state);
    if (family.empty() || (state.Faces.size() >= kMaxOdtFaces && !state.Faces.contains(family)))
        return;
    state.Faces.insert(family);
    chars[caFont] = static_cast<int32_t>(FontManager().GetFont(family, 0));
}

void ApplyFontSize(std::string_view value, TCharAttrs &chars)
{
    // Points become half-points, so 10.5pt is stored as 21. A percentage is stored negated, so 80%
    // is -80 until OdtResolveSize sees the base. Values in other units are ignored.
    const TOdtLength length = OdtSplitLength(value);
    if (length.Unit == kOdtPoint)
        chars[caSize] = static_cast<int32_t>(
            std::clamp(std::nearbyint(length.Number * 2), 1.0, double{kMaxOdtFontSize}));
    else if (length.Unit == kOdtPercent)
        chars[caSize] = -static_cast<int32_t>(
            std::clamp(std::trunc(length.Number), 1.0, double{kMaxOdtRelativeSize}));
}

void ApplyLineHeight(std::string_view value, TParAttrs &par)
{
    const TOdtLength length = OdtSplitLength(value);
    if (length.Unit == kOdtPercent) {
        const auto percent = static_cast<int32_t>(
            std::clamp(std::nearbyint(length.Number), 0.0, double{kMaxLinePercent}));
        // 150% gives 360 with LineMultiple 1.
        par.LineSpacing = static_cast<int16_t>(platform::MulDiv(kSingleLine, percent, 100));
        par.LineMultiple = 1;
        return;
    }
    // A negative spacing marks an exact height: 12pt becomes -240. The at-least attributes store a
    // positive number with the same LineMultiple of 0.
    par.LineSpacing = static_cast<int16_t>(-OdtLengthToTwips(value));
    par.LineMultiple = 0;
}

// Language and country are separate attributes, so the country is fetched from the same element
// and joined to form a tag such as "en-US". Without a country, or with a tag that has no usable
// number, the language stays as it was.
void ApplyLanguage(const TXML *element, std::string_view value, TCharAttrs &chars)
{
    if (value == "zxx") {
        chars[caLanguage] = kNoProofingLanguage;
        return;
    }
    AnsiString country;
    if (!TXML::GetAttribute(element, "fo:country", country))
        return;
    const int32_t id = LanguageIdFromTag(AnsiString(value) + "-" + country);
    if (id > kNoProofingLanguage)
        chars[caLanguage] = id;
}

// Attribute names and values are both mapped to keyword numbers so that one switch can serve them
// all; names it does not list are ignored. Most switches write an explicit 0 for "off" instead of
// leaving the field alone, which lets a style turn off what its parent turned on.
void ApplyAttribute(const TXML *element, std::string_view name, const WideString &wide,
                    TParAttrs &par, TCharAttrs &chars, TOdtReadState &state)
{
    const AnsiString value = platform::WideToUtf8(wide);
    const int32_t keyword = OdtKeywordIndex(value);
    switch (OdtKeywordIndex(name)) {
    case OdtKeyword("fo:background-color"):
        // Drops the leading "#" of a colour. The test for an empty value is needed because
        // substr(1) on an empty string throws; the other colour attributes do the same.
        chars[caHighlight] = OdtColor(std::string_view(value).substr(value.empty() ? 0 : 1));
        break;
    case OdtKeyword("fo:break-before"):
        par.PageBreakBefore = static_cast<int8_t>(Flag(keyword == OdtKeyword("page")));
        break;
    case OdtKeyword("fo:color"):
        chars[caColor] = OdtColor(std::string_view(value).substr(value.empty() ? 0 : 1));
        break;
    case OdtKeyword("fo:font-size"):
        ApplyFontSize(value, chars);
        break;
    case OdtKeyword("fo:font-style"):
        // Any value other than "normal" counts as italic, oblique included.
        chars[caItalic] = Flag(keyword != OdtKeyword("normal"));
        break;
    case OdtKeyword("fo:font-variant"):
        chars[caSmallCaps] = Flag(keyword == OdtKeyword("small-caps"));
        // Small caps and all caps exclude each other, so turning one on clears the other and the
        // later attribute wins. Turning one off leaves the other alone.
        if (chars[caSmallCaps])
            chars[caAllCaps] = 0;
        break;
    case OdtKeyword("fo:font-weight"): {
        // Numeric weights are bold from semi-bold on.
        int32_t weight = 0;
        if (value == "bold")
            weight = 700;
        else if (value != "normal")
            weight = OdtClampedInt(value, 400, 0, 1000);
        chars[caBold] = Flag(weight >= 600);
        break;
    }
    case OdtKeyword("fo:hyphenate"):
        // The model stores the opposite sense: only "true" allows hyphenation.
        par.NoHyphenation = static_cast<int8_t>(Flag(keyword != OdtKeyword("true")));
        break;
    case OdtKeyword("fo:keep-together"):
        par.KeepTogether = static_cast<int8_t>(Flag(keyword == OdtKeyword("always")));
        break;
    case OdtKeyword("fo:keep-with-next"):
        par.KeepWithNext = static_cast<int8_t>(Flag(keyword == OdtKeyword("always")));
        break;
    case OdtKeyword("fo:language"):
        ApplyLanguage(element, value, chars);
        break;
    case OdtKeyword("fo:letter-spacing"):
        chars[caSpacing] = keyword == OdtKeyword("normal") ? 0 : OdtLengthToTwips(value);
        break;
    case OdtKeyword("fo:line-height"):
        ApplyLineHeight(value, par);
        break;
    case OdtKeyword("fo:margin-bottom"):
        par.SpaceAfter = static_cast<int16_t>(OdtLengthToTwips(value));
        break;
    case OdtKeyword("fo:margin-left"):
        par.LeftIndent = static_cast<int16_t>(OdtLengthToTwips(value));
        break;
    case OdtKeyword("fo:margin-right"):
        par.RightIndent = static_cast<int16_t>(OdtLengthToTwips(value));
        break;
    case OdtKeyword("fo:margin-top"):
        par.SpaceBefore = static_cast<int16_t>(OdtLengthToTwips(value));
        break;
    case OdtKeyword("fo:orphans"):
    case OdtKeyword("fo:widows"):
        // Orphans and widows share one flag. Any count of 1 or more turns it on, and the later of
        // the two attributes decides.
        par.WidowControl = static_cast<int8_t>(Flag(OdtClampedInt(value, 0, 0, 1) != 0));
        break;
    case OdtKeyword("fo:text-align"):
        // "start", "left" and unknown values all fall to 0.
        par.Alignment = static_cast<int8_t>(keyword == OdtKeyword("center")    ? 1
                                            : keyword == OdtKeyword("end")     ? 2
                                            : keyword == OdtKeyword("right")   ? 2
                                            : keyword == OdtKeyword("justify") ? 3
                                                                               : 0);
        break;
    case OdtKeyword("fo:text-indent"):
        par.FirstIndent = static_cast<int16_t>(OdtLengthToTwips(value));
        break;
    case OdtKeyword("fo:text-shadow"):
        chars[caShadow] = Flag(keyword != OdtKeyword("none"));
        // Shadow and outline exclude each other in the same way as the two kinds of capitals.
        if (chars[caShadow])
            chars[caOutline] = 0;
        break;
    case OdtKeyword("fo:text-transform"):
        chars[caAllCaps] = Flag(keyword == OdtKeyword("uppercase"));
        if (chars[caAllCaps])
            chars[caSmallCaps] = 0;
        break;
    case OdtKeyword("style:font-name"):
        ApplyFont(wide, chars, state);
        break;
    case OdtKeyword("style:font-relief"):
        // Both flags are written each time, so a relief of "none" clears emboss and engrave
        // together.
        chars[caEmboss] = Flag(keyword == OdtKeyword("embossed"));
        chars[caEngrave] = Flag(keyword == OdtKeyword("engraved"));
        break;
    case OdtKeyword("style:letter-kerning"):
        chars[caKerning] = keyword == OdtKeyword("true") ? kKerningHalfPoints : 0;
        break;
    case OdtKeyword("style:line-height-at-least"):
        par.LineSpacing = static_cast<int16_t>(OdtLengthToTwips(value));
        par.LineMultiple = 0;
        break;
    case OdtKeyword("style:line-spacing"):
        par.LineSpacing =
            static_cast<int16_t>(std::min(OdtLengthToTwips(value) + kSingleLine, kMaxOdtTwips));
        par.LineMultiple = 0;
        break;
    case OdtKeyword("style:tab-stop-distance"):
        // This changes the whole document's default, not the style being read. Zero and negative
        // widths are ignored.
        if (const int32_t width = OdtLengthToTwips(value); width > 0)
            state.Doc.DefaultTabWidth = width;
        break;
    case OdtKeyword("style:text-line-through-style"):
        // The line-through style and type each write both strike flags, so the one that stands
        // later in the element decides.
        chars[caStrike] = Flag(keyword != OdtKeyword("none"));
        chars[caDoubleStrike] = 0;
        break;
    case OdtKeyword("style:text-line-through-type"):
        chars[caDoubleStrike] = Flag(keyword == OdtKeyword("double"));
        chars[caStrike] = Flag(keyword != OdtKeyword("double") && keyword != OdtKeyword("none"));
        break;
    case OdtKeyword("style:text-outline"):
        chars[caOutline] = Flag(keyword == OdtKeyword("true"));
        if (chars[caOutline])
            chars[caShadow] = 0;
        break;
    case OdtKeyword("style:text-position"):
        // Only the "super" and "sub" prefixes count, so "super 58%" gives 1 and its size is
        // dropped. A position given as a percentage gives 0.
        chars[caVerticalPos] = value.starts_with("super") ? 1 : value.starts_with("sub") ? 2 : 0;
        break;
    case OdtKeyword("style:text-scale"):
        // The percentage is used as a bare number, rounded and held between 1 and 1000.
        chars[caScale] = static_cast<int32_t>(std::clamp(
            std::nearbyint(OdtSplitLength(value).Number), 1.0, double{kMaxOdtRelativeSize}));
        break;
    case OdtKeyword("style:text-underline-color"):
        chars[caUnderlineColor] = OdtColor(std::string_view(value).substr(value.empty() ? 0 : 1));
        break;
    case OdtKeyword("style:text-underline-style"):
        ApplyUnderline(element, value, chars);
        break;
    case OdtKeyword("style:use-window-font-color"):
        // Only "true" overrides the colour; "false" keeps whatever fo:color has set.
        if (keyword == OdtKeyword("true"))
            chars[caColor] = kAutoColor;
        break;
    default:
        break;
    }
}

// Each style:tab-stops element builds a complete table that replaces the one held before, so
// inherited stops are not merged in. Stops without a position, or at zero or less, are dropped.
void ReadTabStops(const TXML *element, TParAttrs &par)
{
    for (TXML *stops : element->Children) {
        if (stops->Name != "style:tab-stops")
            continue;
        TTabTable tabs;
        for (TXML *stop : stops->Children) {
            AnsiString position;
            if (stop->Name != "style:tab-stop" ||
                !TXML::GetAttribute(stop, "style:position", position))
                continue;
            const int32_t twips = OdtLengthToTwips(position);
            if (twips <= 0)
                continue;
            const int32_t type = OdtKeywordIndex(OdtAttribute(stop, "style:type"));
            const AnsiString leader = OdtAttribute(stop, "style:leader-text");
            // Only the first byte of the leader text is looked at; anything but a dot, hyphen or
            // underscore gives no leader.
            const char lead = leader.empty() ? '\0' : leader[0];
            AddTab(tabs, twips,
                   type == OdtKeyword("center")  ? ttCentre
                   : type == OdtKeyword("right") ? ttRight
                   : type == OdtKeyword("char")  ? ttDecimal
                                                 : ttLeft,
                   lead == '.'   ? tlDots
                   : lead == '-' ? tlHyphens
                   : lead == '_' ? tlUnderline
                                 : tlNone);
        }
        // The stops may stand in any order in the file, so they are sorted before the table is
        // stored.
        SortTabList(tabs);
        par.TabTable = TabManager().AddTable(tabs);
    }
}

} // namespace

void OdtApplyProperties(const TXML *properties, TParAttrs &par, TCharAttrs &chars,
                        TOdtReadState &state)
{
    // A negative first index means the element has no attributes. The range includes its last
    // index.
    if (properties->FirstAttribute >= 0)
        for (int32_t i = properties->FirstAttribute; i <= properties->LastAttribute; ++i)
            ApplyAttribute(properties, TXML::AttributeName(i), TXML::AttributeValue(i), par, chars,
                           state);
    ReadTabStops(properties, par);
}

void OdtShiftTabsByIndent(TParAttrs &par, const TOdtReadState &state)
{
    // Each stop moves by the left indent: with an indent of 720 a stop at 1000 goes to 1720.
    // LeftIndent must be final by then, and a second call on the same record would shift the stops
    // again.
    const int32_t table = par.TabTable;
    const int32_t indent = par.LeftIndent;
    if (!state.TabsRelativeToIndent || table < 1 || indent == kUnsetParWord || indent == 0)
        return;
    // A new table is built because other records may carry the same table number, having been
    // copied from the same style.
    TTabTable shifted;
    for (TTabWord word : TabManager().Table(static_cast<int16_t>(table))) {
        const TTabStop stop = UnpackTabWord(word);
        AddTab(shifted, stop.Position + indent, stop.Type, stop.Leader);
    }
    SortTabList(shifted);
    par.TabTable = TabManager().AddTable(shifted);
}

int32_t OdtResolveSize(int32_t size, int32_t base)
{
    // Without a usable base the size stays relative, so callers must be ready to get a negative
    // number back.
    if (!OdtIsRelativeSize(size) || base == kUnsetCharAttr || base <= 0)
        return size;
    // A size of -50 on a base of 24 half-points gives 12; the result never drops below 1.
    return std::clamp(platform::MulDiv(base, -size, 100), 1, kMaxOdtFontSize);
}

WideString OdtElementText(const TXML *element)
{
    WideString text;
    // Only direct children are joined, so text inside nested elements is left out.
    for (const TXML *child : element->Children)
        if (child->Name == "content:qmr")
            text += child->Text;
    return text;
}

// Gives an empty string for a missing attribute, so callers that must tell missing from empty use
// TXML::GetAttribute instead.
AnsiString OdtAttribute(const TXML *element, std::string_view name)
{
    AnsiString value;
    TXML::GetAttribute(element, name, value);
    return value;
}
