/*
 * Turns character attributes and paragraph records into RTF words, writing differences where the
 * reader's present format allows it. Single attributes go through word tables or a switch, and
 * colours and fonts are translated into their numbers in the header tables. A paragraph change is
 * written either as differences from CurrentPar or as \pard with the differences from the
 * defaults. The push and pop functions and RtfSavedWriting keep the state in step with RTF groups,
 * where a closing brace gives the reader back its earlier format.
 */
#include "files/rtf/RtfWriterFormats.h"

#include "document/BorderLineType.h"
#include "document/StyleListRefusal.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/UnderlineStyle.h"
#include "document/styles/TStyle.h"
#include "document/view/CollapsedHeadings.h"
#include "files/UsedLists.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterPrimitives.h"
#include "foundation/TTabManager.h"
#include "foundation/colors/HighlightColors.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Equals 14 points. It goes out beside the automatic-spacing word, so a reader that ignores that
// word still leaves a gap.
constexpr int32_t kSbAutoTwips = 280;

template <typename T> struct WordOfValue
{
    T Value;
    int32_t Word;
};

constexpr WordOfValue<TUnderlineStyle> kUnderlineWords[] = {
    {TUnderlineStyle::None, RtfKeyword("ulnone")},
    {TUnderlineStyle::Single, RtfKeyword("ul")},
    {TUnderlineStyle::Words, RtfKeyword("ulw")},
    {TUnderlineStyle::Double, RtfKeyword("uldb")},
    {TUnderlineStyle::Dotted, RtfKeyword("uld")},
    {TUnderlineStyle::Thick, RtfKeyword("ulth")},
    {TUnderlineStyle::Dash, RtfKeyword("uldash")},
    {TUnderlineStyle::DotDash, RtfKeyword("uldashd")},
    {TUnderlineStyle::DotDotDash, RtfKeyword("uldashdd")},
    {TUnderlineStyle::Wave, RtfKeyword("ulwave")},
    {TUnderlineStyle::HeavyDotted, RtfKeyword("ulthd")},
    {TUnderlineStyle::HeavyDash, RtfKeyword("ulthdash")},
    {TUnderlineStyle::HeavyDotDash, RtfKeyword("ulthdashd")},
    {TUnderlineStyle::HeavyDotDotDash, RtfKeyword("ulthdashdd")},
    {TUnderlineStyle::HeavyWave, RtfKeyword("ulhwave")},
    {TUnderlineStyle::LongDash, RtfKeyword("ulldash")},
    {TUnderlineStyle::DoubleWave, RtfKeyword("ululdbwave")}};

// Types without an entry, a plain single line among them, come out as \brdrs through the fallback
// in RtfWriteBorderLine.
constexpr WordOfValue<TBorderLineType> kBorderStyleWords[] = {
    {TBorderLineType::Thick, RtfKeyword("brdrth")},
    {TBorderLineType::Double, RtfKeyword("brdrdb")},
    {TBorderLineType::Hairline, RtfKeyword("brdrhair")},
    {TBorderLineType::Dotted, RtfKeyword("brdrdot")},
    {TBorderLineType::Dashed, RtfKeyword("brdrdash")},
    {TBorderLineType::DotDash, RtfKeyword("brdrdashd")},
    {TBorderLineType::DotDotDash, RtfKeyword("brdrdashdd")},
    {TBorderLineType::Triple, RtfKeyword("brdrtriple")},
    {TBorderLineType::ThinThickSmallGap, RtfKeyword("brdrtnthsg")},
    {TBorderLineType::ThickThinSmallGap, RtfKeyword("brdrthtnsg")},
    {TBorderLineType::ThinThickThinSmallGap, RtfKeyword("brdrtnthtnsg")},
    {TBorderLineType::ThinThickMediumGap, RtfKeyword("brdrtnthmg")},
    {TBorderLineType::ThickThinMediumGap, RtfKeyword("brdrthtnmg")},
    {TBorderLineType::ThinThickThinMediumGap, RtfKeyword("brdrtnthtnmg")},
    {TBorderLineType::ThinThickLargeGap, RtfKeyword("brdrtnthlg")},
    {TBorderLineType::ThickThinLargeGap, RtfKeyword("brdrthtnlg")},
    {TBorderLineType::ThinThickThinLargeGap, RtfKeyword("brdrtnthtnlg")},
    {TBorderLineType::Wave, RtfKeyword("brdrwavy")},
    {TBorderLineType::DoubleWave, RtfKeyword("brdrwavydb")},
    {TBorderLineType::DashSmallGap, RtfKeyword("brdrdashsm")},
    {TBorderLineType::DashDotStroked, RtfKeyword("brdrdashdotstr")},
    {TBorderLineType::Emboss3D, RtfKeyword("brdremboss")},
    {TBorderLineType::Engrave3D, RtfKeyword("brdrengrave")},
    {TBorderLineType::Outset, RtfKeyword("brdroutset")},
    {TBorderLineType::Inset, RtfKeyword("brdrinset")},
    {TBorderLineType::None, RtfKeyword("brdrnone")}};

