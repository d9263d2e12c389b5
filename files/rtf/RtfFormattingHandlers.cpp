// Character and paragraph formatting words: attributes, special characters, tabs,
// paragraph borders and shading, drop caps and the paragraph end.
#include "document/BorderLineType.h"
#include "document/StyleListRefusal.h"
#include "document/TInlineCode.h"
#include "document/UnderlineStyle.h"
#include "document/styles/TStyle.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "files/LoadStateFlags.h"
#include "files/LoadedFields.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"
#include "files/rtf/RtfStyleSheet.h"
#include "platform/StringCompare.h"

#include <algorithm>

namespace {

// One code with the undo history's sfCollapsedRangesStale.
constexpr TStateFlag sfHasCollapsedHeadings = sfCollapsedRangesStale;

// Largest `charscalex` value that is kept; OnValueWord ignores 0, negatives and anything above it.
constexpr int32_t kMaxCharScale = 600;
// Shared ceiling for `fs` and `kerning`. Both count half points, so 2000 stands for 1000 points.
constexpr int32_t kMaxHalfPoints = 2000;
// Stored in caCharStyle when the text has no character style.
constexpr int32_t kNoCharStyle = -1;
// The writers' name for the character style of text without one.
constexpr char16_t kDefaultParagraphFontStyleName[] = u"Default Paragraph Font";

// Direct formatting inside a table-of-contents entry that only repeats the "Hyperlink"
// character style is not kept.
bool HyperlinkForbids(const RtfReader &reader, const TCharAttrs &chars, int attr, int32_t value)
{
    // Formatting is dropped only within a table-of-contents result; everywhere else a repeated
    // value is still stored.
    if (!(reader.Flags & rfTocResult))
        return false;
    // The style comes from the attributes set so far, so a `cs` word has to precede the formatting
    // it is compared with. With no matching style nothing is forbidden.
    const TStyle *style = RtfFindCharStyle(reader, chars[caCharStyle]);
    return style && style->CharAttrs[attr] == value &&
           platform::EqualIgnoreCase(style->Name, u"Hyperlink");
}

// Stores one attribute and records its code, unless HyperlinkForbids drops it. On false neither
// the attributes nor the text have changed, and a caller that keeps related state, as OnFont does,
// must leave that alone too.
bool SetAttr(RtfReader &reader, TCharAttrs &chars, int attr, int32_t value)
{
    if (HyperlinkForbids(reader, chars, attr, value))
        return false;
    // The value goes in first because AppendAttrCode receives only the attribute set and the
    // index, not the value.
    chars[attr] = value;
    reader.AppendAttrCode(chars, attr);
    return true;
}

// Same as SetAttr without the hyperlink test. It serves the character style, which that test
// itself reads, and also highlight, language and the reset done by `plain`.
void SetAttrUnchecked(RtfReader &reader, TCharAttrs &chars, int attr, int32_t value)
{
    chars[attr] = value;
    reader.AppendAttrCode(chars, attr);
}

// Handles on/off words through one attribute each. A word without a parameter means 1, so `\b`
// turns bold on and `\b0` turns it off.
void OnToggle(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &chars,
              TParAttrs &)
{
    static constexpr RtfWordValue attrs[] = {
        {RtfKeyword("b"), caBold},        {RtfKeyword("i"), caItalic},
        {RtfKeyword("strike"), caStrike}, {RtfKeyword("scaps"), caSmallCaps},
        {RtfKeyword("caps"), caAllCaps},  {RtfKeyword("shad"), caShadow},
        {RtfKeyword("outl"), caOutline},  {RtfKeyword("embo"), caEmboss},
        {RtfKeyword("impr"), caEngrave}};
    // The lookup result is used without a null test, so each word registered for OnToggle in
    // AddCharacterHandlers needs a row in this table. The other handlers that dereference
    // FindRtfWord directly depend on the same match.
    const int attr = FindRtfWord(attrs, keyword)->Value;
    const int32_t value = RtfParamOrOne(token);
    // A repeated value adds no second code to the text.
    if (value != chars[attr])
        SetAttr(reader, chars, attr, value);
}

// The tabled words name their underline kind outright. Plain `ul` has no row on purpose: its
// lookup gives null, and its parameter then decides between single and none.
void OnUnderline(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &chars,
                 TParAttrs &)
{
    static constexpr RtfWordValue kinds[] = {
        {RtfKeyword("ulnone"), UnderlineNumber(TUnderlineStyle::None)},
        {RtfKeyword("ulw"), UnderlineNumber(TUnderlineStyle::Words)},
        {RtfKeyword("uldb"), UnderlineNumber(TUnderlineStyle::Double)},
        {RtfKeyword("uld"), UnderlineNumber(TUnderlineStyle::Dotted)},
        {RtfKeyword("ulth"), UnderlineNumber(TUnderlineStyle::Thick)},
        {RtfKeyword("uldash"), UnderlineNumber(TUnderlineStyle::Dash)},
        {RtfKeyword("uldashd"), UnderlineNumber(TUnderlineStyle::DotDash)},
        {RtfKeyword("uldashdd"), UnderlineNumber(TUnderlineStyle::DotDotDash)},
        {RtfKeyword("ulwave"), UnderlineNumber(TUnderlineStyle::Wave)},
        {RtfKeyword("ulthd"), UnderlineNumber(TUnderlineStyle::HeavyDotted)},
        {RtfKeyword("ulthdash"), UnderlineNumber(TUnderlineStyle::HeavyDash)},
        {RtfKeyword("ulthdashd"), UnderlineNumber(TUnderlineStyle::HeavyDotDash)},
        {RtfKeyword("ulthdashdd"), UnderlineNumber(TUnderlineStyle::HeavyDotDotDash)},
        {RtfKeyword("ulhwave"), UnderlineNumber(TUnderlineStyle::HeavyWave)},
        {RtfKeyword("ulldash"), UnderlineNumber(TUnderlineStyle::LongDash)},
        {RtfKeyword("ululdbwave"), UnderlineNumber(TUnderlineStyle::DoubleWave)},
        {RtfKeyword("ulthldash"), UnderlineNumber(TUnderlineStyle::HeavyLongDash)}};
    if (const RtfWordValue *kind = FindRtfWord(kinds, keyword))
        SetAttr(reader, chars, caUnderline, kind->Value);
    else
        SetAttr(reader, chars, caUnderline,
                UnderlineNumber(RtfParamOrOne(token) != 0 ? TUnderlineStyle::Single
                                                          : TUnderlineStyle::None));
}

// Words whose parameter is the value, a colour index, or a value in a range.
void OnValueWord(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &chars,
                 TParAttrs &)
{
    // Read once for all cases; each case applies its own unit or range, and a value out of range
    // leaves the earlier attribute in force.
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    // Any nonzero parameter is reduced to 1, unlike the words in OnToggle, which store the
    // parameter as it comes.
    case RtfKeyword("striked"):
        SetAttr(reader, chars, caDoubleStrike, n != 0 ? 1 : 0);
        break;
    // The parameter is an index into the file's colours; ColorAt turns it into the colour that is
    // stored.
    case RtfKeyword("ulc"):
        SetAttr(reader, chars, caUnderlineColor, reader.ColorAt(n));
        break;
    case RtfKeyword("cf"):
        SetAttr(reader, chars, caColor, reader.ColorAt(n));
        break;
    case RtfKeyword("charscalex"):
        if (n > 0 && n <= kMaxCharScale)
            SetAttr(reader, chars, caScale, n);
        break;
    // `expnd` counts quarter points and `expndtw` twips. A quarter point is 5 twips, so `\expnd4`
    // and `\expndtw20` both store 20. When a file gives both, the later one wins.
    case RtfKeyword("expnd"):
        SetAttr(reader, chars, caSpacing, 5 * n);
        break;
    case RtfKeyword("expndtw"):
        SetAttr(reader, chars, caSpacing, n);
        break;
    case RtfKeyword("up"):
        SetAttr(reader, chars, caRaise, n / 2);
        break;
    case RtfKeyword("dn"):
        SetAttr(reader, chars, caRaise, -(n / 2));
        break;
    // Zero is let through here because it switches kerning off; 1 and negative values are ignored.
    case RtfKeyword("kerning"):
        if (n == 0 || (n > 1 && n <= kMaxHalfPoints))
            SetAttr(reader, chars, caKerning, n);
        break;
    // Unlike kerning, a size of zero has no meaning and is refused. The value stays in half
    // points: `\fs24` stores 24, which is 12 points.
    case RtfKeyword("fs"):
        if (n > 1 && n <= kMaxHalfPoints)
            SetAttr(reader, chars, caSize, n);
        break;
    default:
        break;
    }
}

