// The chapter files of the ePub writer and its style sheet. Formats become classes: the
// paragraph and character formats of every slot (body text, Heading 1-9) are counted over
// the whole document by the same walk that later writes the text, so the class numbers
// the style sheet gives are the ones the chapters use.
#include "document/DocumentFields.h"
#include "document/DropCapRecord.h"
#include "document/FieldCodes.h"
#include "document/FieldNames.h"
#include "document/FieldResults.h"
#include "document/SelectionFormats.h"
#include "document/TAutoList.h"
#include "document/TBorderSet.h"
#include "document/TDoc.h"
#include "document/TField.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/TShape.h"
#include "document/TStyle.h"
#include "document/TableQueries.h"
#include "files/ExportLayout.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/TFontManager.h"
#include "output/EpubRun.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

// Stands for a paragraph without multiple line spacing. It is part of the compared record, so text
// that differs just in line height gets separate records.
constexpr int32_t kUnsetLineHeight = INT32_MIN;
constexpr std::string_view kNbsp = "\xC2\xA0";
constexpr std::string_view kNoBreakHyphen = "\xE2\x80\x91";
// Half-points, that is 11 pt: padding is turned into em against this fixed size and not against
// the slot's base size.
constexpr int32_t kPaddingBase = 22;

std::string Num(int64_t n)
{
    return std::to_string(n);
}

bool IsXmlChar(char32_t c)
{
    // The surrogate range D800 to DFFF is left out, so a caller that goes by UTF-16 units has to
    // handle pairs before asking.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// UTF-8 of the text with the characters XML does not allow dropped and the markup
// characters escaped; the double quote too when quote is set.
bool NeedsEscaping(char16_t c, bool quote)
{
    // A coarse test: tabs, line feeds and well-formed surrogate pairs also answer true. They just
    // send the text through the slower loop in Escape, which copies them unchanged.
    return c < 0x20 || c == u'&' || c == u'<' || c == u'>' || (quote && c == u'"') ||
           (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE;
}

AnsiString Escape(std::u16string_view text, bool quote)
{
    // Most runs of text hold nothing to escape or drop: they are converted as they are.
    if (std::none_of(text.begin(), text.end(),
                     [quote](char16_t c) { return NeedsEscaping(c, quote); }))
        return platform::WideToUtf8(text);
    WideString kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // A complete surrogate pair is copied as a whole, with the index moved past its second
        // half. A half without its partner falls through to the test below and is dropped, as it
        // has no valid UTF-8 form.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            kept += c;
            kept += text[++i];
            continue;
        }
        if (!IsXmlChar(c) || high || (c >= 0xDC00 && c <= 0xDFFF))
            continue;
        if (c == u'&')
            kept += u"&amp;";
        else if (c == u'<')
            kept += u"&lt;";
        else if (c == u'>')
            kept += u"&gt;";
        else if (c == u'"' && quote)
            kept += u"&quot;";
        else
            kept += c;
    }
    return platform::WideToUtf8(kept);
}

// Returns null for an unset font and also when no font manager exists, so callers must test the
// result before using the entry.
const TRegFont *FontEntry(int32_t font)
{
    if (font == kUnsetCharAttr || !FontManagerExists())
        return nullptr;
    return FontManager().Font(static_cast<ObjectHandle>(font));
}

bool IsSymbolFontHandle(int32_t font)
{
    const TRegFont *entry = FontEntry(font);
    return entry && entry->symbol;
}

// The memset comes before the fields are set so that padding bytes are zero too. Records are
// compared with memcmp, and stray padding would make equal formats look different.
TEpubCharRecord EmptyRecord()
{
    TEpubCharRecord record;
    std::memset(&record, 0, sizeof record);
    ClearCharAttrs(record.Attrs);
    record.LineHeight = kUnsetLineHeight;
    return record;
}

// The record of a run, normalised as the style sheet writes it.
TEpubCharRecord NormalizedRecord(const TEpubRun &run, const TCharAttrs &raw, int32_t lineHeight)
{
    TEpubCharRecord record = EmptyRecord();
    TCharAttrs &a = record.Attrs;
    a = raw;
    // With FontSave 0 the font drops out of the record, so runs that differ just in font share one
    // class.
    if (run.Settings.FontSave == 0)
        a[caFont] = kUnsetCharAttr;
    // The attributes folded into others must be read before the loop below clears them: double
    // strike becomes strike, shadow becomes bold, and automatic, embossed or engraved colour
    // becomes 0. Both the collecting and the writing pass come through here, which is what lets
    // the second pass find the record of the first.
    if (a[caDoubleStrike] > 0)
        a[caStrike] = 1;
    if (a[caShadow] > 0)
        a[caBold] = 1;
    if (a[caColor] == kAutoColor || a[caEmboss] > 0 || a[caEngrave] > 0)
        a[caColor] = 0;
    // No CSS is written for these codes, so leaving them set would split equal-looking text over
    // several classes. Capitals are not lost by this: ParWalker::Flush has already turned them
    // into real letters and sizes.
    for (int code : {caDoubleStrike, caUnderlineColor, caCharStyle, caSmallCaps, caAllCaps,
                     caShadow, caOutline, caEmboss, caEngrave, caScale, caKerning, caLanguage})
        a[code] = kUnsetCharAttr;
    record.LineHeight = lineHeight;
    return record;
}

// Gives a value just for multiple spacing, counted in 240ths of a line: 360 later becomes 360 *
// 100 / 240 = 150%. Other kinds of spacing stay with the paragraph class alone.
int32_t LineHeightOf(const TPar &par)
{
    const TParAttrs &attrs = par.Attrs();
    if (GetParAttr(attrs, pfLineMultiple) == 1 && !IsParAttrUnset(attrs, pfLineSpacing))
        return GetParAttr(attrs, pfLineSpacing);
    return kUnsetLineHeight;
}

bool Set(const TCharAttrs &a, int code)
{
    return a[code] != kUnsetCharAttr;
}

} // namespace

AnsiString EpubAttr(std::u16string_view text)
{
    return Escape(text, true);
}

AnsiString EpubText(std::u16string_view text)
{
    return Escape(text, false);
}

// One half-point is 10 twips, so em is twips / (half-points * 10), rounded to thousandths away
// from zero. At base 24, 720 twips give "3em", 100 give ".417em" and -90 give "-.375em". A base of
// 0 or less is taken as 24, which also avoids a division by zero.
AnsiString TwipsToEm(int32_t twips, int32_t baseHalfPoints)
{
    if (baseHalfPoints <= 0)
        baseHalfPoints = 24;
    const double value = static_cast<double>(twips) / baseHalfPoints * 0.1;
    const int64_t thousandths = static_cast<int64_t>(value * 1000 + (value < 0 ? -0.5 : 0.5));
    // Without this exit a zero would pass both digit steps below and leave a bare "em".
    if (thousandths == 0)
        return "0";
    const int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    AnsiString text = thousandths < 0 ? "-" : "";
    if (magnitude >= 1000)
        text += Num(magnitude / 1000);
    int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = Num(fraction);
        // Leading zeros are put back before the trailing ones go: 45 thousandths become "045" and
        // then ".045em", while 500 becomes ".5em".
        digits.insert(0, 3 - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text + "em";
}

// Gives 0 for anything but the nine built-in headings, including a missing paragraph or style. The
// built-in id is returned unchanged and serves as the digit of the h tag and, through
// EpubSlotOfPar, as an index into run.Slots.
int32_t EpubHeadingNumber(const TDoc &doc, int32_t par)
{
    const TPar *p = doc.ParagraphAt(par);
    const TStyle *style = p ? p->GetStyle() : nullptr;
    if (!style || !style->IsHeading() || style->BuiltInId < bsHeading1 ||
        style->BuiltInId > bsHeading1 + 8)
        return 0;
    return style->BuiltInId;
}

int32_t EpubSlotOfPar(const TDoc &doc, int32_t par)
{
    return EpubHeadingNumber(doc, par);
}

// The size in half-points that em values in this paragraph's slot are measured against. It falls
// back to 24 when the slot has no base or no usable size. EpubStyleSheet applies the same rule
// when it writes the classes; the two must agree or lengths in inline styles will be scaled
// differently.
int32_t EpubSlotBaseSize(const TEpubRun &run, int32_t par)
{
    const TEpubSlot &slot = run.Slots[static_cast<size_t>(EpubSlotOfPar(run.Doc, par))];
    const int32_t size = slot.HasBase ? slot.Base.Attrs[caSize] : kUnsetCharAttr;
    return size == kUnsetCharAttr || size <= 0 ? 24 : size;
}

bool IsEpubSkippedPar(TEpubRun &run, int32_t par)
{
    TDoc &doc = run.Doc;
    TPar &p = *doc.ParagraphAt(par);
    // A heading style inside a note is treated as body text here, so its strike-through does not
    // hide it.
    const bool heading = EpubHeadingNumber(doc, par) != 0 && !doc.IsNotePar(par);
    if (!heading) {
        // Length counts the closing paragraph mark, so 2 means the page break and nothing else.
        // Pictures anchored to the paragraph or a place in a table keep it from being skipped.
        return p.Length() == 2 && p.CharAt(0) == scPageBreak && p.ShapeFields().empty() &&
               !IsParInTable(doc, par);
    }
    // A heading is skipped when its first character, after a leading page break if there is one,
    // is struck through. A heading with no text left after that is not skipped.
    const int32_t offset = p.CharAt(0) == scPageBreak ? 1 : 0;
    if (offset >= p.Length() - 1)
        return false;
    TCharAttrs attrs;
    GetParCharFormatAt(doc, par, offset, attrs);
    return attrs[caStrike] == 1;
}

AnsiString EpubBorderEntry(const char *name, int32_t type, int32_t color)
{
    AnsiString entry = name;
    // An unset side is written as "none" and not left out, so the entry overrides a border set
    // elsewhere.
    if (type == kNoBorderLine || type == kUnsetParAttr)
        return entry + ":none;";
    const char *style = "solid";
    switch (type) {
    case 3:
    case 10:
    case 21:
        style = "double";
        break;
    case 6:
    case 9:
        style = "dotted";
        break;
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 22:
    case 23:
        style = "dashed";
        break;
    case 24:
        style = "ridge";
        break;
    case 25:
        style = "groove";
        break;
    case 26:
        style = "outset";
        break;
    case 27:
        style = "inset";
        break;
    default:
        break;
    }
    entry += ":";
    entry += style;
    // An automatic colour is left out, and CSS then draws the line in the text colour.
    if (color != kAutoColor)
        entry += " " + ColorToHtml(static_cast<uint32_t>(color));
    return entry + ";";
}

// Sides in the order left, right, top, bottom.
AnsiString EpubBorders(const int32_t types[4], const int32_t colors[4])
{
    // The shorthand is used just when type and colour agree on the four sides; line widths play no
    // part, as no entry states one.
    bool equal = true;
    for (int i = 1; i < 4; ++i)
        equal = equal && types[i] == types[0] && colors[i] == colors[0];
    if (equal)
        return EpubBorderEntry("border", types[0], colors[0]);
    return EpubBorderEntry("border-left", types[0], colors[0]) +
           EpubBorderEntry("border-right", types[1], colors[1]) +
           EpubBorderEntry("border-top", types[2], colors[2]) +
           EpubBorderEntry("border-bottom", types[3], colors[3]);
}

// Takes the sides in CSS order, top, right, bottom, left, unlike EpubBorders, which takes left,
// right, top, bottom. Four equal sides of 110 twips give "padding:.5em;".
AnsiString EpubPadding(int32_t top, int32_t right, int32_t bottom, int32_t left)
{
    if (top == right && top == bottom && top == left)
        return "padding:" + TwipsToEm(top, kPaddingBase) + ";";
    return "padding:" + TwipsToEm(top, kPaddingBase) + " " + TwipsToEm(right, kPaddingBase) + " " +
           TwipsToEm(bottom, kPaddingBase) + " " + TwipsToEm(left, kPaddingBase) + ";";
}

// Returns the position of the text in the list, adding it if it is new. The position becomes the
// class number, so the list may only grow at its end once a number has gone into a chapter.
int32_t EpubAddStyle(std::vector<AnsiString> &list, const AnsiString &text)
{
    const auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end())
        return static_cast<int32_t>(found - list.begin());
    list.push_back(text);
    return static_cast<int32_t>(list.size()) - 1;
}