// type_identity_t keeps the value out of template deduction: T comes from the table alone and the
// value converts to it. The first matching entry wins.
template <typename T, size_t N>
int32_t WordFor(const WordOfValue<T> (&table)[N], std::type_identity_t<T> value, int32_t other)
{
    for (const WordOfValue<T> &entry : table)
        if (entry.Value == value)
            return entry.Word;
    return other;
}

// Attributes written as a word with the value, or as a toggle.
struct CharAttrWord
{
    int Code;
    int32_t Word;
    bool Toggle;
};

// Double strike isn't a toggle here because RTF defines it with an explicit number, \striked1 or
// \striked0.
constexpr CharAttrWord kSimpleCharWords[] = {{caSize, RtfKeyword("fs"), false},
                                             {caBold, RtfKeyword("b"), true},
                                             {caItalic, RtfKeyword("i"), true},
                                             {caStrike, RtfKeyword("strike"), true},
                                             {caDoubleStrike, RtfKeyword("striked"), false},
                                             {caSmallCaps, RtfKeyword("scaps"), true},
                                             {caAllCaps, RtfKeyword("caps"), true},
                                             {caShadow, RtfKeyword("shad"), true},
                                             {caOutline, RtfKeyword("outl"), true},
                                             {caEmboss, RtfKeyword("embo"), true},
                                             {caEngrave, RtfKeyword("impr"), true},
                                             {caScale, RtfKeyword("charscalex"), false},
                                             {caKerning, RtfKeyword("kerning"), false},
                                             {caLanguage, RtfKeyword("lang"), false}};

// Shading pattern and foreground are reset first. Automatic and the colours \highlight can express
// then go out as \highlight with an empty background; any other colour becomes the character's
// background shading in \chcbpat.
void WriteHighlight(TRtfWriterState &state, int32_t value)
{
    RtfWriteWordInt(state, RtfKeyword("chshdng"), 0);
    RtfWriteWordInt(state, RtfKeyword("chcfpat"), 0);
    const auto color = static_cast<uint32_t>(value);
    if (color == kAutomaticColor || !IsNonHighlightColor(color)) {
        RtfWriteWordInt(state, RtfKeyword("chcbpat"), 0);
        RtfWriteWordInt(state, RtfKeyword("highlight"), RtfColorIndex(state, value));
    } else {
        RtfWriteWordInt(state, RtfKeyword("chcbpat"), RtfColorIndex(state, value));
    }
}

void WriteVerticalPosition(TRtfWriterState &state, int32_t value)
{
    constexpr int32_t words[] = {RtfKeyword("nosupersub"), RtfKeyword("super"), RtfKeyword("sub")};
    // The value indexes the words directly: 0 is \nosupersub, 1 \super, 2 \sub. Anything else
    // writes nothing.
    if (value >= 0 && value <= 2)
        RtfWriteWord(state, words[value]);
}