void OnVerticalPosition(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &chars,
                        TParAttrs &)
{
    // The three words share one attribute, so `super` replaces `sub` and `nosupersub` clears
    // either.
    static constexpr RtfWordValue positions[] = {
        {RtfKeyword("nosupersub"), 0}, {RtfKeyword("super"), 1}, {RtfKeyword("sub"), 2}};
    SetAttr(reader, chars, caVerticalPos, FindRtfWord(positions, keyword)->Value);
}

// The default paragraph font is no character style: text switched back to it, as after a
// note reference, has none.
void OnCharStyle(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &chars, TParAttrs &)
{
    const int32_t number = RtfParamValue(token);
    // A number with no style behind it gives null here and is then stored as it stands; only a
    // style found under the default font's name is turned into kNoCharStyle.
    const TStyle *style = RtfFindCharStyle(reader, number);
    const bool none =
        style && platform::EqualIgnoreCase(style->Name, kDefaultParagraphFontStyleName);
    // The file's own style number is stored, not an index into the document's styles.
    // HyperlinkForbids passes this same number back to RtfFindCharStyle, so the two must keep
    // using one numbering.
    SetAttrUnchecked(reader, chars, caCharStyle, none ? kNoCharStyle : number);
}

// Only a background colour can become the highlight here. Shading percent and pattern colour are
// just remembered in the reader, where they decide whether a later `chcbpat` counts; OnPlain
// clears both.
void OnCharShading(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &chars,
                   TParAttrs &)
{
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    case RtfKeyword("highlight"):
        SetAttrUnchecked(reader, chars, caHighlight, reader.ColorAt(n));
        break;
    // The background is taken as highlight only while no pattern has been announced. After
    // `\chshdng2500` a following `\chcbpat4` changes nothing, while `\chcbpat4` on its own stores
    // colour 4.
    case RtfKeyword("chcbpat"):
        if (reader.CharShadingPercent == 0 && reader.CharPatternColor == kAutoColor)
            SetAttrUnchecked(reader, chars, caHighlight, reader.ColorAt(n));
        break;
    case RtfKeyword("chcfpat"):
        reader.CharPatternColor = reader.ColorAt(n);
        break;
    default: // chshdng
        reader.CharShadingPercent = n;
        break;
    }
}