namespace {

// The CSS builders end each declaration with a semicolon so that pieces can be joined; the last
// one is taken off when a block or style attribute is complete.
AnsiString StripSemicolon(AnsiString text)
{
    while (!text.empty() && text.back() == ';')
        text.pop_back();
    return text;
}

// Writes just the attributes that are set, so a caller drops a declaration by unsetting its
// attribute. With percent the font size is given against 22 half-points, for the tag rules: 24
// becomes 109%. Otherwise it is in em against base, for the classes: 28 at base 24 becomes
// 1.167em.
AnsiString CharFormatToCss(const TEpubCharRecord &record, bool percent, int32_t base)
{
    const TCharAttrs &a = record.Attrs;
    AnsiString css;
    // Spacing and raise are measured in em of the text itself, so they use the record's own size
    // where it has one and the slot's base where it has not.
    const int32_t size = Set(a, caSize) ? a[caSize] : base;
    if (Set(a, caFont)) {
        if (const TRegFont *font = FontEntry(a[caFont])) {
            const AnsiString face = platform::WideToUtf8(font->name);
            css += "font-family:";
            css += face.find(' ') != AnsiString::npos ? "\"" + EpubAttr(font->name) + "\""
                                                      : EpubAttr(font->name);
            static const char *const generic[] = {"",           ",serif",   ",sans-serif",
                                                  ",monospace", ",cursive", ",fantasy"};
            // The high four bits of the Windows pitch-and-family byte pick the generic name: 0x22
            // gives 2, ",sans-serif". Family 0 and values above 5 add none.
            const int32_t family = (font->pitchAndFamily >> 4) & 0xF;
            if (family >= 1 && family <= 5)
                css += generic[family];
            css += ";";
        }
    }
    if (Set(a, caSize)) {
        if (percent) {
            css += "font-size:" + Num(static_cast<int64_t>(a[caSize]) * 100 / 22) + "%;";
        } else {
            // Ten twips to the half-point. Superscript and subscript shrink to 65%: size 24 gives
            // 240, then 156 twips, which is .65em at base 24. CSS moves such text but does not
            // make it smaller by itself.
            int32_t twips = a[caSize] * 10;
            if (Set(a, caVerticalPos) && a[caVerticalPos] != 0)
                twips = twips * 65 / 100;
            css += "font-size:" + TwipsToEm(twips, base) + ";";
        }
    }
    if (record.LineHeight != kUnsetLineHeight)
        css += "line-height:" + Num(static_cast<int64_t>(record.LineHeight) * 100 / 240) + "%;";
    if (Set(a, caBold))
        css += a[caBold] ? "font-weight:bold;" : "font-weight:normal;";
    if (Set(a, caItalic))
        css += a[caItalic] ? "font-style:italic;" : "font-style:normal;";
    if (Set(a, caColor))
        css += "color:" + ColorToHtml(static_cast<uint32_t>(a[caColor])) + ";";
    if (Set(a, caHighlight))
        css += "background:" +
               (a[caHighlight] == kAutoColor ? AnsiString("transparent")
                                             : ColorToHtml(static_cast<uint32_t>(a[caHighlight]))) +
               ";";
    if (Set(a, caVerticalPos))
        css += a[caVerticalPos] == 0   ? "vertical-align:baseline;"
               : a[caVerticalPos] == 1 ? "vertical-align:super;"
                                       : "vertical-align:sub;";
    if (Set(a, caSpacing))
        css += "letter-spacing:" + TwipsToEm(a[caSpacing], size) + ";";
    // The factor 20 turns points into twips: a raise of 3 at size 24 gives 60 twips, ".25em". This
    // comes after the super and sub declaration, so when both are set the raise wins.
    if (Set(a, caRaise))
        css += a[caRaise] != 0 ? "vertical-align:" + TwipsToEm(a[caRaise] * 20, size) + ";"
                               : AnsiString("vertical-align:baseline;");
    // Underline and strike share one CSS property, so an unset one counts as off beside a set one.
    // EpubStyleSheet unsets what equals the slot base, and this holds up because
    // CollectEpubFormats keeps both out of the base.
    if (Set(a, caUnderline) || Set(a, caStrike)) {
        const bool underline = Set(a, caUnderline) && a[caUnderline] != 0;
        const bool strike = Set(a, caStrike) && a[caStrike] != 0;
        css += "text-decoration:";
        css += underline ? (strike ? "underline line-through;" : "underline;")
                         : (strike ? "line-through;" : "none;");
    }
    return css;
}

AnsiString ParFormatToCss(const TParAttrs &attrs, int32_t base)
{
    AnsiString css;
    // An unset field writes nothing, while a field set to zero writes "0", which is how a class
    // overrides a margin of the reading program.
    auto length = [&](int field, const char *name) {
        if (!IsParAttrUnset(attrs, field))
            css += AnsiString(name) + TwipsToEm(GetParAttr(attrs, field), base) + ";";
    };
    length(pfFirstIndent, "text-indent:");
    length(pfLeftIndent, "margin-left:");
    // Three cases: a multiple becomes a percentage, 276 giving 115%; a negative value is an exact
    // height, -240 at base 24 giving 1em; any other value gives line-height 1 without using its
    // number.
    if (!IsParAttrUnset(attrs, pfLineSpacing)) {
        const int32_t spacing = GetParAttr(attrs, pfLineSpacing);
        if (GetParAttr(attrs, pfLineMultiple) == 1)
            css += "line-height:" + Num(static_cast<int64_t>(spacing) * 100 / 240) + "%;";
        else if (spacing < 0)
            css += "line-height:" + TwipsToEm(-spacing, base) + ";";
        else
            css += "line-height:1;";
    }
    length(pfRightIndent, "margin-right:");
    if (!IsParAttrUnset(attrs, pfAlignment)) {
        static const char *const words[] = {"left", "center", "right", "justify"};
        // The clamp keeps alignments beyond the fourth word inside the table; they come out as
        // "justify".
        css += AnsiString("text-align:") + words[std::clamp(GetParAttr(attrs, pfAlignment), 0, 3)] +
               ";";
    }
    if (!IsParAttrUnset(attrs, pfKeepWithNext))
        css += GetParAttr(attrs, pfKeepWithNext) ? "page-break-after:avoid;"
                                                 : "page-break-after:auto;";
    if (!IsParAttrUnset(attrs, pfKeepTogether))
        css += GetParAttr(attrs, pfKeepTogether) ? "page-break-inside:avoid;"
                                                 : "page-break-inside:auto;";
    if (!IsParAttrUnset(attrs, pfWidowControl)) {
        // Control switched on, 1, gives two lines for both widows and orphans; switched off, 0,
        // gives one, which sets no limit.
        const std::string n = Num(GetParAttr(attrs, pfWidowControl) + 1);
        css += "widows:" + n + ";orphans:" + n + ";";
    }
    length(pfSpaceBefore, "margin-top:");
    length(pfSpaceAfter, "margin-bottom:");
    return css;
}

// The paragraph record used for counting, for finding the class while writing, and for list items.
// Any change here reaches both passes; if one pass built the record differently, IndexOf would not
// find it.
TParAttrs NormalizedPar(TEpubRun &run, int32_t par)
{
    const TParAttrs &source = run.Doc.ParagraphAt(par)->Attrs();
    TParAttrs attrs;
    ClearParAttrs(attrs);
    for (int field :
         {pfFirstIndent, pfLeftIndent, pfLineSpacing, pfLineMultiple, pfRightIndent, pfAlignment,
          pfKeepWithNext, pfKeepTogether, pfWidowControl, pfSpaceBefore, pfSpaceAfter})
        CopyParAttr(attrs, field, source);
    // The copied spaces are replaced by the ones the layout works with, since neighbouring
    // paragraphs can affect them.
    SetParAttr(attrs, pfSpaceBefore, LaidOutParSpace(run.Doc, par, true));
    SetParAttr(attrs, pfSpaceAfter, LaidOutParSpace(run.Doc, par, false));
    // Comes last so that a full-page picture stays centred and without space around it, whatever
    // its paragraph says.
    if (run.FullPagePars.count(par)) {
        SetParAttr(attrs, pfSpaceBefore, 0);
        SetParAttr(attrs, pfSpaceAfter, 0);
        SetParAttr(attrs, pfAlignment, alCentre);
    }
    return attrs;
}

bool SameExceptUnderlines(const TEpubCharRecord &a, const TEpubCharRecord &b)
{
    // Compares the complete record byte by byte, underlines and line height included. It relies on
    // both records starting from EmptyRecord.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether the record needs a class of its own: it differs from the slot base.
bool NeedsClass(const TEpubSlot &slot, const TEpubCharRecord &record)
{
    // SpanClass and EpubStyleSheet both ask this question, so a span gets a class just when the
    // sheet has a rule for it.
    if (!slot.HasBase)
        return true;
    // The tag rule leaves out the vertical position, so superscript and subscript need a class
    // even if they are the slot's most frequent format.
    if (record.Attrs[caVerticalPos] != kUnsetCharAttr && record.Attrs[caVerticalPos] != 0)
        return true;
    return !SameExceptUnderlines(slot.Base, record);
}

// The walk over one paragraph's text, shared by the collection of formats (Collect set)
// and the writing.
struct ParWalker
{
    TEpubRun &Run;
    int32_t Par;
    // Set, the walk counts formats and numbers the notes but writes no markup; clear, it writes to
    // Out. Text has to be cut into runs the same way in both cases.
    bool Collect;
    int32_t Slot;
    int32_t LineHeight;
    // The format at the current place in the text. It holds for what is in Pending, so Pending
    // must be flushed before this changes.
    TCharAttrs Format{};
    // Text gathered but not yet written. Flush it before adding markup to Out as well, or the
    // markup will land ahead of text that belongs before it.
    WideString Pending;
    AnsiString Out;
    // True at the start of the paragraph and after a break; makes AddText turn leading spaces into
    // no-break ones, because XHTML would collapse them.
    bool AtLineStart = true;
    // The field whose end closes the open a element. Just one can be open at a time, as links may
    // not nest in XHTML.
    ObjectHandle OpenLink = kNoHandle;
    // The field whose stored text is left out, because a generated number has been written in its
    // place. Text, breaks and pictures are ignored until that field ends.
    ObjectHandle Suppressed = kNoHandle;
    WideString SymbolFont;
    // Set inside a symbol field, where text in a symbol font goes out as characters and not as
    // glyph pictures.
    ObjectHandle SymbolField = kNoHandle;
    ObjectHandle DropCap = kNoHandle;
    // True while the span that floats the initial is open; raises are ignored for that time.
    bool InDropCap = false;
    std::vector<ObjectHandle> CustomMarks; // note references whose own text is written
    ObjectHandle NoteField = kNoHandle;    // the note text this paragraph starts

    ParWalker(TEpubRun &run, int32_t par, bool collect)
        : Run(run), Par(par), Collect(collect), Slot(EpubSlotOfPar(run.Doc, par)),
          LineHeight(LineHeightOf(*run.Doc.ParagraphAt(par)))
    {
        SetDefaultCharAttrsWithFont(Format);
    }

    TEpubSlot &SlotData() { return Run.Slots[static_cast<size_t>(Slot)]; }

    // The class name comes from the record's place in the slot's table: index 5 is "t5" in body
    // text and "th25" in Heading 2. It is empty in the cover chapter, when the format is the
    // slot's base, and when the record was not met during collection.
    AnsiString SpanClass(const TEpubCharRecord &record)
    {
        if (Run.InCoverChapter)
            return {};
        TEpubSlot &slot = SlotData();
        if (!NeedsClass(slot, record))
            return {};
        const int32_t index = slot.Chars.IndexOf(&record);
        if (index < 0)
            return {};
        return "t" + (Slot == 0 ? AnsiString() : "h" + Num(Slot)) + Num(index);
    }

    void Emit(const TCharAttrs &attrs, std::u16string_view text)
    {
        if (text.empty())
            return;
        TCharAttrs raw = attrs;
        // The initial is placed by its floating span, so a raise on top of that would shift it
        // twice.
        if (InDropCap)
            raw[caRaise] = kUnsetCharAttr;
        const TEpubCharRecord record = NormalizedRecord(Run, raw, LineHeight);
        if (Collect) {
            // Runs are weighted by their length in characters, so the slot's most frequent record
            // is the one that covers the most text, not the one with the most runs.
            SlotData().Chars.Add(&record, static_cast<int32_t>(text.size()));
            return;
        }
        // Pairs of spaces keep their width: the first of each pair is a no-break space.
        WideString spaced(text);
        // Each space followed by another is replaced: three spaces become two no-break spaces and
        // a normal one, which still allows a line break at the end.
        for (size_t i = 0; i + 1 < spaced.size(); ++i)
            if (spaced[i] == u' ' && spaced[i + 1] == u' ')
                spaced[i] = 0x00A0;
        const AnsiString body = EpubText(spaced);
        const AnsiString cls = SpanClass(record);
        if (cls.empty())
            Out += body;
        else
            Out += "<span class=\"" + cls + "\">" + body + "</span>";
    }

    void Flush()
    {
        if (Pending.empty())
            return;
        // Pending is emptied before anything is emitted, so the early return below leaves nothing
        // behind.
        WideString text;
        text.swap(Pending);
        // Capitals become real letters because no class carries them. The mapping goes unit by
        // unit and keeps the length of the text.
        if (Format[caAllCaps] > 0 || Format[caSmallCaps] > 0)
            for (char16_t &c : text)
                if (Format[caAllCaps] > 0)
                    c = static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c)));
        if (Format[caSmallCaps] > 0 && Format[caAllCaps] <= 0) {
            // Small capitals are split into lower-case stretches and the rest. In "Ab 1" the "b"
            // is written as "B" at 80% size, so 24 becomes 19, while "A" and " 1" keep theirs. All
            // capitals take precedence when both are set.
            size_t start = 0;
            while (start < text.size()) {
                const bool lower = QChar::isLower(static_cast<char32_t>(text[start]));
                size_t end = start;
                while (end < text.size() &&
                       QChar::isLower(static_cast<char32_t>(text[end])) == lower)
                    ++end;
                WideString part = text.substr(start, end - start);
                TCharAttrs attrs = Format;
                if (lower) {
                    for (char16_t &c : part)
                        c = static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c)));
                    attrs[caSize] = attrs[caSize] * 80 / 100;
                }
                Emit(attrs, part);
                start = end;
            }
            return;
        }
        Emit(Format, text);
    }

    void Markup(std::string_view text)
    {
        if (!Collect)
            Out += text;
    }

    void AddText(std::u16string_view text)
    {
        if (Suppressed != kNoHandle || text.empty())
            return;
        // Spaces that start the paragraph, or follow a break, keep their width.
        size_t start = 0;
        // Goes into Pending directly, so these spaces take the current format. Text made up of
        // spaces alone still ends the line start.
        if (AtLineStart)
            for (; start < text.size() && text[start] == u' '; ++start)
                Pending += char16_t(0x00A0);
        AtLineStart = false;
        text.remove_prefix(start);
        if (text.empty())
            return;
        const int32_t font = SymbolField != kNoHandle ? kUnsetCharAttr : Format[caFont];
        // Symbol fonts cannot be relied on in a reader, so each character becomes a picture. The
        // flush first keeps earlier text ahead of the pictures. Collection skips them, as they
        // need no character class.
        if (SymbolField == kNoHandle && IsSymbolFontHandle(font)) {
            Flush();
            for (char16_t c : text) {
                if (Collect)
                    continue;
                const AnsiString name = WriteEpubSymbolGlyph(Run, c, Format);
                Out += "<img src=\"images/" + name + "\" alt=\"" + name + "\"/>";
            }
            return;
        }
        Pending += text;
    }

    WideString NoteMarkText(ObjectHandle reference)
    {
        const TField *field = Run.Doc.Field(reference);
        if (!field)
            return {};
        const TField *note = Run.Doc.Field(field->Note);
        const bool endnote = note && note->Type == kEndnoteClass;
        // The note texts prepared in NoteTexts come first. With ContinuousNotes they are passed
        // over, and the number counted during collection is used in the first section's number
        // format. A reference found in neither place falls back to its stored number.
        if (!Run.Settings.ContinuousNotes) {
            const auto printed = Run.NoteTexts.find(reference);
            if (printed != Run.NoteTexts.end())
                return printed->second;
        }
        int32_t number = field->NoteNumber;
        if (Run.Settings.ContinuousNotes) {
            const auto it = Run.NoteNumbers.find(reference);
            if (it != Run.NoteNumbers.end())
                number = it->second;
        }
        WideString label;
        const std::vector<TSection *> &sections = Run.Doc.Sections();
        if (!sections.empty())
            label = FormatNumberByNumberingType(number,
                                                endnote ? sections.front()->Endnotes.NumberFormat
                                                        : sections.front()->Footnotes.NumberFormat);
        else
            label = platform::Utf8ToWide(Num(number));
        return label;
    }

    AnsiString Opening() const { return Run.Settings.EncloseNoteRefs ? "{" : ""; }
    AnsiString Closing() const { return Run.Settings.EncloseNoteRefs ? "}" : ""; }

    void Anchor(ObjectHandle field)
    {
        const auto it = Run.FieldNumber.find(field);
        if (it == Run.FieldNumber.end())
            return;
        const AnsiString id = "a" + Num(it->second);
        // Inside an open link the target is a span, because an a element may not contain another.
        // A field without a number gets no anchor.
        Markup(OpenLink != kNoHandle ? "<span id=\"" + id + "\"></span>"
                                     : "<a id=\"" + id + "\"></a>");
    }

    // Finds the target for a hyperlink, page reference or note reference and opens the a element.
    // If no target comes out, nothing is opened and the field's text stays plain. OpenLink is what
    // later tells EndField to close the element.
    void BeginLink(ObjectHandle handle, const TField &field)
    {
        AnsiString href;
        if (field.Type == ftHyperlink) {
            WideString address;
            WideString bookmark;
            ParseHyperlinkCode(field.CodeText, address, bookmark, nullptr);
            // A bookmark without an address points into this document. With an address it is
            // appended to that address as its anchor.
            if (address.empty() && !bookmark.empty()) {
                href = EpubFieldLink(Run, FindBookmark(Run.Doc, bookmark), false);
            } else {
                const WideString lower = platform::Utf8ToWide(
                    QString::fromStdU16String(address).left(4).toLower().toStdString());
                if (lower == u"www.")
                    address = u"http://" + address;
                else if (!address.starts_with(u"http") && address.find(u'@') == WideString::npos)
                    address.clear();
                if (!address.empty()) {
                    AppendLinkAnchor(address, bookmark);
                    href = EpubAttr(address);
                }
            }
        } else if (field.Type == ftPageRef) {
            WideString bookmark;
            ParsePageRefCode(field.CodeText, nullptr, nullptr, bookmark);
            href = EpubFieldLink(Run, FindBookmark(Run.Doc, bookmark), false);
        } else {
            const ObjectHandle reference = FindReferencedNote(Run.Doc, field);
            const TField *ref = Run.Doc.Field(reference);
            if (ref) {
                href = EpubFieldLink(Run, NoteMarkOf(ref->Note), false);
                if (!href.empty() && (ref->NoteFlags & kNoteAutoNumbered)) {
                    // An automatic note number is written here in place of the field's stored
                    // text. Setting both OpenLink and Suppressed makes EndField skip that text and
                    // then close the link.
                    Flush();
                    Markup("<a href=\"" + href + "\">");
                    Pending += NoteMarkText(reference);
                    Flush();
                    OpenLink = handle;
                    Suppressed = handle;
                    return;
                }
            }
        }
        if (href.empty())
            return;
        Flush();
        Markup("<a href=\"" + href + "\">");
        OpenLink = handle;
    }

    // The note's text mark (kind 4) inside the note that field encloses.
    ObjectHandle NoteMarkOf(ObjectHandle noteText)
    {
        TTextRange range;
        if (!GetFieldRange(Run.Doc, noteText, range))
            return kNoHandle;
        // Looks one position past the start of the note, inside its field. When no mark is found
        // the note field itself is the target, which WriteNoteBackLink gives an id.
        const ObjectHandle mark =
            FindFieldAt(Run.Doc, {range.Start.Par, range.Start.Offset + 1}, fkNoteMark);
        return mark != kNoHandle ? mark : noteText;
    }

    void BeginNoteReference(ObjectHandle handle, const TField &field)
    {
        // Numbers the automatic notes in the order the walk meets them, with footnotes and
        // endnotes counted apart: after two footnotes and one endnote the next footnote gets 3.
        // The entry must be made before NoteMarkText, which reads it under ContinuousNotes.
        if (Collect) {
            if (field.NoteFlags & kNoteAutoNumbered) {
                const TField *note = Run.Doc.Field(field.Note);
                const bool endnote = note && note->Type == kEndnoteClass;
                int32_t count = 0;
                for (const auto &[h, n] : Run.NoteNumbers) {
                    const TField *other = Run.Doc.Field(h);
                    const TField *otherNote = other ? Run.Doc.Field(other->Note) : nullptr;
                    if ((otherNote && otherNote->Type == kEndnoteClass) == endnote)
                        ++count;
                }
                Run.NoteNumbers.emplace(handle, count + 1);
                Pending += NoteMarkText(handle);
                Flush();
                Suppressed = handle;
            }
            return;
        }
        // A reference inside another link cannot be a link itself. It just leaves an anchor, so
        // that the note can still point back to it.
        if (OpenLink != kNoHandle) {
            Anchor(handle);
            return;
        }
        Flush();
        Anchor(handle);
        const AnsiString href = EpubFieldLink(Run, NoteMarkOf(field.Note), false);
        Markup("<a href=\"" + href + "\">");
        // An automatic number is complete here: link closed, stored text suppressed. A custom mark
        // is the field's own text, so the link stays open until the field ends, and CustomMarks
        // tells CloseLink to add the closing brace.
        if (field.NoteFlags & kNoteAutoNumbered) {
            Markup(Opening());
            Pending += NoteMarkText(handle);
            Flush();
            Markup(Closing() + "</a>");
            Suppressed = handle;
        } else {
            Markup(Opening());
            OpenLink = handle;
            CustomMarks.push_back(handle);
        }
    }

    void BeginNoteMark(ObjectHandle handle)
    {
        if (!Run.Doc.IsNotePar(Par) || Collect)
            return;
        // One position into the paragraph lies inside the note field that starts it; that field
        // leads to the reference.
        TTextPos pos{Par, 1};
        const ObjectHandle noteText = FindFieldAt(Run.Doc, pos, fkNote);
        const TField *note = Run.Doc.Field(noteText);
        if (!note || OpenLink != kNoHandle)
            return;
        // The Note field joins both ways: on a reference it names the note, on the note it names
        // the reference.
        const ObjectHandle reference = note->Note;
        const TField *ref = Run.Doc.Field(reference);
        Flush();
        const auto it = Run.FieldNumber.find(handle);
        AnsiString open = "<a";
        if (it != Run.FieldNumber.end())
            open += " id=\"a" + Num(it->second) + "\"";
        open += " href=\"" + EpubFieldLink(Run, reference, false) + "\">";
        Markup(open);
        Markup(Opening());
        if (ref && (ref->NoteFlags & kNoteAutoNumbered)) {
            Pending += NoteMarkText(reference);
            Flush();
            Markup(Closing() + "</a>");
            Suppressed = handle;
        } else {
            OpenLink = handle;
            CustomMarks.push_back(handle);
        }
    }

    // The automatic number at the start of a note's text links back to its reference.
    void WriteNoteBackLink()
    {
        const TField *note = Run.Doc.Field(NoteField);
        if (!note || OpenLink != kNoHandle)
            return;
        const ObjectHandle reference = note->Note;
        const TField *ref = Run.Doc.Field(reference);
        // Collection runs this too, so that the number's format is counted; just the markup is
        // held back.
        Flush();
        if (!Collect) {
            AnsiString open = "<a";
            if (const auto it = Run.FieldNumber.find(NoteField); it != Run.FieldNumber.end())
                open += " id=\"a" + Num(it->second) + "\"";
            open += " href=\"" + EpubFieldLink(Run, reference, false) + "\">" + Opening();
            Out += open;
        }
        if (ref)
            Pending += NoteMarkText(reference);
        Flush();
        Markup(Closing() + "</a>");
        // Cleared so that a second note-number character in the paragraph does not write another
        // link.
        NoteField = kNoHandle;
    }

    void BeginField(ObjectHandle handle, const TField &field)
    {
        switch (field.Kind) {
        case fkCode:
            if (field.Type == ftSymbol) {
                SymbolField = handle;
                ParseSymbolCode(field.CodeText, SymbolFont, IsRegisteredSymbolFont);
            } else if ((field.Type == ftHyperlink ||
                        ((field.Type == ftPageRef || field.Type == ftNoteRef) &&
                         IsHyperlinkedRef(field))) &&
                       OpenLink == kNoHandle && !Collect) {
                BeginLink(handle, field);
            }
            break;
        case fkBookmark:
            // AnchorFieldsStartingIn leaves out hidden bookmarks as well; the two must keep the
            // same rule for ids and links to match.
            if (!(field.Flags & kBookmarkHidden)) {
                Flush();
                Anchor(handle);
            }
            break;
        case fkNoteReference:
            BeginNoteReference(handle, field);
            break;
        case fkNoteMark:
            BeginNoteMark(handle);
            break;
        case fkNote:
            NoteField = handle;
            break;
        default:
            break;
        }
    }

    // The flush puts the last of the link text inside the element before it is closed.
    void CloseLink()
    {
        Flush();
        const bool custom =
            std::find(CustomMarks.begin(), CustomMarks.end(), OpenLink) != CustomMarks.end();
        Markup(custom ? Closing() + "</a>" : AnsiString("</a>"));
        OpenLink = kNoHandle;
    }

    void EndField(ObjectHandle handle, const TField &field)
    {
        // Only the end of the paragraph's own drop cap field closes the span; the flag keeps
        // Finish from closing it again.
        if (field.Kind == fkDropCap && handle == DropCap && InDropCap) {
            Flush();
            Markup("</span>");
            InDropCap = false;
            return;
        }
        // Tested before OpenLink because a note reference link sets both. For a note mark the link
        // was closed at once, so there is just the suppression to end.
        if (Suppressed == handle) {
            Suppressed = kNoHandle;
            if (OpenLink == handle) {
                Markup("</a>");
                OpenLink = kNoHandle;
            }
            return;
        }
        if (OpenLink == handle) {
            CloseLink();
            return;
        }
        if (field.Kind == fkCode && field.Type == ftSymbol && SymbolField == handle) {
            Flush();
            SymbolField = kNoHandle;
            SymbolFont.clear();
        }
    }

    void Special(uint8_t kind, bool nextIsBreak)
    {
        if (Suppressed != kNoHandle)
            return;
        switch (kind) {
        case scLineBreak:
            Flush();
            Markup("<br/>");
            // Two breaks in a row get a no-break space between them, so that the empty line has
            // something in it to give it height.
            if (nextIsBreak)
                Markup(kNbsp);
            AtLineStart = true;
            break;
        case scTab:
            // A tab is written as one space, or as a no-break space at the start of a line, where
            // AddText widens it.
            AddText(u" ");
            break;
        case scNonBreakingSpace:
            Pending += char16_t(0x00A0);
            break;
        case scNonBreakingHyphen:
            Pending += char16_t(0x2011);
            break;
        case scColumnBreak:
        case scPageBreak:
            AtLineStart = true;
            break;
        case scNoteNumber:
            WriteNoteBackLink();
            break;
        default:
            break;
        }
    }

    void Walk(const TPar &walked)
    {
        // The items are gathered first because field codes and line breaks look ahead at what
        // follows them.
        std::vector<ParTextItem> items;
        ParTextItem item;
        for (int32_t pos = 0; NextTextItem(walked.Text(), pos, item);)
            items.push_back(item);
        const TMemory &text = walked.Text();
        for (size_t k = 0; k < items.size(); ++k) {
            const ParTextItem &it = items[k];
            if (!it.IsCode) {
                WideString units(static_cast<size_t>(it.Bytes / 2), u' ');
                for (size_t u = 0; u < units.size(); ++u)
                    units[u] = UnitAt(text.Data(), it.Pos + static_cast<int32_t>(2 * u));
                AddText(units);
            } else if (IsAttrCode(it.Code)) {
                if (InDropCap && it.Code == caRaise)
                    continue;
                // A code that repeats the current value does not flush, so text of one format
                // stays in one span.
                if (static_cast<int32_t>(it.Value) != Format[it.Code]) {
                    Flush();
                    Format[it.Code] = static_cast<int32_t>(it.Value);
                }
            } else if (IsFieldCode(it.Code)) {
                // The formats right after a run of field codes apply first, so that the
                // markup a field writes has the format of its text.
                size_t after = k;
                while (after < items.size() && items[after].IsCode &&
                       IsFieldCode(items[after].Code))
                    ++after;
                // These codes come up again in the outer loop, but by then they equal Format and
                // do nothing.
                for (size_t j = after;
                     j < items.size() && items[j].IsCode && IsAttrCode(items[j].Code); ++j)
                    if (static_cast<int32_t>(items[j].Value) != Format[items[j].Code] &&
                        !(InDropCap && items[j].Code == caRaise)) {
                        Flush();
                        Format[items[j].Code] = static_cast<int32_t>(items[j].Value);
                    }
                const TField *field = Run.Doc.Field(it.Value);
                if (!field)
                    continue;
                if (it.Code == icFieldBegin)
                    BeginField(it.Value, *field);
                else
                    EndField(it.Value, *field);
            } else if (it.Code == icSpecialChar) {
                bool nextIsBreak = false;
                // Attribute and field codes between two breaks are passed over. Text, or a
                // character code that is not a break, ends the search with no second break found.
                for (size_t j = k + 1; j < items.size(); ++j) {
                    if (!items[j].IsCode)
                        break;
                    if (!IsCharCode(items[j].Code))
                        continue;
                    const char16_t c = CodePlaceholder(items[j].Code, items[j].Value);
                    nextIsBreak = c >= 2 && c <= 8;
                    break;
                }
                Special(static_cast<uint8_t>(it.Value & 0xFF), nextIsBreak);
            } else if (it.Code == icObject) {
                TShape *shape = Run.Doc.Shape(it.Value);
                // Horizontal rules are not written as inline pictures; HorizontalRuleAtStart finds
                // them for WriteOneParagraph.
                if (!shape || Suppressed != kNoHandle || shape->IsHorizontalRule())
                    continue;
                Flush();
                if (!Collect)
                    Out += WriteEpubPicture(Run, *shape, Par, IsParInTable(Run.Doc, Par));
                AtLineStart = false;
            }
        }
        Flush();
    }

    void WriteLabel(TPar &par)
    {
        TPar *label = par.HasListLabel() ? par.LabelPar() : nullptr;
        if (!label || label->Length() <= 1)
            return;
        // The label is a small paragraph of its own and goes through the same walk, so its formats
        // are counted and classed like the text. The format is reset afterwards, or the label's
        // bold or font would run on into the paragraph.
        Walk(*label);
        SetDefaultCharAttrsWithFont(Format);
        AtLineStart = false;
    }

    void Finish()
    {
        Flush();
        // The link is closed before the drop cap span, because the span was opened first and the
        // elements have to nest.
        if (OpenLink != kNoHandle)
            CloseLink();
        if (InDropCap) {
            Markup("</span>");
            InDropCap = false;
        }
    }
};