// The result tells RtfWriteCharAttr whether the code was handled here; false sends it on to the
// switch.
bool WriteSimpleCharAttr(TRtfWriterState &state, int code, int32_t value)
{
    for (const CharAttrWord &entry : kSimpleCharWords) {
        if (entry.Code != code)
            continue;
        if (entry.Toggle)
            RtfWriteToggle(state, entry.Word, value);
        else
            RtfWriteWordInt(state, entry.Word, value);
        return true;
    }
    return false;
}

bool Differs(const TParAttrs &a, const TParAttrs &b, int field)
{
    return GetParAttr(a, field) != GetParAttr(b, field);
}

// Used to weigh the two ways of writing a format change. It counts fields, not words, so it is
// only a measure of length.
int CountDifferences(const TParAttrs &a, const TParAttrs &b)
{
    int n = 0;
    for (int field = 0; field < kParAttrsFieldCount; ++field)
        n += Differs(a, b, field) ? 1 : 0;
    return n;
}

void WriteFlagWords(TRtfWriterState &state, int32_t value, int32_t on, int32_t off)
{
    RtfWriteWord(state, value != 0 ? on : off);
}

// A style gets just the one word. In text \nowidctlpar goes out for both values, and a following
// \widctlpar overrides it when the control is on.
void WriteWidowControl(TRtfWriterState &state, int32_t value)
{
    if (state.InStyleSheet) {
        RtfWriteWord(state, value != 0 ? RtfKeyword("widctlpar") : RtfKeyword("nowidctlpar"));
        return;
    }
    RtfWriteWord(state, RtfKeyword("nowidctlpar"));
    if (value != 0)
        RtfWriteWord(state, RtfKeyword("widctlpar"));
}

// Automatic spacing before a paragraph gives \sb280\sbauto1. Going from automatic to 120 gives
// \sb120\sbauto0; without the zero a reader would stay with automatic spacing and ignore the
// number. If the reference wasn't automatic, the number is enough.
void WriteSpacing(TRtfWriterState &state, int32_t value, int32_t reference, int32_t word,
                  int32_t autoWord)
{
    if (value == kAutoSpacing) {
        RtfWriteWordInt(state, word, kSbAutoTwips);
        RtfWriteWordInt(state, autoWord, 1);
        return;
    }
    RtfWriteWordInt(state, word, value);
    if (reference == kAutoSpacing)
        RtfWriteWordInt(state, autoWord, 0);
}

// The style number is checked against the list before it is used as an index, so an unset or
// out-of-range style counts as no heading.
bool IsHeadingStyle(const TRtfWriterState &state, int32_t style)
{
    const TStyleList &styles = state.Context.Doc.Styles();
    return style != kUnsetParAttr && style >= 0 && style < styles.Count() &&
           styles[style].IsHeading();
}

// RTF reads the kind and leader words as belonging to the next \tx, so the position must come
// last. A centred stop with dots at 2880 becomes \tqc\tldot\tx2880. Bar tabs have a position word
// of their own and take neither kind nor leader.
void WriteTabStops(TRtfWriterState &state, int32_t table)
{
    for (TTabWord word : TabManager().Table(static_cast<int16_t>(table))) {
        const TTabStop stop = UnpackTabWord(word);
        if (state.ListTable)
            RtfWriteWord(state, RtfKeyword("jclisttab"));
        if (stop.Type == ttBar) {
            RtfWriteWordInt(state, RtfKeyword("tb"), stop.Position);
            continue;
        }
        constexpr WordOfValue<int32_t> typeWords[] = {{ttCentre, RtfKeyword("tqc")},
                                                      {ttRight, RtfKeyword("tqr")},
                                                      {ttDecimal, RtfKeyword("tqdec")},
                                                      {6, RtfKeyword("jclisttab")}};
        constexpr WordOfValue<int32_t> leaderWords[] = {{tlDots, RtfKeyword("tldot")},
                                                        {tlHyphens, RtfKeyword("tlhyph")},
                                                        {tlUnderline, RtfKeyword("tlul")}};
        // A kind or leader without an entry gives -1 and no word, which leaves the reader with a
        // left tab or no leader.
        if (int32_t word = WordFor(typeWords, stop.Type, -1); word >= 0)
            RtfWriteWord(state, word);
        if (int32_t word = WordFor(leaderWords, stop.Leader, -1); word >= 0)
            RtfWriteWord(state, word);
        RtfWriteWordInt(state, RtfKeyword("tx"), stop.Position);
    }
}