void OnFont(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &chars, TParAttrs &)
{
    const TRtfFontInfo &font = reader.FontByNumber(RtfParamValue(token));
    // The charset follows the font only when the font was accepted. If SetAttr drops it, the
    // remembered charset must stay that of the font still in force.
    if (SetAttr(reader, chars, caFont, font.Font))
        reader.FontCharset = font.Charset;
}

// Both words change the current language; `deflang` also changes the one that OnPlain returns to.
void OnLanguage(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &chars,
                TParAttrs &)
{
    const int32_t language = NormalizeLanguageId(RtfParamValue(token));
    if (keyword == RtfKeyword("deflang"))
        reader.DefaultLanguage = language;
    SetAttrUnchecked(reader, chars, caLanguage, language);
}

// Returns the character attributes to the document's defaults, but takes font and language from
// the reader, since the file can set its own default for those two.
void OnPlain(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &chars, TParAttrs &)
{
    const TCharAttrs &defaults = reader.Context.DefaultCharAttrs;
    // The loop relies on the numbering of the attributes: it covers caFont up to the one before
    // caLanguage. An attribute numbered outside that range would survive `plain` unless it is
    // reset separately, as the language is below.
    for (int attr = caFont; attr < caLanguage; ++attr) {
        const int32_t value = attr == caFont ? reader.DefaultFont.Font : defaults[attr];
        // Codes are added only for attributes that really change, which keeps a `plain` in front
        // of every run from filling the text with them.
        if (chars[attr] != value)
            SetAttrUnchecked(reader, chars, attr, value);
    }
    SetAttrUnchecked(reader, chars, caLanguage, reader.DefaultLanguage);
    // The charset has to return together with the font set in the loop, or the two would no longer
    // belong together.
    reader.FontCharset = reader.DefaultFont.Charset;
    // With both pattern values back at their start, a `chcbpat` after `plain` can set the
    // highlight again.
    reader.CharShadingPercent = 0;
    reader.CharPatternColor = kAutoColor;
}

// Common way in for breaks, tabs and note numbers, so that none of them reaches the document while
// text is being skipped.
void AppendSpecial(RtfReader &reader, uint8_t kind)
{
    if (!reader.SkippingText())
        LoaderAppendSpecialChar(kind, reader.Context);
}

// A page or column break where none can stand becomes a line break.
void OnBreak(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    // Within a field instruction the break is dropped altogether, not turned into a line break.
    if (reader.Flags & rfFieldInstruction)
        return;
    // True while inserting into a story or a cell, or when the current paragraph is already marked
    // as in a table by OnInTable.
    const bool lineOnly = reader.InsertingIntoStoryOrCell() || reader.Context.Par->Attrs().InTable;
    if (lineOnly)
        AppendSpecial(reader, scLineBreak);
    else
        AppendSpecial(reader, keyword == RtfKeyword("page") ? scPageBreak : scColumnBreak);
}

void OnSpecialChar(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue kinds[] = {{RtfKeyword("tab"), scTab},
                                             {RtfKeyword("line"), scLineBreak},
                                             {RtfKeyword("chftn"), scNoteNumber}};
    // `chftn` becomes a special character for the note number, not literal digits.
    AppendSpecial(reader, static_cast<uint8_t>(FindRtfWord(kinds, keyword)->Value));
}