bool HasList(const TPar &par)
{
    return par.HasListLabel() && par.LabelPar() && par.LabelPar()->Length() > 1;
}

bool IsFirstNotePar(TEpubRun &run, int32_t par)
{
    return run.Doc.IsNotePar(par) && FindFieldAt(run.Doc, {par, 0}, fkNoteMark) != kNoHandle;
}

// Decides between walking the text and writing a no-break space as filler. Length includes the
// paragraph mark: 1 is an empty paragraph, and 2 is a single character, which counts unless it is
// a column or page break.
bool HasContent(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    if (p.Length() > 2 || HasList(p) || !p.ShapeFields().empty() || IsFirstNotePar(run, par))
        return true;
    if (p.Length() == 2) {
        const char16_t first = p.CharAt(0);
        return first != scColumnBreak && first != scPageBreak;
    }
    return false;
}

// Finds the fields that need an id in paragraphs whose text is not walked: skipped ones, rules and
// empty ones. It goes through the document's complete field registry on each call, so it is best
// kept out of the normal path.
std::vector<ObjectHandle> AnchorFieldsStartingIn(TEpubRun &run, int32_t par, bool notesToo)
{
    std::vector<ObjectHandle> fields;
    const TFieldRegistry &registry = run.Doc.FieldRegistry();
    for (ObjectHandle handle : registry.Fields()) {
        const TField *field = run.Doc.Field(handle);
        if (!field || (field->Flags & kBookmarkHidden))
            continue;
        if (field->Kind != fkBookmark && !(notesToo && field->Kind == fkNoteReference))
            continue;
        const FieldPlace *place = registry.FindPlace(handle);
        if (place && place->Begin.Par == par)
            fields.push_back(handle);
    }
    return fields;
}

