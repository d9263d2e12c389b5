/*
 * Turns character and paragraph attributes into one line of joined phrases. DescribeFormatting
 * makes a Description and hands it to one helper after another; the helpers test which attributes
 * are set, convert stored units to readable figures and call Add, so the order of the calls is the
 * order of the phrases. Description holds the growing text, the separator and the options, which
 * both the helpers and its own formatting consult. Several text ids are worked out by adding an
 * offset to a first id, so the order of the catalogue's ids must match the order of the attribute
 * values and switches used here.
 */
#include "document/DescribeFormatting.h"

#include "document/TAutoList.h"
#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "embedded/UITextIds.h"
#include "foundation/MeasureUnits.h"
#include "foundation/TTabManager.h"
#include "foundation/UnderlineStyles.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Line spacing of one line when pfLineMultiple is on: 360 is one and a half lines, 480 two.
constexpr int32_t kSingleLine = 240;
constexpr int32_t kNoHighlightColor = static_cast<int32_t>(0xFE000000);
constexpr char kColorMark = 19;
constexpr const char *kNonBreakingSpace = "\xC2\xA0";

const char *Points()
{
    return GetUIText(kTextPt920);
}

// %g drops trailing zeros and keeps at most six significant digits: 12.0 gives "12", 10.5 gives
// "10.5".
AnsiString Shortest(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class Description
{
public:
    Description(const AnsiString &separator, uint32_t options)
        : separator_(separator), options_(options)
    {
    }

    // The arguments come by value because their blanks may be replaced before the phrase is
    // formatted. The blanks of the catalogue phrase itself are left alone, so a line can still
    // wrap between its words but not inside a value.
    void Add(int32_t textId, std::vector<AnsiString> args = {})
    {
        // The point suffix is no value: its blank stays.
        for (AnsiString &arg : args)
            if (arg != Points())
                arg = Value(arg);
        // The separator goes in only when text_ already holds something, so a helper need not know
        // whether its phrase is the first.
        text_ += (text_.empty() ? "" : separator_) + FormatUIText(textId, args);
    }
    // The off text must have the id right after the on text; a non-zero value counts as on.
    void AddSwitch(int32_t value, int32_t onText) { Add(value != 0 ? onText : onText + 1); }
    bool Has(uint32_t option) const { return (options_ & option) != 0; }

    // With dfColorValues, colour 255 comes out as character 19, "255", character 19 and then the
    // name. The value is written unsigned, and the automatic colour gets its name alone.
    AnsiString ColorName(int32_t color) const
    {
        AnsiString name = TColorManager::GetColorName(static_cast<uint32_t>(color));
        if (Has(dfColorValues) && color != kAutoColor)
            name = kColorMark + std::to_string(static_cast<uint32_t>(color)) + kColorMark + name;
        return name;
    }

    const AnsiString &Text() const { return text_; }

private:
    AnsiString Value(AnsiString value) const
    {
        if (!Has(dfNonBreakingBlanks))
            return value;
        // The replacement takes two bytes for one, so the search resumes at + 2, just past it: "a
        // b" has its blank at 1 and goes on from 3.
        for (size_t at = value.find(' '); at != AnsiString::npos; at = value.find(' ', at + 2))
            value.replace(at, 1, kNonBreakingSpace);
        return value;
    }

    AnsiString separator_;
    uint32_t options_;
    AnsiString text_;
};

// Without dfDefaultFontAndSize an unset font or size adds no phrase; with it, the default
// attributes fill the gap. A font number for which FontManager returns null is passed over as
// well.
void DescribeFontAndSize(Description &d, const TCharAttrs &c)
{
    int32_t font = c[caFont];
    int32_t size = c[caSize];
    if (d.Has(dfDefaultFontAndSize)) {
        if (font == kUnsetCharAttr)
            font = DefaultCharAttrs()[caFont];
        if (size == kUnsetCharAttr)
            size = DefaultCharAttrs()[caSize];
    }
    if (font != kUnsetCharAttr)
        if (const TRegFont *registered = FontManager().Font(font))
            d.Add(kTextFont1243, {platform::WideToUtf8(registered->name)});
    // Sizes are stored in half points: 21 gives "10.5".
    if (size != kUnsetCharAttr)
        d.Add(kTextFontSize, {Shortest(size / 2.0), Points()});
}

// The two strike attributes depend on each other. With strike 0 and double strike 1, just the
// double phrase appears unless dfNegativeStates is on; with both 0, "not strike" appears even
// without that option.
void DescribeStrike(Description &d, const TCharAttrs &c)
{
    const int32_t strike = c[caStrike];
    const int32_t doubleStrike = c[caDoubleStrike];
    if (strike != kUnsetCharAttr) {
        if (strike == 1)
            d.Add(kTextStrike);
        else if (doubleStrike == 0 || d.Has(dfNegativeStates))
            d.Add(kTextNotStrike);
    }
    if (doubleStrike != kUnsetCharAttr) {
        if (doubleStrike == 1)
            d.Add(kTextDoubleStrike);
        else if (d.Has(dfNegativeStates))
            d.Add(kTextNotDoubleStrike);
    }
}

void DescribeCharacterLook(Description &d, const TCharAttrs &c)
{
    // The underline texts run in style order, from "not underline" on.
    if (c[caUnderline] != kUnsetCharAttr)
        d.Add(kTextNotUnderline + UnderlineStyleIndex(c[caUnderline]));
    if (c[caUnderlineColor] != kUnsetCharAttr)
        d.Add(kTextUnderlineColor, {d.ColorName(c[caUnderlineColor])});
    // A pair of texts per switch (on, off): small caps, all caps, shadow, outline, emboss, engrave.
    for (int attr = caSmallCaps; attr <= caEngrave; ++attr)
        if (c[attr] != kUnsetCharAttr)
            d.AddSwitch(c[attr], kTextSmallCaps + 2 * (attr - caSmallCaps));
    if (c[caColor] != kUnsetCharAttr)
        d.Add(kTextFontColor1284, {d.ColorName(c[caColor])});
    const int32_t highlight = c[caHighlight];
    // None and automatic are tested before ColorName is called, so neither is treated as a colour
    // value or gets the dfColorValues prefix.
    if (highlight != kUnsetCharAttr)
        d.Add(kTextHighlightColor1285, {highlight == kNoHighlightColor ? GetUIText(kTextNone195)
                                        : highlight == kAutoColor      ? GetUIText(kTextAny)
                                                                       : d.ColorName(highlight)});
}

void DescribeCharacterPlacement(Description &d, const TCharAttrs &c)
{
    static constexpr int32_t kPositionTexts[] = {kTextNoScripts, kTextSuperscript, kTextSubscript};
    const int32_t position = c[caVerticalPos];
    // The range test keeps the index inside the three texts; a value outside 0 to 2 adds no
    // phrase.
    if (position >= 0 && position <= 2)
        d.Add(kPositionTexts[position]);
    if (c[caScale] != kUnsetCharAttr)
        c[caScale] == 100 ? d.Add(kTextNoCharacterScaling)
                          : d.Add(kTextCharacterScale, {std::to_string(c[caScale])});
    // Stored in twips, 20 to the point: 30 gives "1.5", and a negative spacing keeps its minus
    // sign.
    if (c[caSpacing] != kUnsetCharAttr)
        c[caSpacing] == 0 ? d.Add(kTextNormalCharacterSpacing)
                          : d.Add(kTextCharacterSpacing,
                                  {Shortest(c[caSpacing] / double(kTwipsPerPoint)), Points()});
    // The choice of text tells the direction, so the figure loses its sign: -3 takes the down text
    // with "3".
    const int32_t raise = c[caRaise];
    if (raise != kUnsetCharAttr)
        raise == 0 ? d.Add(kTextNoVerticalOffset)
                   : d.Add(raise > 0 ? kTextVerticalOffsetUp : kTextVerticalOffsetDown,
                           {std::to_string(std::abs(raise)), Points()});
    // The kerning threshold is in half points: 24 gives "12".
    if (c[caKerning] != kUnsetCharAttr)
        c[caKerning] == 0
            ? d.Add(kTextNoKerning)
            : d.Add(kTextKerningAndGreater, {std::to_string(c[caKerning] / 2), Points()});
}

void DescribeCharacters(Description &d, const TCharAttrs &c)
{
    DescribeFontAndSize(d, c);
    if (c[caBold] != kUnsetCharAttr)
        d.AddSwitch(c[caBold] != 0, kTextBold);
    if (c[caItalic] != kUnsetCharAttr)
        d.AddSwitch(c[caItalic] != 0, kTextItalic);
    DescribeStrike(d, c);
    DescribeCharacterLook(d, c);
    DescribeCharacterPlacement(d, c);
}

bool Set(const TParAttrs &p, int field)
{
    return !IsParAttrUnset(p, field);
}

// A negative first-line indent is an outdent, measured from the left indent. The left indent
// phrase then gives the place where the outdented first line starts: left 720 and first -360
// report an outdent of 360 and a left indent of 360. With first 360 the left indent stays 720.
void DescribeIndents(Description &d, const TParAttrs &p)
{
    const int32_t first = GetParAttr(p, pfFirstIndent);
    if (Set(p, pfFirstIndent)) {
        if (first == 0)
            d.Add(kTextNoFirstLineIndentOutdent);
        else
            d.Add(first < 0 ? kTextFirstLineOutdent : kTextFirstLineIndent,
                  {FormatMeasure(std::abs(first))});
    }
    if (Set(p, pfLeftIndent)) {
        // An unset first indent counts as 0 here, whatever number GetParAttr returned for it.
        const int32_t hanging = Set(p, pfFirstIndent) && first < 0 ? first : 0;
        d.Add(kTextLeftIndent, {FormatMeasure(GetParAttr(p, pfLeftIndent) + hanging)});
    }
}

// The spacing number cannot be read without pfLineMultiple, which decides between multiples of a
// line and a height in twips, so both must be set.
void DescribeLineSpacing(Description &d, const TParAttrs &p)
{
    if (!Set(p, pfLineSpacing) || !Set(p, pfLineMultiple))
        return;
    const int32_t spacing = GetParAttr(p, pfLineSpacing);
    // A spacing of 300 matches none of the named ones and gives 300 / 240 = "1.25".
    if (GetParAttr(p, pfLineMultiple) != 0) {
        if (spacing == kSingleLine)
            d.Add(kTextSingleLineSpacing);
        else if (spacing == kSingleLine * 3 / 2)
            d.Add(kText1_5LinesSpacing);
        else if (spacing == kSingleLine * 2)
            d.Add(kTextDoubleLineSpacing);
        else
            d.Add(kTextSingleLineSpacingMultiple, {Shortest(spacing / double(kSingleLine))});
        return;
    }
    // The sign carries the rule: -240 is exactly 12 points, 240 at least 12.
    d.Add(spacing < 1 ? kTextLineSpacingExactly : kTextLineSpacingAtLeast,
          {Shortest(std::abs(spacing) / double(kTwipsPerPoint)), Points()});
}

void DescribeSwitchesAndSpacing(Description &d, const TParAttrs &p)
{
    if (Set(p, pfRightIndent))
        d.Add(kTextRightIndent, {FormatMeasure(GetParAttr(p, pfRightIndent))});
    // Clamping keeps the id within the four alignment texts: a stored 5 is described as justified.
    if (Set(p, pfAlignment)) // left, centre, right, justified
        d.Add(kTextLeftAlignment + std::clamp(GetParAttr(p, pfAlignment), 0, 3));
    // Reordering this array means reordering the catalogue's pairs: pfKeepTogether, at index 1,
    // uses the ids 2 and 3 past the first.
    const int switches[] = {pfKeepWithNext, pfKeepTogether, pfPageBreakBefore, pfWidowControl,
                            pfNoHyphenation};
    // A pair of texts per switch (on, off), in the order of switches.
    for (size_t i = 0; i < std::size(switches); ++i)
        if (Set(p, switches[i]))
            d.AddSwitch(GetParAttr(p, switches[i]),
                        kTextKeepWithNextParagraph + 2 * static_cast<int32_t>(i));
    for (auto [field, text] : {std::pair{pfSpaceBefore, kTextSpacingBefore},
                               std::pair{pfSpaceAfter, kTextSpacingAfter}}) {
        if (!Set(p, field))
            continue;
        const int32_t space = GetParAttr(p, field);
        // kAutoSpacing is a marker rather than a length, so it must be caught before the division
        // into points.
        if (space == kAutoSpacing)
            d.Add(text, {GetUIText(kTextAuto), ""});
        else
            d.Add(text, {Shortest(space / double(kTwipsPerPoint)), Points()});
    }
    if (Set(p, pfContextualSpacing))
        d.AddSwitch(GetParAttr(p, pfContextualSpacing), kTextNoSpaceBetweenParagraphsOfThe);
    if (Set(p, pfNoLineNumbers))
        d.AddSwitch(GetParAttr(p, pfNoLineNumbers), kTextSuppressLineNumbers);
    if (Set(p, pfOutlineLevel)) {
        const int32_t level = GetParAttr(p, pfOutlineLevel);
        // Levels are stored from 0 and shown from 1; body text has its own marker value and must
        // not be counted as a level.
        level == kBodyTextOutlineLevel ? d.Add(kTextBodyText1330)
                                       : d.Add(kTextOutlineLevel, {std::to_string(level + 1)});
    }
}

void DescribeTabs(Description &d, const TParAttrs &p)
{
    if (!Set(p, pfTabTable))
        return;
    const TTabTable &table = TabManager().Table(static_cast<int16_t>(GetParAttr(p, pfTabTable)));
    // A set but empty table says that there are no tabs, which is told only with dfNegativeStates.
    if (table.empty()) {
        if (d.Has(dfNegativeStates))
            d.Add(kTextNoTabStops);
        return;
    }
    // The stops are joined by a comma of their own, not by the separator, since they form one
    // argument of one phrase. For the same reason dfNonBreakingBlanks also replaces the blanks
    // between stops.
    AnsiString stops;
    for (TTabWord word : table) {
        const TTabStop stop = UnpackTabWord(word);
        const AnsiString position = FormatMeasure(stop.Position);
        // The texts of centred, right, decimal and bar stops follow one another.
        const AnsiString text =
            stop.Type == ttLeft ? position
                                : FormatUIText(kTextCentered + stop.Type - ttCentre, {position});
        stops += (stops.empty() ? "" : ", ") + text;
    }
    d.Add(kTextTabStops, {stops});
}

// A list handle is looked up in its document, so without one nothing is said. Handle 0 and a list
// the document does not find add no phrase either.
void DescribeList(Description &d, const TParAttrs &p, const TDoc *document)
{
    if (document == nullptr || !Set(p, pfList) || GetParAttr(p, pfList) == 0)
        return;
    const TAutoList *list = document->List(static_cast<ObjectHandle>(GetParAttr(p, pfList)));
    if (list == nullptr)
        return;
    // Kinds other than 0 and 1 are told as outline lists, whose level is stored from 0: level 2
    // gives "3", and a negative level counts as the first.
    const int32_t kind = list->Kind();
    if (kind == 0)
        d.Add(kTextSimpleBulletedList);
    else if (kind == 1)
        d.Add(kTextSimpleNumberedList);
    else
        d.Add(kTextOutlineListLevel, {std::to_string(std::max(GetParAttr(p, pfListLevel), 0) + 1)});
}

void DescribeBordersAndShading(Description &d, const TParAttrs &p)
{
    if (Set(p, pfBorderSet)) {
        // Handle 0 and a handle that yields no set both come out as no borders.
        const TBorderSet *set =
            GetParAttr(p, pfBorderSet) == 0 ? nullptr : GetBorderSet(GetParAttr(p, pfBorderSet));
        if (set == nullptr) {
            d.Add(kTextNoParagraphBorders);
        } else {
            std::vector<AnsiString> lines;
            // The texts fill the phrase by position, so set->Lines must run left, top, right,
            // bottom. A width of 15 twips gives "0.75".
            for (const TBorderLine &line : set->Lines)
                lines.push_back(
                    line.Type == kNoBorderLine
                        ? GetUIText(kTextNoBorder)
                        : FormatUIText(kTextPt1342, {Shortest(line.Width / double(kTwipsPerPoint)),
                                                     d.ColorName(line.Color)}));
            d.Add(kTextParagraphBordersLeftTopRightBottom, lines);
        }
    }
    if (Set(p, pfShading)) {
        // A negative value means no shading; 0 is still a colour.
        const int32_t shading = GetParAttr(p, pfShading);
        shading < 0 ? d.Add(kTextNoParagraphShading)
                    : d.Add(kTextParagraphShading, {d.ColorName(shading)});
    }
}

} // namespace

// Character phrases come before paragraph ones. With both pointers null the result is empty.
AnsiString DescribeFormatting(const TCharAttrs *chars, const TParAttrs *pars,
                              const AnsiString &separator, uint32_t options, const TDoc *document)
{
    Description d(separator, options);
    if (chars != nullptr)
        DescribeCharacters(d, *chars);
    if (pars != nullptr) {
        DescribeIndents(d, *pars);
        DescribeLineSpacing(d, *pars);
        DescribeSwitchesAndSpacing(d, *pars);
        DescribeTabs(d, *pars);
        DescribeList(d, *pars, document);
        DescribeBordersAndShading(d, *pars);
    }
    return d.Text();
}