void OnCharWord(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    // The values are Unicode code points, so these words end up as ordinary characters: `\emdash`
    // adds U+2014. They bypass AppendSpecial and therefore need their own test for skipped text.
    static constexpr RtfWordValue chars[] = {
        {RtfKeyword("emdash"), 0x2014},   {RtfKeyword("endash"), 0x2013},
        {RtfKeyword("bullet"), 0x2022},   {RtfKeyword("lquote"), 0x2018},
        {RtfKeyword("rquote"), 0x2019},   {RtfKeyword("ldblquote"), 0x201C},
        {RtfKeyword("rdblquote"), 0x201D}};
    if (!reader.SkippingText())
        LoaderAppendChar(static_cast<uint16_t>(FindRtfWord(chars, keyword)->Value), reader.Context);
}

// Resets the paragraph attributes together with the reader state that later paragraph words depend
// on: shading percent, pattern colour and drop cap.
void OnPard(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &par)
{
    reader.DiscardPendingParFormat();
    // Saved first because SetDefaultParAttrs overwrites it.
    const int8_t pageBreakBefore = par.PageBreakBefore;
    SetDefaultParAttrs(par);
    // A paragraph that already holds text keeps its page break through a late `pard`; in a
    // paragraph that is still empty the word clears it.
    par.PageBreakBefore = reader.Context.Par->Length() > 0 ? pageBreakBefore : int8_t(0);
    // Widow control comes from this document's defaults, so it must be set after the general
    // reset.
    par.WidowControl = reader.Context.DefaultParAttrs.WidowControl;
    reader.ParShadingPercent = 0;
    reader.ParPatternColor = kAutoColor;
    reader.DropCap = {};
}

// Words that store their parameter, or a fixed value, in one paragraph field.
void OnParField(RtfReader &, const TRtfToken &token, int32_t keyword, TCharAttrs &, TParAttrs &par)
{
    // Each row ties a word to a field. `\li720` stores its parameter 720 in the left indent,
    // whereas `\qc` stores the fixed 1 in the alignment and does not look at its parameter.
    static constexpr struct
    {
        int32_t Keyword;
        int Field;
        int32_t Value; // INT32_MIN: the parameter
    } fields[] = {{RtfKeyword("fi"), pfFirstIndent, INT32_MIN},
                  {RtfKeyword("li"), pfLeftIndent, INT32_MIN},
                  {RtfKeyword("ri"), pfRightIndent, INT32_MIN},
                  {RtfKeyword("sb"), pfSpaceBefore, INT32_MIN},
                  {RtfKeyword("sa"), pfSpaceAfter, INT32_MIN},
                  {RtfKeyword("ql"), pfAlignment, 0},
                  {RtfKeyword("qc"), pfAlignment, 1},
                  {RtfKeyword("qr"), pfAlignment, 2},
                  {RtfKeyword("qj"), pfAlignment, 3},
                  {RtfKeyword("keepn"), pfKeepWithNext, 1},
                  {RtfKeyword("keepnoff"), pfKeepWithNext, 0},
                  {RtfKeyword("keep"), pfKeepTogether, 1},
                  {RtfKeyword("keepoff"), pfKeepTogether, 0},
                  {RtfKeyword("pagebb"), pfPageBreakBefore, 1},
                  {RtfKeyword("pagebboff"), pfPageBreakBefore, 0},
                  {RtfKeyword("widctlpar"), pfWidowControl, 1},
                  {RtfKeyword("nowidctlpar"), pfWidowControl, 0}};
    // Parameters are narrowed to 16 bits before they are stored; the fixed values pass unchanged.
    // A word without a row would leave the paragraph untouched.
    for (const auto &entry : fields)
        if (entry.Keyword == keyword)
            SetParAttr(par, entry.Field,
                       entry.Value == INT32_MIN ? static_cast<int16_t>(RtfParamValue(token))
                                                : entry.Value);
}

void OnParOption(RtfReader &, const TRtfToken &token, int32_t keyword, TCharAttrs &, TParAttrs &par)
{
    const int32_t value = RtfParamOrOne(token);
    switch (keyword) {
    // The word switches hyphenation on but the field switches it off, hence the flipped bit:
    // `\hyphpar` gives 1 ^ 1 = 0 and `\hyphpar0` gives 0 ^ 1 = 1.
    case RtfKeyword("hyphpar"):
        par.NoHyphenation = static_cast<int8_t>((value ^ 1) & 0xFF);
        break;
    case RtfKeyword("contextualspace"):
        par.ContextualSpacing = static_cast<int8_t>(value);
        break;
    default: // noline
        par.NoLineNumbers = static_cast<int8_t>(value);
        break;
    }
}