TShape *HorizontalRuleAtStart(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    if (p.Length() < 1 || p.CharAt(0) != kObjectChar)
        return nullptr;
    TShape *shape = run.Doc.Shape(run.Doc.ShapeAtPos({par, 0}));
    return shape && shape->IsHorizontalRule() ? shape : nullptr;
}

AnsiString HorizontalRuleStyle(TEpubRun &run, int32_t par, const TShape &shape)
{
    const TShapeProps &props = shape.Props;
    const int32_t base = EpubSlotBaseSize(run, par);
    AnsiString width;
    const int32_t percent = props.GetProp(kSpPctHR);
    // The percentage is stored in tenths, and the margins centre the line: 500 gives a width of
    // 50% with 25% on either side. Outside 10 to 1000 the width in twips is used, and below 1 twip
    // the full width.
    if (percent >= 10 && percent <= 1000) {
        const int32_t p = percent / 10;
        const std::string m = Num((100 - p) / 2);
        width = Num(p) + "%;margin-left:" + m + "%;margin-right:" + m + "%;";
    } else {
        const int32_t twips = props.GetProp(kSpWidthHR);
        width = twips < 1 ? AnsiString("100%;") : TwipsToEm(twips, base) + ";";
    }
    int32_t height = props.GetProp(kSpHeightHR);
    if (height < 2 || height > 31680)
        height = 30;
    AnsiString align;
    const int32_t alignment = props.GetProp(kSpAlignHR);
    // Appended after the width, so its zero margin overrides the centring margin on that side.
    if (alignment == 0)
        align = ";text-align:left;margin-left:0";
    else if (alignment == 2)
        align = ";text-align:right;margin-right:0";
    AnsiString style = "width:" + width + "height:" + TwipsToEm(height, base) + ";background:" +
                       ColorToHtml(static_cast<uint32_t>(props.GetProp(kSpFillColor))) +
                       ";border:0" + align + ";";
    // Only the two spaces are set, so ParFormatToCss adds the vertical margins and nothing that
    // would disturb the width or alignment above.
    TParAttrs spaces;
    ClearParAttrs(spaces);
    SetParAttr(spaces, pfSpaceBefore, LaidOutParSpace(run.Doc, par, true));
    SetParAttr(spaces, pfSpaceAfter, LaidOutParSpace(run.Doc, par, false));
    return StripSemicolon(style + ParFormatToCss(spaces, base));
}

