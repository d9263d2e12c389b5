/*
 * Turns character and paragraph attribute records into "w:rPr" and "w:pPr" elements.
 * DocxWriteRunProps and DocxWriteParProps walk the attribute numbers and pass what is set to a
 * toggle table or a switch that picks the writer. Attributes that share one element, such as
 * indents, spacing, numbering and underline, are gathered outside the walk so that the element is
 * made once. The writer state tells whether a style or a paragraph of text is being written, which
 * decides how tab stops and the style reference come out. Values without a name in the format are
 * mostly left out, and an "rPr" or "tabs" that stays empty is removed again.
 */
#include "wordformats/docx/DocxWriterFormats.h"

#include "document/BorderLineType.h"
#include "document/StyleListRefusal.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "document/view/CollapsedHeadings.h"
#include "files/UsedLists.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguageTags.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterStyles.h"

#include <algorithm>
#include <cstdio>

namespace {

// A text in this language gets "noProof" in place of a language tag.
constexpr int32_t kNoProofLanguage = 1024;
// The number written beside an autospacing flag, 14 points; a reader that honours the flag ignores
// it.
constexpr int32_t kAutoSpacingTwips = 280;

struct TCodeName
{
    int32_t Code;
    const char *Name;
};

// An attribute listed here is written as on or off and returns before the switch of WriteRunAttr,
// so a case for it there would have no effect.
constexpr TCodeName kRunToggles[] = {
    {caBold, "b"},
    {caItalic, "i"},
    {caStrike, "strike"},
    {caDoubleStrike, "dstrike"},
    {caSmallCaps, "smallCaps"},
    {caAllCaps, "caps"},
    {caShadow, "shadow"},
    {caOutline, "outline"},
    {caEmboss, "emboss"},
    {caEngrave, "imprint"},
};

// Works for WriteParField as the table above does for WriteRunAttr.
constexpr TCodeName kParToggles[] = {
    {pfKeepWithNext, "keepNext"},
    {pfKeepTogether, "keepLines"},
    {pfPageBreakBefore, "pageBreakBefore"},
    {pfWidowControl, "widowControl"},
    {pfNoHyphenation, "suppressAutoHyphens"},
    {pfContextualSpacing, "contextualSpacing"},
    {pfNoLineNumbers, "suppressLineNumbers"},
};

// The code is the index into the table. A negative code or one past the end gives nullptr, which
// callers take as "write nothing": in kVertAligns 2 gives "subscript" and 3 gives nullptr. The
// views must be made from string literals, because data() is handed on as a zero-terminated
// string.
template <size_t N> const char *NameOfCode(const std::string_view (&names)[N], int32_t code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? names[code].data() : nullptr;
}

// In these tables the place of a name is the model's code for it, so entries can't be reordered or
// removed without changing what is written.
constexpr std::string_view kVertAligns[] = {"baseline", "superscript", "subscript"};
constexpr std::string_view kParAligns[] = {"left", "center", "right", "both"};
constexpr std::string_view kTabTypes[] = {"left", "center", "right", "decimal", "bar"};
constexpr std::string_view kTabLeaders[] = {"none", "dot", "hyphen", "underscore"};
constexpr std::string_view kDropCaps[] = {"none", "drop", "margin"};
// The list tab stop: a valid value that readers of this program skip.
constexpr int32_t kListTabType = 6;
constexpr std::string_view kListTabName = "num";

// Unset differs from zero: a toggle holding 0 is set, and is written as an explicit "off".
bool IsSet(const TCharAttrs &attrs, int code)
{
    return attrs[code] != kUnsetCharAttr;
}

// Empty when there is no font manager or it has no entry for the font; WriteFont then leaves
// "rFonts" out and the font is inherited.
WideString FontFace(int32_t font)
{
    const TRegFont *entry = FontManagerExists() ? FontManager().Font(FaceOfFont(font)) : nullptr;
    return entry ? entry->name : WideString();
}

void WriteFont(TXML *rPr, int32_t font)
{
    const WideString face = FontFace(font);
    if (face.empty())
        return;
    TXML *node = TXML::AddWordElement(rPr, "rFonts");
    for (const char *name : {"ascii", "hAnsi", "eastAsia"})
        TXML::AddWordAttributeWide(node, name, face);
}

// "highlight" takes only the names of a fixed palette. A colour that equals a palette entry
// exactly is written by name; one that is merely near would change, so it goes out as a shading
// fill with its own value.
void WriteHighlight(TXML *rPr, int32_t color)
{
    const int32_t index = NearestHighlightColor(static_cast<uint32_t>(color));
    // Index 0 stands for the automatic colour here, not for a palette entry.
    const int32_t nearest =
        index == 0 ? kDocxAutoColor : static_cast<int32_t>(HighlightColor(index));
    const std::string_view name = DocxHighlightName(nearest);
    if (nearest == color && !name.empty()) {
        DocxAddVal(rPr, "highlight", name);
        return;
    }
    TXML *shd = TXML::AddWordElement(rPr, "shd");
    TXML::AddWordAttribute(shd, "fill", DocxColorText(color));
}

void WriteLanguage(TXML *rPr, int32_t language)
{
    if (language == kNoProofLanguage) {
        DocxAddValInt(rPr, "noProof", 1);
        return;
    }
    DocxAddVal(rPr, "lang", LanguageTagFromId(language));
}

// Kind and colour are two attributes but one "u" element, so either of them creates it, and a
// colour set alone still gets written.
void WriteUnderline(TXML *rPr, const TCharAttrs &attrs)
{
    if (!IsSet(attrs, caUnderline) && !IsSet(attrs, caUnderlineColor))
        return;
    TXML *u = TXML::AddWordElement(rPr, "u");
    if (IsSet(attrs, caUnderline))
        if (const std::string_view name = DocxUnderlineName(attrs[caUnderline]); !name.empty())
            TXML::AddWordVal(u, AnsiString(name));
    if (IsSet(attrs, caUnderlineColor))
        TXML::AddWordAttribute(u, "color", DocxColorText(attrs[caUnderlineColor]));
}

// Handles one attribute that the caller has found to be set. Codes without a case end at the
// default and are dropped silently, so a new attribute needs a case or a row in kRunToggles.
void WriteRunAttr(TDocxWriterState &state, TXML *rPr, int code, int32_t value)
{
    for (const TCodeName &toggle : kRunToggles)
        if (toggle.Code == code)
            return DocxAddToggle(rPr, toggle.Name, value);
    switch (code) {
    case caFont:
        return WriteFont(rPr, value);
    case caSize:
        return DocxAddValInt(rPr, "sz", value);
    case caCharStyle:
        // Only the note reference styles are character styles of the package; any other
        // value indexes the style sheet of the file the document was read from, and would
        // name a paragraph style here.
        if (value >= 0 && (value == state.FootnoteStyle || value == state.EndnoteStyle))
            DocxAddVal(rPr, "rStyle", state.StyleIds[static_cast<size_t>(value)]);
        return;
    case caColor:
        return DocxAddVal(rPr, "color", DocxColorText(value));
    case caHighlight:
        return WriteHighlight(rPr, value);
    case caVerticalPos:
        if (const char *name = NameOfCode(kVertAligns, value))
            DocxAddVal(rPr, "vertAlign", name);
        return;
    case caScale:
        return DocxAddValInt(rPr, "w", value);
    case caSpacing:
        return DocxAddValInt(rPr, "spacing", value);
    // "position" counts half points, so a raise of 3 is written as 6 and a lowering of -3 as -6.
    case caRaise:
        return DocxAddValInt(rPr, "position", value * 2);
    case caKerning:
        return DocxAddValInt(rPr, "kern", value);
    case caLanguage:
        return WriteLanguage(rPr, value);
    default:
        return;
    }
}

bool IsParSet(const TParAttrs &attrs, int field)
{
    return !IsParAttrUnset(attrs, field);
}

void WriteIndents(TXML *pPr, const TParAttrs &attrs)
{
    if (!IsParSet(attrs, pfFirstIndent) && !IsParSet(attrs, pfLeftIndent) &&
        !IsParSet(attrs, pfRightIndent))
        return;
    TXML *ind = TXML::AddWordElement(pPr, "ind");
    if (IsParSet(attrs, pfLeftIndent))
        TXML::AddWordAttributeInt(ind, "left", GetParAttr(attrs, pfLeftIndent));
    if (IsParSet(attrs, pfFirstIndent)) {
        // The format has no negative first-line indent: -360 becomes hanging="360". A set zero
        // still goes out, as firstLine="0".
        const int32_t first = GetParAttr(attrs, pfFirstIndent);
        if (first < 0)
            TXML::AddWordAttributeInt(ind, "hanging", -first);
        else
            TXML::AddWordAttributeInt(ind, "firstLine", first);
    }
    if (IsParSet(attrs, pfRightIndent))
        TXML::AddWordAttributeInt(ind, "right", GetParAttr(attrs, pfRightIndent));
}

// The flag is written for plain values too, as "0"; without it an automatic space inherited from a
// style would stay in force over the number.
void WriteSpace(TXML *spacing, const TParAttrs &attrs, int field, const char *name,
                const char *autoName)
{
    if (!IsParSet(attrs, field))
        return;
    const int32_t value = GetParAttr(attrs, field);
    const bool automatic = value == kAutoSpacing;
    TXML::AddWordAttributeInt(spacing, name, automatic ? kAutoSpacingTwips : value);
    TXML::AddWordAttribute(spacing, autoName, automatic ? "1" : "0");
}

void WriteSpacing(TXML *pPr, const TParAttrs &attrs)
{
    if (!IsParSet(attrs, pfSpaceBefore) && !IsParSet(attrs, pfSpaceAfter) &&
        !IsParSet(attrs, pfLineSpacing))
        return;
    TXML *spacing = TXML::AddWordElement(pPr, "spacing");
    WriteSpace(spacing, attrs, pfSpaceBefore, "before", "beforeAutospacing");
    WriteSpace(spacing, attrs, pfSpaceAfter, "after", "afterAutospacing");
    // A line multiple set without a line spacing writes nothing, since it only says how the
    // spacing is to be read.
    if (!IsParSet(attrs, pfLineSpacing))
        return;
    const int32_t line = GetParAttr(attrs, pfLineSpacing);
    const int32_t multiple = GetParAttr(attrs, pfLineMultiple);
    // With a multiple the line value is written unchanged under "auto", which counts in 240ths of
    // a line. Otherwise the sign carries the rule: -300 gives line="300" with "exact", 300 gives
    // "atLeast".
    const bool isMultiple = multiple != kUnsetParAttr && multiple != 0;
    TXML::AddWordAttributeInt(spacing, "line", isMultiple ? line : std::abs(line));
    TXML::AddWordAttribute(spacing, "lineRule",
                           isMultiple ? "auto"
                           : line < 0 ? "exact"
                                      : "atLeast");
}

void WriteNumbering(TDocxWriterState &state, TXML *pPr, const TParAttrs &attrs)
{
    // A refusal's level is no level: alone, with its list equal to the style's, it writes
    // nothing.
    const bool level = IsParSet(attrs, pfListLevel) && GetParAttr(attrs, pfListLevel) >= 0;
    if (!IsParSet(attrs, pfList) && !level)
        return;
    TXML *numPr = TXML::AddWordElement(pPr, "numPr");
    // "numId" 0 switches off the list that the style would give, so no level goes with it.
    if (RefusesStyleList(attrs)) {
        DocxAddValInt(numPr, "numId", 0);
        return;
    }
    if (level)
        DocxAddValInt(numPr, "ilvl", GetParAttr(attrs, pfListLevel));
    // A level alone leaves the list to the style, and only "ilvl" is written.
    if (!IsParSet(attrs, pfList))
        return;
    DocxAddValInt(numPr, "numId", UsedListNumber(state.Lists, GetParAttr(attrs, pfList)));
}

// A null leader writes no attribute; that is the case for cleared stops and for leader codes
// outside the table.
void AddTab(TXML *tabs, std::string_view type, int32_t position, const char *leader)
{
    TXML *tab = TXML::AddWordElement(tabs, "tab");
    TXML::AddWordAttribute(tab, "val", AnsiString(type));
    TXML::AddWordAttributeInt(tab, "pos", position);
    if (leader)
        TXML::AddWordAttribute(tab, "leader", leader);
}

// Numbers of zero or below share one empty table, so callers can loop without a check. It is
// static because a reference to it is returned.
const TTabTable &TabTableOf(int32_t number)
{
    static const TTabTable none;
    return number > 0 ? TabManager().Table(static_cast<int16_t>(number)) : none;
}

// Positions a style's own stops clear: those its bases define.
std::vector<int32_t> BaseChainStops(const TDocxWriterState &state, int32_t style)
{
    const TStyleList &styles = state.Context.Doc.Styles();
    std::vector<int32_t> chain;
    styles.GetBaseChain(style, chain);
    std::vector<int32_t> positions;
    // Several bases may define a stop at the same position; it is listed once, so that it is
    // cleared once.
    for (int32_t base : chain)
        for (TTabWord word : TabTableOf(GetParAttr(styles[base].ParAttrs, pfTabTable)))
            if (std::find(positions.begin(), positions.end(), TabWordPosition(word)) ==
                positions.end())
                positions.push_back(TabWordPosition(word));
    return positions;
}

const TTabTable &StyleTabs(const TDocxWriterState &state, int32_t style)
{
    return TabTableOf(GetParAttr(DocxStylePar(state, style), pfTabTable));
}

// In a style, the stops of its bases are cleared and all its own are written. In text, only the
// difference from the paragraph's style is written: with style stops at 720 and 1440 and own stops
// at 720 and 2160, the result is a "clear" at 1440 and a tab at 2160. A table number of 0 has no
// stops, so in text it clears all those of the style.
void WriteTabs(TDocxWriterState &state, TXML *pPr, const TParAttrs &attrs)
{
    const TTabTable &own = TabTableOf(GetParAttr(attrs, pfTabTable));
    const int32_t style = state.ParagraphStyle;
    const TTabTable &styleTabs = StyleTabs(state, style);
    std::vector<int32_t> clear;
    if (state.InStyles && style >= 0)
        clear = BaseChainStops(state, style);
    else if (!state.InStyles)
        for (TTabWord word : styleTabs)
            if (!TabListHasPosition(own, TabWordPosition(word)))
                clear.push_back(TabWordPosition(word));
    TXML *tabs = TXML::AddWordElement(pPr, "tabs");
    for (int32_t position : clear)
        AddTab(tabs, "clear", position, nullptr);
    for (TTabWord word : own) {
        // Whole tab words are compared, not positions: a stop at the style's position but with
        // another type or leader is written, and is not cleared first.
        if (!state.InStyles &&
            std::find(styleTabs.begin(), styleTabs.end(), word) != styleTabs.end())
            continue;
        const TTabStop stop = UnpackTabWord(word);
        const char *type = NameOfCode(kTabTypes, stop.Type);
        // Types outside kTabTypes are dropped, except the list tab, which gets its own name so
        // that it isn't lost.
        if (type == nullptr && stop.Type != kListTabType)
            continue;
        AddTab(tabs, type ? std::string_view(type) : kListTabName, stop.Position,
               NameOfCode(kTabLeaders, stop.Leader));
    }
    if (tabs->Children.empty()) // every stop the style's, or of a kind not written
        DocxRemoveLastChild(pPr);
}

// Set 0 means no borders at all. It is written as five explicit sides of type None, so that
// borders of the style don't show through; in any other set, sides of type None are left out.
void WriteBorders(TXML *pPr, int32_t number)
{
    TXML *pBdr = TXML::AddWordElement(pPr, "pBdr");
    const TBorderSet set = *GetBorderSet(number);
    constexpr std::pair<int, const char *> sides[] = {{bsLeft, "left"},
                                                      {bsRight, "right"},
                                                      {bsTop, "top"},
                                                      {bsBottom, "bottom"},
                                                      {bsBetween, "between"}};
    for (auto [side, name] : sides) {
        // A copy, because the type may be changed below and the set's own line must keep its
        // value.
        TBorderLine line = set.Lines[side];
        if (number == 0)
            line.Type = BorderTypeNumber(TBorderLineType::None);
        else if (TBorderLineType(line.Type) == TBorderLineType::None)
            continue;
        DocxWriteBorder(line, TXML::AddWordElement(pBdr, name), true);
    }
}

void WriteFrame(TXML *pPr, const TDocxDropFrame &frame)
{
    TXML *framePr = TXML::AddWordElement(pPr, "framePr");
    if (const char *name = NameOfCode(kDropCaps, frame.Position))
        TXML::AddWordAttribute(framePr, "dropCap", name);
    TXML::AddWordAttributeInt(framePr, "lines", frame.Lines);
    if (frame.Distance > 0)
        TXML::AddWordAttributeInt(framePr, "hSpace", frame.Distance);
    TXML::AddWordAttribute(framePr, "wrap", "auto");
    TXML::AddWordAttribute(framePr, "vAnchor", "text");
    // Position 1 puts the letter within the text and position 2 in the margin, so the latter is
    // anchored to the page. Other positions get no horizontal anchor.
    if (frame.Position == 1 || frame.Position == 2)
        TXML::AddWordAttribute(framePr, "hAnchor", frame.Position == 1 ? "text" : "page");
}

// The field must be set, which DocxWriteParProps checks first. Fields with no case here, including
// those already written by the grouped writers, do nothing.
void WriteParField(TDocxWriterState &state, TXML *pPr, const TParAttrs &attrs, int field)
{
    const int32_t value = GetParAttr(attrs, field);
    for (const TCodeName &toggle : kParToggles)
        if (toggle.Code == field)
            return DocxAddToggle(pPr, toggle.Name, value);
    switch (field) {
    case pfAlignment:
        if (const char *name = NameOfCode(kParAligns, value))
            DocxAddVal(pPr, "jc", name);
        return;
    case pfStyle:
        // Style 0 is left unnamed, since a paragraph without "pStyle" takes the default paragraph
        // style. A style's own properties don't carry a "pStyle", and an index without an id is
        // skipped.
        if (value > 0 && !state.InStyles && static_cast<size_t>(value) < state.StyleIds.size())
            DocxAddVal(pPr, "pStyle", state.StyleIds[static_cast<size_t>(value)]);
        return;
    case pfOutlineLevel:
        return DocxAddValInt(pPr, "outlineLvl", value);
    case pfTabTable:
        return WriteTabs(state, pPr, attrs);
    case pfCollapsed:
        // The element is in the "w15" namespace, hence the full name and the plain AddElement. It
        // is written only while the program is set to keep collapsed headings in files.
        if (value > 0 && CollapsedHeadingsKeptInFiles())
            TXML::AddElement(pPr, "w15:collapsed");
        return;
    case pfBorderSet:
        return WriteBorders(pPr, value);
    case pfShading:
        TXML::AddWordAttribute(TXML::AddWordElement(pPr, "shd"), "fill", DocxColorText(value));
        return;
    default:
        return;
    }
}

} // namespace