// Automatic spacing is a special value in the same field that `sb` and `sa` write, so whichever
// word comes later decides.
void OnAutoSpacing(RtfReader &, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                   TParAttrs &par)
{
    const int field = keyword == RtfKeyword("sbauto") ? pfSpaceBefore : pfSpaceAfter;
    // Switching auto off touches the field only if it holds the auto value. `\sb120\sbauto0`
    // therefore keeps 120, while `\sbauto1\sbauto0` ends at 0.
    if (RtfParamValue(token) == 1)
        SetParAttr(par, field, kAutoSpacing);
    else if (GetParAttr(par, field) == kAutoSpacing)
        SetParAttr(par, field, 0);
}

void OnLineSpacing(RtfReader &, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                   TParAttrs &par)
{
    const int32_t n = RtfParamValue(token);
    // `sl` also clears the multiple, so `slmult` counts only when it follows. `\sl360\slmult1`
    // ends as 360 with multiple 1, which is one and a half lines of 240.
    if (keyword == RtfKeyword("sl")) {
        // Both 0 and 1000 are stored as 240, single spacing.
        par.LineSpacing = static_cast<int16_t>(n == 0 || n == 1000 ? 240 : n);
        par.LineMultiple = 0;
        return;
    }
    par.LineMultiple = static_cast<int16_t>(n);
    const int16_t spacing = par.LineSpacing;
    // Negative spacing means an exact height, which cannot be a multiple: `\sl-240\slmult1` ends
    // with multiple 0. The unset marker is excluded first so that it is not taken for an exact
    // height.
    if (n != 0 && spacing != kUnsetParWord && spacing < 0)
        par.LineMultiple = 0;
}

void OnStyle(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &par)
{
    const int32_t n = RtfParamValue(token);
    // While the style sheet itself is being read, the file's number is kept; in body text it is
    // translated to an index in the document's style list.
    par.Style = static_cast<int16_t>(
        (reader.Flags & rfStyleSheet) ? n : RtfFindStyleIndex(reader.Doc.Styles(), n));
}

void OnOutline(RtfReader &, const TRtfToken &token, int32_t keyword, TCharAttrs &, TParAttrs &par)
{
    const int32_t n = RtfParamValue(token);
    if (keyword == RtfKeyword("ilvl")) {
        // List levels run from 0 to 8, and a number outside is pulled to the nearer end: `\ilvl12`
        // gives 8. A paragraph for which RefusesStyleList holds keeps its old level.
        if (!RefusesStyleList(par))
            par.ListLevel = static_cast<int8_t>(std::clamp(n, 0, 8));
    } else {
        // The unsigned byte makes a negative level large: -1 turns into 255 and is then capped to
        // body text, so it does not become a heading level.
        const auto level = static_cast<uint8_t>(n);
        par.OutlineLevel =
            static_cast<int8_t>(level > kBodyTextOutlineLevel ? kBodyTextOutlineLevel : level);
    }
}

void OnInTable(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    // Past the row limit, or in a document that takes no tables, the word is ignored and this
    // handler does not mark the paragraph as part of a table.
    if (reader.Doc.StateFlag(sfNoTables) || reader.RowsRead >= kMaxRtfTableRows)
        return;
    // The mark goes on the current paragraph itself, where OnBreak and DropCapEndsHere look for
    // it, and the document is told that it holds tables.
    reader.Context.Par->Attrs().InTable = 1;
    reader.Doc.SetStateFlag(sfHoldsTables, true);
}

void OnCollapsedHeading(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!CollapsedHeadingsKeptInFiles() || reader.InsertingIntoStoryOrCell())
        return;
    // Paragraph mark and document flag are set together, so that the document knows of a collapsed
    // heading without a search through its paragraphs.
    reader.Context.Par->Attrs().Collapsed = 1;
    reader.Doc.SetStateFlag(sfHasCollapsedHeadings, true);
}

// Follows the same scheme as OnCharShading, with its own percent and pattern colour, which OnPard
// resets. Only `cbpat` writes to the paragraph.
void OnParShading(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                  TParAttrs &par)
{
    const int32_t n = RtfParamValue(token);
    switch (keyword) {
    case RtfKeyword("cbpat"):
        // A pattern announced earlier blocks the background. An automatic colour is skipped as
        // well, so the shading already in the paragraph stays, whereas `chcbpat` would store it.
        if (reader.ParShadingPercent == 0 && reader.ParPatternColor == kAutoColor &&
            reader.ColorAt(n) != kAutoColor)
            par.Shading = reader.ColorAt(n);
        break;
    case RtfKeyword("cfpat"):
        reader.ParPatternColor = reader.ColorAt(n);
        break;
    default: // shading
        reader.ParShadingPercent = n;
        break;
    }
}