// The list-item record: the normalised paragraph format without its first-line indent,
// the level's number format and the level index.
struct ListItemRecord
{
    TParAttrs Attrs;
    int32_t Format;
    int32_t Level;
};
// Records are stored, compared and read back as raw bytes. If a new field or different padding
// changes the size, this stops the build so that the copying code gets looked at.
static_assert(sizeof(ListItemRecord) == 48);

bool IsPlainNumberFormat(int32_t format)
{
    // These are the formats for which ListStyleType has a matching CSS word; an addition here
    // needs one there.
    return (format >= 0 && format <= 4) || format == 22;
}

// Lists whose level 0 counts 1., 2., ... followed by a tab, used only at level 0, with hanging
// indents, and never continued after another paragraph.
std::set<ObjectHandle> PlainNumberedLists(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    std::set<ObjectHandle> plain;
    // One unsuitable paragraph rules out its list as a whole, even if others came before it. The
    // two sets are therefore kept apart and subtracted at the end.
    std::set<ObjectHandle> dropped;
    const int32_t last = doc.StoryLastPar(spMain);
    for (int32_t p = 0; p <= last; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        const int32_t handle = GetParAttr(par.Attrs(), pfList);
        if (handle <= 0 || handle == kUnsetParAttr || !par.HasListLabel())
            continue;
        const TAutoList *list = doc.List(static_cast<ObjectHandle>(handle));
        if (!list)
            continue;
        const TListLevel &level = list->Levels[0];
        // A reading program numbers an ol by itself as "1.", "2." and so on. A level qualifies
        // just when its label is the number and a period, starts at 1 and is followed by a tab.
        const bool qualifies = list->IsNumberedLevel(0) && level.StartNumber == 1 &&
                               IsPlainNumberFormat(static_cast<int32_t>(level.NumberFormat)) &&
                               level.LevelText == WideString{char16_t(0), u'.'} &&
                               level.Option(loFollow) == lfTab;
        const int32_t listLevel = std::max(0, GetParAttr(par.Attrs(), pfListLevel));
        const int32_t prevList =
            p > 0 ? GetParAttr(doc.ParagraphAt(p - 1)->Attrs(), pfList) : kUnsetParAttr;
        // Three things disqualify: a deeper level in a multi-level list, no hanging indent, and a
        // number above 1 right after a paragraph outside the list. In the last case the ol has
        // been closed, and a new one would count from 1 again.
        const bool breaks = (!list->SingleLevel && listLevel > 0) ||
                            GetParAttr(par.Attrs(), pfFirstIndent) >= 0 ||
                            (par.ListNumber > 1 && prevList != handle);
        if (!qualifies || breaks)
            dropped.insert(static_cast<ObjectHandle>(handle));
        else
            plain.insert(static_cast<ObjectHandle>(handle));
    }
    for (ObjectHandle handle : dropped)
        plain.erase(handle);
    return plain;
}