// The number must be above 0, as the caller checks. Sides without a line are left out: in a
// paragraph format change a new border set forces \pard, which has already cleared the old sides.
void WriteBorderSet(TRtfWriterState &state, int32_t number)
{
    const TBorderSet *set = GetBorderSet(number);
    constexpr std::pair<int, int32_t> sides[] = {{bsTop, RtfKeyword("brdrt")},
                                                 {bsLeft, RtfKeyword("brdrl")},
                                                 {bsBottom, RtfKeyword("brdrb")},
                                                 {bsRight, RtfKeyword("brdrr")},
                                                 {bsBetween, RtfKeyword("brdrbtw")}};
    for (auto [side, word] : sides)
        if (TBorderLineType(set->Lines[side].Type) != TBorderLineType::None)
            RtfWriteBorderLine(state, set->Lines[side], word, true);
}

// Fields 4 to 23 of the record.
void WriteParField(TRtfWriterState &state, int field, int32_t value, const TParAttrs &attrs,
                   const TParAttrs &reference)
{
    constexpr int32_t alignWords[] = {RtfKeyword("ql"), RtfKeyword("qc"), RtfKeyword("qr"),
                                      RtfKeyword("qj")};
    // Several cases write nothing for an "off" value, such as no list, no border set or no
    // shading. They count on RtfWriteParFormatChange choosing \pard for such a change, so a new
    // case of this kind needs its test in CanWriteDifferencesAlone too.
    switch (field) {
    case pfRightIndent:
        RtfWriteWordInt(state, RtfKeyword("ri"), value);
        break;
    case pfAlignment:
        if (value >= 0 && value <= 3)
            RtfWriteWord(state, alignWords[value]);
        break;
    case pfKeepWithNext:
        WriteFlagWords(state, value, RtfKeyword("keepn"), RtfKeyword("keepnoff"));
        break;
    case pfKeepTogether:
        WriteFlagWords(state, value, RtfKeyword("keep"), RtfKeyword("keepoff"));
        break;
    case pfPageBreakBefore:
        WriteFlagWords(state, value, RtfKeyword("pagebb"), RtfKeyword("pagebboff"));
        break;
    case pfWidowControl:
        WriteWidowControl(state, value);
        break;
    // The field says the opposite of the word: 0 turns \hyphpar on and any other value turns it
    // off.
    case pfNoHyphenation:
        RtfWriteToggle(state, RtfKeyword("hyphpar"), value == 0 ? 1 : 0);
        break;
    case pfSpaceBefore:
        WriteSpacing(state, value, GetParAttr(reference, field), RtfKeyword("sb"),
                     RtfKeyword("sbauto"));
        break;
    case pfSpaceAfter:
        WriteSpacing(state, value, GetParAttr(reference, field), RtfKeyword("sa"),
                     RtfKeyword("saauto"));
        break;
    case pfContextualSpacing:
        RtfWriteToggle(state, RtfKeyword("contextualspace"), value);
        break;
    case pfNoLineNumbers:
        RtfWriteToggle(state, RtfKeyword("noline"), value);
        break;
    case pfStyle:
        RtfWriteWordInt(state, RtfKeyword("s"), value);
        break;
    // A heading style brings its own level. The style is taken from the record being written, not
    // from the reference.
    case pfOutlineLevel:
        if (!IsHeadingStyle(state, GetParAttr(attrs, pfStyle)))
            RtfWriteWordInt(state, RtfKeyword("outlinelevel"), value);
        break;
    case pfTabTable:
        WriteTabStops(state, value);
        break;
    // The number is the list's place among the used lists in state.Lists, not the document's own
    // list number.
    case pfList:
        if (value > 0)
            RtfWriteWordInt(state, RtfKeyword("ls"), UsedListNumber(state.Lists, value));
        break;
    case pfListLevel:
        // The refusal lives in the level field, so it goes out where the level would.
        if (RefusesStyleList(attrs))
            RtfWriteWordInt(state, RtfKeyword("ls"), 0);
        else if (value >= 0)
            RtfWriteWordInt(state, RtfKeyword("ilvl"), value);
        break;
    // \intbl has no off form. A paragraph leaving a table gets rid of it through \pard, which
    // CanWriteDifferencesAlone demands when the new value is 0.
    case pfInTable:
        if (state.Context.TableWidthsFixed)
            RtfWriteWord(state, RtfKeyword("intbl"));
        break;
    case pfCollapsed:
        if (value > 0 && CollapsedHeadingsKeptInFiles())
            RtfWriteWord(state, RtfKeyword("collapsedh"));
        break;
    case pfBorderSet:
        if (value > 0)
            WriteBorderSet(state, value);
        break;
    case pfShading:
        if (value >= 0)
            RtfWriteWordInt(state, RtfKeyword("cbpat"), RtfColorIndex(state, value));
        break;
    default:
        break;
    }
}