// A marker for `jclisttab` that lives only in reader.TabKind; OnTab compares against it and never
// passes it to AddTab.
constexpr int32_t kListTabKind = 6;

// Kind and leader words come before the position they belong to, so they only wait in the reader
// until the next `tx` uses them.
void OnTabKind(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue kinds[] = {{RtfKeyword("tqc"), ttCentre},
                                             {RtfKeyword("tqr"), ttRight},
                                             {RtfKeyword("tqdec"), ttDecimal},
                                             {RtfKeyword("jclisttab"), kListTabKind}};
    static constexpr RtfWordValue leaders[] = {{RtfKeyword("tldot"), tlDots},
                                               {RtfKeyword("tlhyph"), tlHyphens},
                                               {RtfKeyword("tlul"), tlUnderline}};
    if (const RtfWordValue *kind = FindRtfWord(kinds, keyword))
        reader.TabKind = static_cast<uint8_t>(kind->Value);
    else
        reader.TabLeader = static_cast<uint8_t>(FindRtfWord(leaders, keyword)->Value);
}

void OnTab(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    const int32_t position = RtfParamValue(token);
    // A bar tab carries no kind or leader of its own, and it leaves those waiting for the next
    // `tx` in place.
    if (keyword == RtfKeyword("tb")) {
        AddTab(reader.Tabs, position, ttBar, tlNone);
        return;
    }
    // The position of a list tab is not added, but it still uses up the waiting kind and leader.
    if (reader.TabKind != kListTabKind)
        AddTab(reader.Tabs, position, reader.TabKind, reader.TabLeader);
    // Kind and leader apply to one position only. In `\tqr\tldot\tx5000\tx6000` the tab at 5000 is
    // right-aligned with dots, and the one at 6000 gets 0 for both.
    reader.TabKind = 0;
    reader.TabLeader = 0;
}

// Chooses the border side that the following width, type, colour and spacing words will fill. The
// lines gather in the reader, and the flag marks them as still to be applied.
void OnBorderSide(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue sides[] = {{RtfKeyword("brdrl"), bsLeft},
                                             {RtfKeyword("brdrt"), bsTop},
                                             {RtfKeyword("brdrr"), bsRight},
                                             {RtfKeyword("brdrb"), bsBottom},
                                             {RtfKeyword("brdrbtw"), bsBetween}};
    TBorderLine &line = reader.Borders.Lines[FindRtfWord(sides, keyword)->Value];
    // These pointers lead into reader.Borders, so that object must stay in place while they are
    // set.
    reader.BorderTargets = {&line.Width, &line.Type, &line.Color, &line.Spacing};
    reader.Flags |= rfBordersPending;
}

// Writes through the pointer and then clears it, so each property of a chosen side takes its first
// value only: `\brdrl\brdrw15\brdrw30` keeps 15. With no side chosen the pointer is null and the
// value is dropped.
void StoreOnce(int32_t *&target, int32_t value)
{
    if (target) {
        *target = value;
        target = nullptr;
    }
}

void OnBorderValue(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                   TParAttrs &)
{
    // Width and spacing are stored as given; `brdrcf`, the remaining word, holds a colour index
    // that must first be resolved.
    const int32_t n = RtfParamValue(token);
    TRtfBorderTargets &targets = reader.BorderTargets;
    if (keyword == RtfKeyword("brdrw"))
        StoreOnce(targets.Width, n);
    else if (keyword == RtfKeyword("brsp"))
        StoreOnce(targets.Spacing, n);
    else
        StoreOnce(targets.Color, reader.ColorAt(n));
}