bool IsSymbolLabel(const TListLevel &level)
{
    return IsSymbolFontHandle(level.LabelFormat[caFont]);
}

void FindListItems(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    // -1 means no list item. ManualLists leaves it so for the complete document, and labels are
    // then written as text.
    run.ListItemOf.assign(static_cast<size_t>(doc.ParagraphCount()), -1);
    if (run.Settings.ManualLists)
        return;
    const std::set<ObjectHandle> plain = PlainNumberedLists(run);
    const int32_t last = doc.StoryLastPar(spMain);
    for (int32_t p = 0; p <= last; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        const int32_t handle = GetParAttr(par.Attrs(), pfList);
        if (handle <= 0 || handle == kUnsetParAttr || !par.HasListLabel() ||
            EpubSlotOfPar(doc, p) != 0)
            continue;
        const TAutoList *list = doc.List(static_cast<ObjectHandle>(handle));
        if (!list)
            continue;
        const int32_t listLevel = std::clamp(GetParAttr(par.Attrs(), pfListLevel), 0, 8);
        const int32_t used = list->UsedLevel(listLevel);
        const TListLevel &level = list->Levels[used];
        // A bullet qualifies when it is one character and either a picture or from a symbol font.
        // Other bullets keep their label as text.
        const bool bullet = list->IsBulletLevel(listLevel) && level.LevelText.size() == 1 &&
                            (level.PictureBullet != kNoHandle || IsSymbolLabel(level));
        if (!bullet && !plain.count(static_cast<ObjectHandle>(handle)))
            continue;
        ListItemRecord record;
        // Zeroed first because the record is looked up by its bytes. The first-line indent is
        // removed, as the list element places its own marker.
        std::memset(&record, 0, sizeof record);
        record.Attrs = NormalizedPar(run, p);
        ClearParAttr(record.Attrs, pfFirstIndent);
        record.Format = static_cast<int32_t>(level.NumberFormat);
        record.Level = list->SingleLevel ? 0 : listLevel;
        run.ListItems.Add(&record, 1);
        run.ListItemOf[static_cast<size_t>(p)] = run.ListItems.IndexOf(&record);
    }
}

bool IsListItem(const TEpubRun &run, int32_t par)
{
    // False throughout the cover chapter, which uses a different style sheet without the li
    // classes.
    return !run.InCoverChapter && par >= 0 && par < static_cast<int32_t>(run.ListItemOf.size()) &&
           run.ListItemOf[static_cast<size_t>(par)] >= 0;
}

bool IsOrderedFormat(int32_t format)
{
    // Decides between ol and ul; ListStyleType makes the same cut at 23 and 255 and must be kept
    // in step.
    return format < 23 || format == 255;
}

void CloseLists(TEpubRun &run, size_t depth)
{
    while (run.OpenLists.size() > depth) {
        run.Lines.push_back(run.OpenLists.back().Ordered ? "</ol>" : "</ul>");
        run.OpenLists.pop_back();
        // A nested list sits inside an li of the outer list, so closing the inner list must also
        // close that li.
        if (!run.OpenLists.empty())
            run.Lines.push_back("</li>");
    }
}

// Opens and closes list levels for the list item par; returns its list-item class.
int32_t EnterListItem(TEpubRun &run, int32_t par)
{
    const int32_t index = run.ListItemOf[static_cast<size_t>(par)];
    ListItemRecord record;
    std::memcpy(&record, run.ListItems.RecordAt(static_cast<size_t>(index)), sizeof record);
    const bool ordered = IsOrderedFormat(record.Format);
    const int32_t number = run.Doc.ParagraphAt(par)->ListNumber;
    // The ol carries no start number, so a number that does not follow the last one, or a change
    // of format, closes the open lists and begins anew. Going on from 3 to 4 keeps the list open,
    // while 3 to 1 starts a new one.
    if (!run.OpenLists.empty() &&
        (run.OpenLists.back().Format != record.Format ||
         (ordered && static_cast<size_t>(record.Level + 1) == run.OpenLists.size() &&
          number != run.LastListNumber + 1)))
        CloseLists(run, 0);
    const size_t depth = static_cast<size_t>(record.Level) + 1;
    CloseLists(run, depth);
    // Items are closed at once, so a deeper list needs an li to hold it; "linone" hides its
    // marker. Level 1 from nothing gives ol, li, ol.
    while (run.OpenLists.size() < depth) {
        if (!run.OpenLists.empty())
            run.Lines.push_back("<li class=\"linone\">");
        run.Lines.push_back(ordered ? "<ol>" : "<ul>");
        run.OpenLists.push_back({ordered, record.Format});
    }
    run.LastListNumber = number;
    return index;
}

const char *ListStyleType(const ListItemRecord &record)
{
    switch (record.Format) {
    case 1:
        return "upper-roman";
    case 2:
        return "lower-roman";
    case 3:
        return "upper-alpha";
    case 4:
        return "lower-alpha";
    case 22:
        return "decimal-leading-zero";
    default:
        break;
    }
    if (record.Format >= 23 && record.Format != 255) {
        static const char *const bullets[] = {"disc", "circle", "square"};
        // The three shapes repeat by level: level 4 gives 4 % 3 = 1, the circle.
        return bullets[record.Level % 3];
    }
    return "decimal";
}

void CollectParagraph(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    // Rewrites the paragraph's codes in the document before the first walk, so the later writing
    // pass reads the same ones.
    p.NormalizeCodes();
    const int32_t slot = EpubSlotOfPar(run.Doc, par);
    const TParAttrs attrs = NormalizedPar(run, par);
    run.Slots[static_cast<size_t>(slot)].Pars.Add(&attrs, 1);
    ParWalker walker(run, par, true);
    // A list item's label is drawn by the reader and not written, so its format is not counted.
    // WriteOneParagraph makes the same choice.
    if (!IsListItem(run, par))
        walker.WriteLabel(p);
    walker.Walk(p);
    walker.Finish();
}