// The model holds red in the lowest byte and the file wants it first, so the outer bytes change
// places: 0x123456 becomes "563412". The top byte is masked away.
AnsiString DocxColorText(int32_t color)
{
    if (color == kDocxAutoColor)
        return "auto";
    const auto value = static_cast<uint32_t>(color);
    char text[16];
    std::snprintf(text, sizeof text, "%.6x",
                  (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF));
    return text;
}

// Any value but 0 counts as on. The explicit "0" is needed to switch off a property that a style
// has on.
void DocxAddToggle(TXML *parent, const AnsiString &name, int32_t value)
{
    TXML *node = TXML::AddWordElement(parent, name);
    if (value == 0)
        TXML::AddWordVal(node, "0");
}

void DocxAddValInt(TXML *parent, const AnsiString &name, int32_t value)
{
    TXML::AddWordVal(TXML::AddWordElement(parent, name), std::to_string(value));
}

void DocxAddVal(TXML *parent, const AnsiString &name, std::string_view value)
{
    TXML::AddWordVal(TXML::AddWordElement(parent, name), AnsiString(value));
}

// The parent must have a child. The node is released, so no pointer to it may be used afterwards.
void DocxRemoveLastChild(TXML *parent)
{
    TXML *last = parent->Children.back();
    parent->Children.pop_back();
    TXML::ReleaseNode(last);
}