void OnBorderStyle(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue types[] = {
        {RtfKeyword("brdrs"), BorderTypeNumber(TBorderLineType::Single)},
        {RtfKeyword("brdrth"), BorderTypeNumber(TBorderLineType::Thick)},
        {RtfKeyword("brdrdb"), BorderTypeNumber(TBorderLineType::Double)},
        {RtfKeyword("brdrhair"), BorderTypeNumber(TBorderLineType::Hairline)},
        {RtfKeyword("brdrdot"), BorderTypeNumber(TBorderLineType::Dotted)},
        {RtfKeyword("brdrdash"), BorderTypeNumber(TBorderLineType::Dashed)},
        {RtfKeyword("brdrdashd"), BorderTypeNumber(TBorderLineType::DotDash)},
        {RtfKeyword("brdrdashdd"), BorderTypeNumber(TBorderLineType::DotDotDash)},
        {RtfKeyword("brdrtriple"), BorderTypeNumber(TBorderLineType::Triple)},
        {RtfKeyword("brdrtnthsg"), BorderTypeNumber(TBorderLineType::ThinThickSmallGap)},
        {RtfKeyword("brdrthtnsg"), BorderTypeNumber(TBorderLineType::ThickThinSmallGap)},
        {RtfKeyword("brdrtnthtnsg"), BorderTypeNumber(TBorderLineType::ThinThickThinSmallGap)},
        {RtfKeyword("brdrtnthmg"), BorderTypeNumber(TBorderLineType::ThinThickMediumGap)},
        {RtfKeyword("brdrthtnmg"), BorderTypeNumber(TBorderLineType::ThickThinMediumGap)},
        {RtfKeyword("brdrtnthtnmg"), BorderTypeNumber(TBorderLineType::ThinThickThinMediumGap)},
        {RtfKeyword("brdrtnthlg"), BorderTypeNumber(TBorderLineType::ThinThickLargeGap)},
        {RtfKeyword("brdrthtnlg"), BorderTypeNumber(TBorderLineType::ThickThinLargeGap)},
        {RtfKeyword("brdrtnthtnlg"), BorderTypeNumber(TBorderLineType::ThinThickThinLargeGap)},
        {RtfKeyword("brdrwavy"), BorderTypeNumber(TBorderLineType::Wave)},
        {RtfKeyword("brdrwavydb"), BorderTypeNumber(TBorderLineType::DoubleWave)},
        {RtfKeyword("brdrdashsm"), BorderTypeNumber(TBorderLineType::DashSmallGap)},
        {RtfKeyword("brdrdashdotstr"), BorderTypeNumber(TBorderLineType::DashDotStroked)},
        {RtfKeyword("brdremboss"), BorderTypeNumber(TBorderLineType::Emboss3D)},
        {RtfKeyword("brdrengrave"), BorderTypeNumber(TBorderLineType::Engrave3D)},
        {RtfKeyword("brdroutset"), BorderTypeNumber(TBorderLineType::Outset)},
        {RtfKeyword("brdrinset"), BorderTypeNumber(TBorderLineType::Inset)},
        {RtfKeyword("brdrnone"), BorderTypeNumber(TBorderLineType::None)}};
    // `brdrnone` is stored like any other type and also uses up the slot, so a later style word
    // for the same side has no effect.
    StoreOnce(reader.BorderTargets.Type, FindRtfWord(types, keyword)->Value);
}

// Only collects the settings; nothing enters the document until OnPar finds that the paragraph
// qualifies as a drop cap. `dxfrtext` is the word left for the last branch.
void OnDropCap(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
               TParAttrs &)
{
    const int32_t n = RtfParamValue(token);
    if (keyword == RtfKeyword("dropcapt"))
        reader.DropCap.Kind = static_cast<uint8_t>(n);
    else if (keyword == RtfKeyword("dropcapli"))
        reader.DropCap.Lines = static_cast<uint8_t>(n);
    else
        reader.DropCap.Distance = static_cast<int16_t>(n);
}

// Kinds 1 and 2 are the two drop-cap positions; any other number means none. The paragraph must
// hold text to wrap and must lie in the body, outside tables, notes, headers, footers and story
// insertions.
bool DropCapEndsHere(const RtfReader &reader)
{
    const TPar &par = *reader.Context.Par;
    return (reader.DropCap.Kind == 1 || reader.DropCap.Kind == 2) && par.Length() > 0 &&
           !par.Attrs().InTable && !(reader.Flags & (rfNote | rfHeaderFooter)) &&
           !reader.Doc.StateFlag(sfInsertingIntoStory);
}

// The drop-cap letter becomes a field around the paragraph's text, and the paragraph
// stays open so that the next one joins it.
void MakeDropCap(RtfReader &reader)
{
    const TRtfDropCap &dropCap = reader.DropCap;
    LoaderMakeDropCap({dropCap.Kind, dropCap.Lines, dropCap.Distance, dropCap.ExactLineHeight},
                      reader.Context);
    // This flag is what joins the letter to its text: without it the coming paragraph end would
    // split them into two paragraphs.
    reader.Flags |= rfKeepParOpen;
}

// Ends the paragraph in a fixed order: drop cap first, then the reader's own closing work, then
// the mark, then the new paragraph.
void OnPar(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    // A `par` met in skipped text or in a field instruction must not build a drop cap.
    const bool reading = (reader.Flags & (rfSkipText | rfFieldInstruction)) == 0;
    if (reading && DropCapEndsHere(reader) && !reader.Doc.StateFlag(sfInsertingIntoCell))
        MakeDropCap(reader); // the paragraph end below then keeps the paragraph open
    // False means that no paragraph ends here, so neither a mark nor a new paragraph follows.
    if (!reader.BeginParagraphEnd())
        return;
    // The mark has to be added before StartNewParagraph so that it closes the old paragraph. It
    // does not pass through AppendSpecial, so the check above is the only gate in this handler.
    LoaderAppendSpecialChar(scParMark, reader.Context);
    reader.StartNewParagraph();
}