void WriteOneParagraph(TEpubRun &run, int32_t par, int32_t &groupLast)
{
    TDoc &doc = run.Doc;
    TPar &p = *doc.ParagraphAt(par);
    // Nothing is written for a skipped paragraph, but its heading, bookmark and note anchors are
    // handed on to the next paragraph, so links to it still find a target.
    if (IsEpubSkippedPar(run, par)) {
        if (run.HeadingAnchors.count(par))
            run.PendingAnchors.push_back("ncx" + Num(par));
        for (ObjectHandle field : AnchorFieldsStartingIn(run, par, true))
            run.PendingAnchors.push_back("a" + Num(run.FieldNumber[field]));
        return;
    }
    if (!IsListItem(run, par))
        CloseLists(run, 0);
    // Border group.
    const int32_t setNumber = GetParAttr(p.Attrs(), pfBorderSet);
    if (setNumber > 0 && setNumber != kUnsetParAttr) {
        if (const TBorderSet *set = GetBorderSet(setNumber)) {
            int32_t first = par;
            int32_t last = par;
            doc.GetBorderGroup(par, first, last);
            const TBorderLine *lines = set->Lines;
            // Opens the group's box at its first paragraph, or part way in when the group began in
            // an earlier file or before a table. For a group from 10 to 14 in a file that starts
            // at 12, groupLast is still -1, so the box opens at 12.
            if (first == par || groupLast < par) {
                const int32_t types[4] = {lines[bsLeft].Type, lines[bsRight].Type,
                                          lines[bsTop].Type, lines[bsBottom].Type};
                const int32_t colors[4] = {lines[bsLeft].Color, lines[bsRight].Color,
                                           lines[bsTop].Color, lines[bsBottom].Color};
                run.Lines.push_back(
                    "<div style=\"" +
                    StripSemicolon(EpubBorders(types, colors) +
                                   EpubPadding(lines[bsTop].Spacing, lines[bsRight].Spacing,
                                               lines[bsBottom].Spacing, lines[bsLeft].Spacing)) +
                    "\">");
                // Remembers the paragraph that closes the box; the paragraphs up to it share this
                // div.
                groupLast = last;
            } else if (lines[bsBetween].Type != kNoBorderLine &&
                       lines[bsBetween].Type != kUnsetParAttr) {
                run.Lines.push_back(
                    "<div style=\"" +
                    EpubBorderEntry("border-top", lines[bsBetween].Type, lines[bsBetween].Color) +
                    "padding-bottom:" + TwipsToEm(lines[bsBetween].Spacing, kPaddingBase) +
                    "\"></div>");
            }
        }
    }
    const int32_t shading = GetParAttr(p.Attrs(), pfShading);
    const bool shaded = shading != kUnsetParAttr && shading != kAutoColor;
    // Opened inside the border box, so it has to be closed before it at the end of this method.
    if (shaded)
        run.Lines.push_back(
            "<div style=\"background:" + ColorToHtml(static_cast<uint32_t>(shading)) + "\">");
    // Applies when the rule is all the paragraph holds. An hr can have no content, so the anchors
    // go into empty div elements ahead of it.
    if (TShape *rule = HorizontalRuleAtStart(run, par); rule && p.Length() <= 2) {
        for (AnsiString &anchor : run.PendingAnchors)
            run.Lines.push_back("<div id=\"" + anchor + "\"></div>");
        run.PendingAnchors.clear();
        for (ObjectHandle field : AnchorFieldsStartingIn(run, par, true))
            run.Lines.push_back("<div id=\"a" + Num(run.FieldNumber[field]) + "\"></div>");
        const int32_t index = EpubAddStyle(run.RuleStyles, HorizontalRuleStyle(run, par, *rule));
        run.Lines.push_back("<hr class=\"hr" + Num(index) + "\"/>");
    } else {
        const int32_t slot = EpubSlotOfPar(doc, par);
        const bool listItem = IsListItem(run, par);
        const AnsiString tag = listItem    ? AnsiString("li")
                               : slot == 0 ? AnsiString("p")
                                           : "h" + Num(slot);
        AnsiString line;
        if (listItem) {
            // EnterListItem adds its list tags to run.Lines while this line is still being built.
            // The line itself is added at the end, so it lands inside the list just opened.
            line = "<li class=\"li" + Num(EnterListItem(run, par)) + "\">";
        } else if (run.InCoverChapter) {
            line = "<" + tag + " class=\"p0\">";
        } else {
            const TParAttrs attrs = NormalizedPar(run, par);
            // The same normalised record was counted in CollectParagraph, so its place in the
            // table is the class number. A record that is not found falls back to class 0.
            const int32_t index =
                std::max(0, run.Slots[static_cast<size_t>(slot)].Pars.IndexOf(&attrs));
            line = "<" + tag + " class=\"" + tag + Num(index) + "\">";
        }
        for (const AnsiString &anchor : run.PendingAnchors)
            line += "<a id=\"" + anchor + "\"></a>";
        run.PendingAnchors.clear();
        if (run.HeadingAnchors.count(par))
            line += "<a id=\"ncx" + Num(par) + "\"></a>";
        ParWalker walker(run, par, false);
        // The span is opened before the text is walked, and closed by EndField at the end of the
        // drop cap field or by Finish.
        if (const ObjectHandle dropCap = doc.DropCapOfPar(par)) {
            if (const TField *field = doc.Field(dropCap)) {
                walker.DropCap = dropCap;
                walker.InDropCap = true;
                walker.Out +=
                    "<span style=\"float:left;margin-right:" +
                    TwipsToEm(ReadDropCapRecord(*field).Distance, EpubSlotBaseSize(run, par)) +
                    "\">";
            }
        }
        if (HasContent(run, par)) {
            if (!listItem)
                walker.WriteLabel(p);
            // Pictures anchored to the paragraph come before its text, after the list label.
            for (ObjectHandle handle : p.ShapeFields()) {
                const TField *field = doc.Field(handle);
                TShape *shape = field ? doc.Shape(field->Shape) : nullptr;
                if (shape && !shape->IsHorizontalRule())
                    walker.Out += WriteEpubPicture(run, *shape, par, IsParInTable(doc, par));
            }
            walker.Walk(p);
            walker.Finish();
        } else {
            walker.Finish();
            // The text is not walked here, so its bookmarks would get no id without this loop.
            for (ObjectHandle field : AnchorFieldsStartingIn(run, par, false))
                walker.Out += "<a id=\"a" + Num(run.FieldNumber[field]) + "\"></a>";
            // An empty paragraph gets a no-break space in the format of its paragraph mark, so
            // that it keeps its height. Collection counts no text here, so the class may be
            // missing, and the space then stands without a span.
            TCharAttrs attrs;
            SetDefaultCharAttrs(attrs);
            GetParCharFormatAt(doc, par, std::max(0, p.Length() - 1), attrs);
            const AnsiString cls = walker.SpanClass(NormalizedRecord(run, attrs, LineHeightOf(p)));
            walker.Out +=
                cls.empty() ? AnsiString("&#160;") : "<span class=\"" + cls + "\">&#160;</span>";
        }
        line += walker.Out + "</" + tag + ">";
        run.Lines.push_back(std::move(line));
    }
    if (shaded)
        run.Lines.push_back("</div>");
    if (groupLast == par) {
        run.Lines.push_back("</div>");
        groupLast = -1;
    }
}

AnsiString SlotTag(int32_t slot)
{
    return slot == 0 ? AnsiString("p") : "h" + Num(slot);
}

} // namespace

// Has to run before the chapters and the style sheet are written, as both take class numbers from
// the tables filled here. The list items come first because they decide whether CollectParagraph
// counts a label.
void CollectEpubFormats(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    FindListItems(run);
    // Goes on through the last endnote paragraph, so note text takes part in the counting as well.
    const int32_t last = doc.StoryLastPar(spEndnotes);
    for (int32_t par = 0; par <= last && par < doc.ParagraphCount(); ++par)
        CollectParagraph(run, par);
    // Slot bases and the records in table order.
    for (TEpubSlot &slot : run.Slots) {
        if (slot.Chars.Count() == 0 && slot.Pars.Count() == 0)
            continue;
        // The tables are rebuilt so that a base without decorations can stand first.
        const void *most = slot.Chars.MostFrequent();
        if (most) {
            std::memcpy(&slot.Base, most, sizeof slot.Base);
            slot.HasBase = true;
            TEpubCharRecord plain = slot.Base;
            // A text decoration on the paragraph's tag cannot be removed by a span inside it, so
            // the base must carry none. Decorated text then differs from the base and gets a
            // class. The tables stay as they are, and so do their numbers.
            const bool decorated =
                (plain.Attrs[caUnderline] != kUnsetCharAttr && plain.Attrs[caUnderline] != 0) ||
                (plain.Attrs[caStrike] != kUnsetCharAttr && plain.Attrs[caStrike] != 0) ||
                (plain.Attrs[caHighlight] != kUnsetCharAttr &&
                 plain.Attrs[caHighlight] != kAutoColor);
            if (decorated) {
                plain.Attrs[caUnderline] = 0;
                plain.Attrs[caStrike] = 0;
                plain.Attrs[caHighlight] = kAutoColor;
                slot.Base = plain;
            }
        }
    }
}