void DocxWriteRunProps(TDocxWriterState &state, const TCharAttrs &attrs, TXML *parent)
{
    if (IsCharAttrsEmpty(attrs))
        return;
    TXML *rPr = TXML::AddWordElement(parent, "rPr");
    // The two underline attributes are skipped here because WriteUnderline joins them in one
    // element after the loop.
    for (int code = 0; code < kCharAttrCount; ++code)
        if (IsSet(attrs, code) && code != caUnderline && code != caUnderlineColor)
            WriteRunAttr(state, rPr, code, attrs[code]);
    WriteUnderline(rPr, attrs);
    if (rPr->Children.empty()) // only what the package does not keep, a character style
        DocxRemoveLastChild(parent);
}

// Grouped properties come first, then the remaining set fields in the order of their numbers, and
// the frame last. Unlike "rPr", a "pPr" that ends up without children is kept and returned.
TXML *DocxWriteParProps(TDocxWriterState &state, const TParAttrs &attrs, TXML *parent,
                        const TDocxDropFrame *frame)
{
    if (IsParAttrsEmpty(attrs) && frame == nullptr)
        return nullptr;
    TXML *pPr = TXML::AddWordElement(parent, "pPr");
    WriteIndents(pPr, attrs);
    WriteSpacing(pPr, attrs);
    WriteNumbering(state, pPr, attrs);
    for (int field = pfAlignment; field < kParAttrsFieldCount; ++field) {
        // These fields are written by the grouped calls above, except pfInTable, which isn't
        // written here.
        const bool covered = field == pfSpaceBefore || field == pfSpaceAfter || field == pfList ||
                             field == pfListLevel || field == pfInTable;
        if (!covered && IsParSet(attrs, field))
            WriteParField(state, pPr, attrs, field);
    }
    if (frame)
        WriteFrame(pPr, *frame);
    return pPr;
}

void DocxWriteBorder(const TBorderLine &line, TXML *element, bool paragraph)
{
    const std::string_view name = DocxBorderName(line.Type);
    // A line type without a name in the format still shows as a border, as a single line.
    TXML::AddWordVal(element, AnsiString(name.empty() ? "single" : name));
    // Twips become eighths of a point, multiplied before the division so that thin lines survive:
    // 10 twips give 10 * 8 / 20 = 4, half a point, where dividing first would give 0.
    TXML::AddWordAttributeInt(element, "sz", line.Width * kEighthsPerPoint / kTwipsPerPoint);
    if (paragraph)
        TXML::AddWordAttributeInt(element, "space", line.Spacing / kTwipsPerPoint);
    TXML::AddWordAttribute(element, "color", DocxColorText(line.Color));
}