// Whether the differences from the current format can be written alone, without \pard.
bool CanWriteDifferencesAlone(const TParAttrs &now, const TParAttrs &next)
{
    // An unchanged field passes; a changed one passes only if its new value is accepted.
    // Keep-with-next going from 1 to 0 fails the test below and leads to \pard, while 0 to 1 can
    // be written alone.
    auto unchangedOr = [&](int field, auto accept) {
        return !Differs(now, next, field) || accept(GetParAttr(next, field));
    };
    auto on = [](int32_t v) { return v != 0 && v != kUnsetParAttr; };
    for (int field :
         {pfKeepWithNext, pfKeepTogether, pfPageBreakBefore, pfContextualSpacing, pfInTable})
        if (!unchangedOr(field, on))
            return false;
    // Collapsed is judged by the current value only, so leaving a collapsed heading takes \pard
    // even if the next paragraph is collapsed as well.
    const int32_t nowCollapsed = GetParAttr(now, pfCollapsed);
    // Tab stops may change alone only when the reader has none yet, because \tx adds to the stops
    // already set and wouldn't remove them. Borders and shading must not change at all.
    return unchangedOr(pfList, [](int32_t v) { return v > 0; }) &&
           unchangedOr(pfNoLineNumbers, [](int32_t v) { return v != 1; }) &&
           unchangedOr(pfOutlineLevel, [](int32_t v) { return v != kBodyTextOutlineLevel; }) &&
           (!Differs(now, next, pfTabTable) || GetParAttr(now, pfTabTable) <= 0) &&
           (nowCollapsed <= 0 || nowCollapsed == kUnsetParAttr) &&
           !Differs(now, next, pfBorderSet) && !Differs(now, next, pfShading);
}

} // namespace

// With automatic, red and blue in the used colours, blue gives 2. The position is the number
// itself, so the list must not be reordered once the colour table is written.
int32_t RtfColorIndex(const TRtfWriterState &state, int32_t color)
{
    const std::vector<uint32_t> &colors = state.Context.UsedColors;
    auto it = std::find(colors.begin(), colors.end(), static_cast<uint32_t>(color));
    return it == colors.end() ? 0 : static_cast<int32_t>(it - colors.begin());
}

// The table is keyed by face, so fonts sharing a face share an entry, which holds one number per
// code-page index. Callers must test for a negative result before writing \f.
int32_t RtfFontNumber(const TRtfWriterState &state, int32_t font, int32_t codePageIndex)
{
    auto it = state.Fonts.find(FaceOfFont(font));
    if (it == state.Fonts.end() || codePageIndex < 0 || codePageIndex >= kCodePageIndexCount)
        return -1;
    return it->second.Numbers[codePageIndex];
}

bool RtfSameCharAttr(int code, int32_t a, int32_t b)
{
    return code == caFont ? FaceOfFont(a) == FaceOfFont(b) : a == b;
}