// Ties character words to their handlers. A new word usually needs two edits, here and in the
// table or switch of its handler; several handlers treat an unlisted word as their default case or
// expect the lookup to succeed.
void AddCharacterHandlers(RtfHandlerTable &table)
{
    RegisterRtfWords(table, {"b", "i", "strike", "scaps", "caps", "shad", "outl", "embo", "impr"},
                     OnToggle);
    RegisterRtfWords(table,
                     {"ul", "ulnone", "ulw", "uldb", "uld", "ulth", "uldash", "uldashd", "uldashdd",
                      "ulwave", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulhwave",
                      "ulldash", "ululdbwave", "ulthldash"},
                     OnUnderline);
    RegisterRtfWords(
        table,
        {"striked", "ulc", "cf", "charscalex", "expnd", "expndtw", "up", "dn", "kerning", "fs"},
        OnValueWord);
    RegisterRtfWords(table, {"super", "sub", "nosupersub"}, OnVerticalPosition);
    RegisterRtfWords(table, {"cs"}, OnCharStyle);
    RegisterRtfWords(table, {"highlight", "chcbpat", "chcfpat", "chshdng"}, OnCharShading);
    RegisterRtfWords(table, {"f"}, OnFont);
    RegisterRtfWords(table, {"lang", "deflang"}, OnLanguage);
    RegisterRtfWords(table, {"plain"}, OnPlain);
    RegisterRtfWords(table, {"page", "column"}, OnBreak);
    RegisterRtfWords(table, {"tab", "line", "chftn"}, OnSpecialChar);
    RegisterRtfWords(table,
                     {"emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote"},
                     OnCharWord);
}

// Does the same for paragraph words. Several handlers here share reader state, so the order of
// words in the file matters to them: tab kinds before `tx`, a border side before its values, `sl`
// before `slmult`.
void AddParagraphHandlers(RtfHandlerTable &table)
{
    RegisterRtfWords(table, {"pard"}, OnPard);
    RegisterRtfWords(table,
                     {"fi", "li", "ri", "sb", "sa", "ql", "qc", "qr", "qj", "keepn", "keepnoff",
                      "keep", "keepoff", "pagebb", "pagebboff", "widctlpar", "nowidctlpar"},
                     OnParField);
    RegisterRtfWords(table, {"hyphpar", "contextualspace", "noline"}, OnParOption);
    RegisterRtfWords(table, {"sbauto", "saauto"}, OnAutoSpacing);
    RegisterRtfWords(table, {"sl", "slmult"}, OnLineSpacing);
    RegisterRtfWords(table, {"s"}, OnStyle);
    RegisterRtfWords(table, {"outlinelevel", "ilvl"}, OnOutline);
    RegisterRtfWords(table, {"intbl"}, OnInTable);
    RegisterRtfWords(table, {"collapsedh"}, OnCollapsedHeading);
    RegisterRtfWords(table, {"cbpat", "cfpat", "shading"}, OnParShading);
    RegisterRtfWords(table, {"tqc", "tqr", "tqdec", "jclisttab", "tldot", "tlhyph", "tlul"},
                     OnTabKind);
    RegisterRtfWords(table, {"tx", "tb"}, OnTab);
    RegisterRtfWords(table, {"brdrl", "brdrt", "brdrr", "brdrb", "brdrbtw"}, OnBorderSide);
    RegisterRtfWords(table, {"brdrw", "brsp", "brdrcf"}, OnBorderValue);
    RegisterRtfWords(table,
                     {"brdrs",      "brdrth",         "brdrdb",       "brdrhair",    "brdrdot",
                      "brdrdash",   "brdrdashd",      "brdrdashdd",   "brdrtriple",  "brdrtnthsg",
                      "brdrthtnsg", "brdrtnthtnsg",   "brdrtnthmg",   "brdrthtnmg",  "brdrtnthtnmg",
                      "brdrtnthlg", "brdrthtnlg",     "brdrtnthtnlg", "brdrwavy",    "brdrwavydb",
                      "brdrdashsm", "brdrdashdotstr", "brdremboss",   "brdrengrave", "brdroutset",
                      "brdrinset",  "brdrnone"},
                     OnBorderStyle);
    RegisterRtfWords(table, {"dropcapt", "dropcapli", "dxfrtext"}, OnDropCap);
    RegisterRtfWords(table, {"par"}, OnPar);
}

} // namespace

// The one function here visible outside the anonymous namespace; it fills the caller's table with
// both groups, which have no word in common, so their order does not matter.
void AddRtfFormattingHandlers(RtfHandlerTable &table)
{
    AddCharacterHandlers(table);
    AddParagraphHandlers(table);
}