AnsiString EpubStyleSheet(TEpubRun &run, bool afterChapters)
{
    AnsiString css;
    // These classes are numbered while the chapters are written, as with the rule styles in
    // WriteOneParagraph. This part can therefore be asked for only when the chapters are done.
    if (afterChapters) {
        for (size_t i = 0; i < run.CellStyles.size(); ++i)
            css += ".td" + Num(static_cast<int64_t>(i)) + "{" + run.CellStyles[i] + "}\r\n";
        for (size_t i = 0; i < run.RuleStyles.size(); ++i)
            css += ".hr" + Num(static_cast<int64_t>(i)) + "{" + run.RuleStyles[i] + "}\r\n";
        return css;
    }
    for (const AnsiString &rule : run.FontRules)
        css += rule + "\r\n";
    if (run.Settings.SaveMargins) {
        static const char *const units[] = {"%", "in", "cm", "em", "pt", "px"};
        const AnsiString unit = units[std::clamp(run.Settings.MarginUnit, 0, 5)];
        auto margin = [&](int i) {
            AnsiString text = run.Settings.Margins[i];
            // A margin typed as "2,5" becomes "2.5" plus the unit, since CSS knows just the
            // decimal point. An empty entry counts as 0.
            std::replace(text.begin(), text.end(), ',', '.');
            return text.empty() ? AnsiString("0") + unit : text + unit;
        };
        // CSS wants top, right, bottom, left, while the array holds left, right, top, bottom.
        css += "@page{margin:" + margin(2) + " " + margin(1) + " " + margin(3) + " " + margin(0) +
               "}\r\nbody{margin:0}\r\n";
    }
    // Links and note references keep the look of the text around them instead of the reader's own
    // link colour and underline.
    css += "a{text-decoration:inherit;color:inherit}\r\n";
    TEpubCharRecord defaults = EmptyRecord();
    defaults.Attrs = DefaultCharAttrs();
    for (size_t s = 0; s < run.Slots.size(); ++s) {
        TEpubSlot &slot = run.Slots[s];
        if (slot.Chars.Count() == 0 && slot.Pars.Count() == 0)
            continue;
        const int32_t slotNumber = static_cast<int32_t>(s);
        const AnsiString tag = SlotTag(slotNumber);
        const int32_t base =
            slot.HasBase && slot.Base.Attrs[caSize] > 0 ? slot.Base.Attrs[caSize] : 24;
        if (slot.HasBase) {
            TEpubCharRecord rule = slot.Base;
            // What equals the defaults is dropped, then font and size are put back, as the em
            // values in the classes depend on that size. Vertical position and line height are
            // left to the character and paragraph classes.
            RemoveEqualCharAttrs(rule.Attrs, defaults.Attrs);
            rule.Attrs[caFont] =
                run.Settings.FontSave == 0 ? kUnsetCharAttr : slot.Base.Attrs[caFont];
            rule.Attrs[caSize] = slot.Base.Attrs[caSize];
            if (rule.Attrs[caColor] == 0)
                rule.Attrs[caColor] = kUnsetCharAttr;
            rule.Attrs[caVerticalPos] = kUnsetCharAttr;
            rule.LineHeight = kUnsetLineHeight;
            // Reading programs show headings in bold by themselves, so one that is not bold has to
            // say so.
            if (slotNumber > 0 && slot.Base.Attrs[caBold] != 1)
                rule.Attrs[caBold] = 0;
            const AnsiString declarations = StripSemicolon(CharFormatToCss(rule, true, base));
            css += tag + "{" + declarations + "}\r\n";
            // List items hold their text without a p element, so li repeats the body text
            // declarations.
            if (slotNumber == 0 && run.ListItems.Count() > 0)
                css += "ol,ul{margin:0}\r\nli{" + declarations +
                       "}\r\n.linone{list-style-type:none}\r\n";
        }
        for (size_t n = 0; n < slot.Pars.Count(); ++n) {
            TParAttrs attrs;
            std::memcpy(&attrs, slot.Pars.RecordAt(n), sizeof attrs);
            TParAttrs written = attrs;
            RemoveEqualParFields(written, DefaultParAttrs());
            // Indents and spaces are written even when they equal the defaults, because reading
            // programs give p and heading tags margins of their own.
            for (int field : {pfFirstIndent, pfLeftIndent, pfRightIndent, pfWidowControl,
                              pfSpaceBefore, pfSpaceAfter})
                CopyParAttr(written, field, attrs);
            css += "." + tag + Num(static_cast<int64_t>(n)) + "{" +
                   StripSemicolon(ParFormatToCss(written, base)) + "}\r\n";
        }
    }
    for (size_t n = 0; n < run.ListItems.Count(); ++n) {
        ListItemRecord record;
        std::memcpy(&record, run.ListItems.RecordAt(n), sizeof record);
        TParAttrs written = record.Attrs;
        RemoveEqualParFields(written, DefaultParAttrs());
        for (int field : {pfLeftIndent, pfRightIndent, pfWidowControl, pfSpaceBefore, pfSpaceAfter})
            CopyParAttr(written, field, record.Attrs);
        css += ".li" + Num(static_cast<int64_t>(n)) + "{" +
               StripSemicolon(AnsiString("list-style-type:") + ListStyleType(record) + ";" +
                              ParFormatToCss(written, EpubSlotBaseSize(run, 0))) +
               "}\r\n";
    }
    for (size_t s = 0; s < run.Slots.size(); ++s) {
        TEpubSlot &slot = run.Slots[s];
        const int32_t base =
            slot.HasBase && slot.Base.Attrs[caSize] > 0 ? slot.Base.Attrs[caSize] : 24;
        const AnsiString prefix = s == 0 ? AnsiString() : "h" + Num(static_cast<int64_t>(s));
        for (size_t n = 0; n < slot.Chars.Count(); ++n) {
            TEpubCharRecord record;
            std::memcpy(&record, slot.Chars.RecordAt(n), sizeof record);
            // The number is passed over but not reused, so n stays equal to the index that
            // SpanClass looks up.
            if (!NeedsClass(slot, record))
                continue;
            TEpubCharRecord written = record;
            // The tag rule already supplies the base, so the class holds just the differences. For
            // a heading base of size 32, a bold word of the same size gets no font-size.
            RemoveEqualCharAttrs(written.Attrs, slot.Base.Attrs);
            // The size is put back even when it equals the base, because the reduction to 65% is
            // written as part of the font size.
            if (record.Attrs[caVerticalPos] != kUnsetCharAttr && record.Attrs[caVerticalPos] != 0)
                written.Attrs[caSize] = record.Attrs[caSize];
            if (written.LineHeight == slot.Base.LineHeight)
                written.LineHeight = kUnsetLineHeight;
            css += ".t" + prefix + Num(static_cast<int64_t>(n)) + "{" +
                   StripSemicolon(CharFormatToCss(written, false, base)) + "}\r\n";
        }
    }
    return css;
}

// The target is found through the paragraph where the field begins and the file that paragraph was
// put in. A paragraph outside the FileOfPar table, or marked with a negative chapter, gives a link
// with just the "#a" part.
AnsiString EpubFieldLink(TEpubRun &run, ObjectHandle field, bool fromPackage)
{
    if (field == kNoHandle)
        return {};
    const auto number = run.FieldNumber.find(field);
    const FieldPlace *place = run.Doc.FieldRegistry().FindPlace(field);
    if (number == run.FieldNumber.end() || !place)
        return {};
    const int32_t par = place->Begin.Par;
    AnsiString file;
    if (par >= 0 && par < static_cast<int32_t>(run.FileOfPar.size())) {
        const int32_t chapter = run.FileOfPar[static_cast<size_t>(par)];
        if (chapter >= 0 && (fromPackage || chapter != run.CurrentChapter))
            file = run.Chapters[static_cast<size_t>(chapter)].Name;
    }
    return file + "#a" + Num(number->second);
}

void WriteEpubParagraphs(TEpubRun &run, int32_t last)
{
    // The last paragraph of the open border box, or -1 when none is open. It lives for one call,
    // so a box cut by a table or file end is opened again by the next call.
    int32_t groupLast = -1;
    while (run.CurrentPar <= last) {
        WriteOneParagraph(run, run.CurrentPar, groupLast);
        ++run.CurrentPar;
    }
    // Closes what the last paragraph left open, so no list or box reaches into a following table
    // or the end of the body.
    CloseLists(run, 0);
    if (groupLast >= 0)
        run.Lines.push_back("</div>");
}

int64_t WriteEpubChapterFile(TEpubRun &run, size_t k)
{
    TEpubChapter &chapter = run.Chapters[k];
    const int32_t first = chapter.FirstPar;
    int32_t last = first;
    // Searches for the entry that begins the next file; the paragraph before it is the last one
    // here. When k is the final entry the loop does not run, and the range is the single paragraph
    // it starts at.
    for (size_t j = k + 1; j < run.Chapters.size(); ++j)
        if (run.Chapters[j].Name.find('#') == AnsiString::npos || j + 1 == run.Chapters.size()) {
            last = run.Chapters[j].FirstPar - 1;
            break;
        }
    run.CurrentChapter = static_cast<int32_t>(k);
    // This flag switches the walker to text without classes, turns list items into plain
    // paragraphs and picks cover.css. It has to be set before the first paragraph and is cleared
    // at the end for the next file.
    run.InCoverChapter =
        run.CoverFullPage && run.CoverPar >= 0 &&
        (first == run.CoverPar || (first + 1 == run.CoverPar && IsEpubSkippedPar(run, first)));
    run.Lines.clear();
    run.Lines.push_back("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    run.Lines.push_back("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
    run.Lines.push_back("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"" + run.Language +
                        "\">");
    run.Lines.push_back("<head>");
    run.Lines.push_back(
        "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\"/>");
    run.Lines.push_back("<meta name=\"Generator\" content=\"Quillmar Word Processor 4.4.3.7\"/>");
    run.Lines.push_back(AnsiString("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                        (run.InCoverChapter ? "cover" : "style") + ".css\"/>");
    run.Lines.push_back("<title>" + EpubAttr(chapter.Label) + "</title>");
    run.Lines.push_back("</head>");
    run.Lines.push_back("<body>");
    const size_t bodyStart = run.Lines.size();
    TDoc &doc = run.Doc;
    run.CurrentPar = first;
    while (run.CurrentPar <= last) {
        if (IsParInTable(doc, run.CurrentPar)) {
            const int32_t start = run.CurrentPar;
            WriteEpubTable(run);
            run.CurrentPar = std::max(run.CurrentPar, start + 1);
            continue;
        }
        // Takes the longest stretch up to the next table in one call, so that lists and border
        // groups run on across its paragraphs.
        int32_t end = run.CurrentPar;
        while (end < last && !IsParInTable(doc, end + 1))
            ++end;
        WriteEpubParagraphs(run, end);
    }
    // Anchors of skipped paragraphs wait for a paragraph to carry them; at the end of the file
    // this one does, or links would point to ids that do not exist here.
    if (!run.PendingAnchors.empty() || run.Lines.size() == bodyStart) {
        AnsiString anchors;
        for (const AnsiString &anchor : run.PendingAnchors)
            anchors += "<a id=\"" + anchor + "\"></a>";
        run.PendingAnchors.clear();
        run.Lines.push_back("<p>" + anchors + "</p>");
    }
    run.Lines.push_back("</body>");
    run.Lines.push_back("</html>");
    AnsiString bytes;
    for (size_t i = 0; i < run.Lines.size(); ++i) {
        // The separator goes between lines, so the file does not end in a line break.
        if (i)
            bytes += "\r\n";
        bytes += run.Lines[i];
    }
    run.Lines.clear();
    const AnsiString path = run.Folder + "Ops/" + chapter.Name;
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    run.InCoverChapter = false;
    return static_cast<int64_t>(bytes.size());
}