void RtfWriteCharAttr(TRtfWriterState &state, int code, int32_t value)
{
    // An unset attribute writes nothing, leaving the reader with what the style or the surrounding
    // text gave it.
    if (value == kUnsetCharAttr || WriteSimpleCharAttr(state, code, value))
        return;
    switch (code) {
    case caFont:
        // A font missing from the table gets no \f at all, so the reader stays with its current
        // font.
        if (int32_t number = RtfFontNumber(state, value, state.CodePageIndex); number >= 0)
            RtfWriteWordInt(state, RtfKeyword("f"), number);
        break;
    case caUnderline:
        RtfWriteWord(state,
                     WordFor(kUnderlineWords, TUnderlineStyle(value), RtfKeyword("ulthldash")));
        break;
    case caUnderlineColor:
        RtfWriteWordInt(state, RtfKeyword("ulc"), RtfColorIndex(state, value));
        break;
    case caColor:
        RtfWriteWordInt(state, RtfKeyword("cf"), RtfColorIndex(state, value));
        break;
    case caHighlight:
        WriteHighlight(state, value);
        break;
    case caVerticalPos:
        WriteVerticalPosition(state, value);
        break;
    case caSpacing:
        // \expnd counts in quarter points and \expndtw in twips. A value of 33 gives 4 * 33 / 20 =
        // 6 and then the exact 33; readers that know both take the finer one.
        RtfWriteWordInt(state, RtfKeyword("expnd"), 4 * value / 20);
        RtfWriteWordInt(state, RtfKeyword("expndtw"), value);
        break;
    case caRaise:
        if (value < 0)
            RtfWriteWordInt(state, RtfKeyword("dn"), -2 * value);
        else
            RtfWriteWordInt(state, RtfKeyword("up"), 2 * value);
        break;
    default:
        break; // character styles travel as markers
    }
}

void RtfWriteSetCharAttrs(TRtfWriterState &state, const TCharAttrs &attrs)
{
    for (int code = 0; code < kCharAttrCount; ++code)
        RtfWriteCharAttr(state, code, attrs[code]);
}

void RtfWriteParAttrs(TRtfWriterState &state, const TParAttrs &attrs, const TParAttrs &reference)
{
    // A field unset in attrs is skipped even if the reference has a value, so a style's record
    // leaves it to be inherited.
    auto changed = [&](int field) {
        return Differs(attrs, reference, field) && !IsParAttrUnset(attrs, field);
    };
    if (changed(pfFirstIndent))
        RtfWriteWordInt(state, RtfKeyword("fi"), GetParAttr(attrs, pfFirstIndent));
    if (changed(pfLeftIndent))
        RtfWriteWordInt(state, RtfKeyword("li"), GetParAttr(attrs, pfLeftIndent));
    // \slmult decides how \sl is to be read, so a change in either field writes both, provided
    // they are set.
    if (changed(pfLineSpacing) || changed(pfLineMultiple)) {
        if (!IsParAttrUnset(attrs, pfLineSpacing))
            RtfWriteWordInt(state, RtfKeyword("sl"), GetParAttr(attrs, pfLineSpacing));
        if (!IsParAttrUnset(attrs, pfLineMultiple))
            RtfWriteWordInt(state, RtfKeyword("slmult"), GetParAttr(attrs, pfLineMultiple));
    }
    // The fields before pfRightIndent were handled above; the rest follow in record order.
    for (int field = pfRightIndent; field < kParAttrsFieldCount; ++field)
        if (changed(field))
            WriteParField(state, field, GetParAttr(attrs, field), attrs, reference);
}

void RtfWriteBorderLine(TRtfWriterState &state, const TBorderLine &line, int32_t sideWord,
                        bool paragraphSide)
{
    RtfWriteWord(state, sideWord);
    const auto type = TBorderLineType(line.Type);
    RtfWriteWord(state, WordFor(kBorderStyleWords, type, RtfKeyword("brdrs")));
    // A side without a line ends after \brdrnone, as width, colour and spacing would have nothing
    // to describe.
    if (type == TBorderLineType::None)
        return;
    RtfWriteWordInt(state, RtfKeyword("brdrw"), line.Width);
    // An automatic colour is left out, since that is what a reader assumes without \brdrcf.
    if (static_cast<uint32_t>(line.Color) != kAutomaticColor)
        RtfWriteWordInt(state, RtfKeyword("brdrcf"), RtfColorIndex(state, line.Color));
    if (paragraphSide)
        RtfWriteWordInt(state, RtfKeyword("brsp"), line.Spacing);
}

// Writes words but leaves CurrentPar alone: after the call the caller must set it to attrs, or the
// next change would be measured from a format the reader has left.
bool RtfWriteParFormatChange(TRtfWriterState &state, const TParAttrs &attrs)
{
    if (std::memcmp(&attrs, &state.CurrentPar, sizeof(TParAttrs)) == 0)
        return false;
    const TParAttrs &defaults = DefaultParAttrs();
    // Differences are written alone if they are no more than those from the defaults and each can
    // be expressed without \pard. With five fields differing from the current format and two from
    // the defaults, \pard and the two are written.
    const bool alone =
        CountDifferences(attrs, state.CurrentPar) <= CountDifferences(attrs, defaults) &&
        CanWriteDifferencesAlone(state.CurrentPar, attrs);
    if (alone) {
        RtfWriteParAttrs(state, attrs, state.CurrentPar);
    } else {
        RtfWriteWord(state, RtfKeyword("pard"));
        RtfWriteParAttrs(state, attrs, defaults);
    }
    return true;
}

void RtfPushFormat(TRtfWriterState &state)
{
    state.FormatStack.push_back({state.CurrentChars, state.CodePageIndex, state.CurrentPar});
}

// Needs a matching RtfPushFormat, since the stack is read without a check for being empty. The
// closing brace took the reader back to the saved format while the writer's current one stayed; if
// bold was off when pushed and is on now, \b is written again.
void RtfPopFormat(TRtfWriterState &state)
{
    const TRtfSavedFormat saved = state.FormatStack.back();
    state.FormatStack.pop_back();
    for (int code = kCharAttrCount - 1; code >= 0; --code)
        if (!RtfSameCharAttr(code, state.CurrentChars[code], saved.Chars[code]))
            RtfWriteCharAttr(state, code, state.CurrentChars[code]);
    state.CodePageIndex = saved.CodePageIndex;
    const TParAttrs current = state.CurrentPar;
    // The saved format stands in as the current one just for this call, because it is what the
    // reader holds after the brace. The real current format is put back afterwards.
    state.CurrentPar = saved.Par;
    RtfWriteParFormatChange(state, current);
    state.CurrentPar = current;
}

void RtfResetFormat(TRtfWriterState &state)
{
    RtfWriteWord(state, RtfKeyword("pard"));
    RtfWriteWord(state, RtfKeyword("plain"));
    const TCharAttrs &defaults = DefaultCharAttrs();
    // \plain falls back on the reader's own defaults, so the document's default font and size are
    // spelled out.
    RtfWriteCharAttr(state, caFont, defaults[caFont]);
    RtfWriteCharAttr(state, caSize, defaults[caSize]);
    state.CurrentChars = defaults;
    state.CurrentPar = DefaultParAttrs();
}

// Takes copies and doesn't touch the state, so the story begins with the surrounding formats still
// current until its writer resets them. FormatStack isn't among the copies: pushes and pops inside
// the story must balance.
RtfSavedWriting::RtfSavedWriting(TRtfWriterState &state)
    : state_(state), chars_(state.CurrentChars), par_(state.CurrentPar),
      codePage_(state.CodePageIndex), paragraph_(state.CurrentParagraph),
      index_(state.ParagraphIndex)
{
}

// Writes no words: it relies on the story's group bringing the reader back by itself. The scope
// must therefore match that group, with no outer text written between the closing brace and this
// point.
RtfSavedWriting::~RtfSavedWriting()
{
    state_.CurrentChars = chars_;
    state_.CurrentPar = par_;
    state_.CodePageIndex = codePage_;
    state_.CurrentParagraph = paragraph_;
    state_.ParagraphIndex = index_;
}
