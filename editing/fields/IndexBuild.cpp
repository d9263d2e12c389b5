/*
 * Builds an index as a field of whole paragraphs and replaces the index already standing at the
 * insertion point. The entries with their pages are grouped into a plan, the plan becomes a list
 * of styled lines in a small markup, and the lines are inserted as one text and then formatted
 * paragraph by paragraph. The styles must be imported before tabs are set in them and before the
 * lines are inserted, because a style that is not found is skipped. The field goes round the
 * result last, once the final paragraph positions are known.
 */
#include "editing/fields/IndexBuild.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/FieldOperations.h"
#include "editing/paragraphs/BuiltInStyles.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"
#include "foundation/TTabManager.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kMaxIndexLevel = 9;
constexpr int32_t kRightTab = 2;
constexpr uint32_t kDarkRed = 0xC0; // red 192
constexpr int32_t kFrench = 12;
// The low ten bits of a language identifier name the language without its region: 0x040C and
// 0x0C0C, French of France and of Canada, both give 12.
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
const char16_t kNoEntries[] = u"No index entries found.";

// One paragraph of the index: a style and its text in markup, or a section break.
struct IndexLine
{
    TBuiltInStyleId Style = bsNormal;
    WideString Text;
    // A break takes up one paragraph, as a text line does, so the position arithmetic in
    // InsertLines counts both kinds alike. Its text is ignored.
    bool SectionBreak = false;
};

WideString Markup(char16_t code)
{
    return WideString{kIndexMarkup, code};
}

TBuiltInStyleId IndexStyle(size_t level)
{
    // Levels count from 1, and those deeper than 9 share the ninth style: level 12 gives bsIndex1
    // + 8. The index style identifiers have to be consecutive.
    return TBuiltInStyleId(bsIndex1 + std::min<int32_t>(int32_t(level), kMaxIndexLevel) - 1);
}

void IndentedEntries(const IndexPlan &plan, const TIndexOptions &options,
                     std::vector<IndexLine> &lines, size_t group,
                     const std::vector<WideString> &previous)
{
    const IndexGroup &g = plan.Groups[group];
    const std::vector<WideString> levels = IndexKeyLevels(g.Key);
    // Counts the leading levels already written for the previous key, but never the last one,
    // which must carry the locator. After "Tools:Hammer", the key "Tools:Saw" gives 1, so only
    // "Saw" is added, in the second style. After an unrelated key, "Tools" gets its own line
    // without a locator first.
    size_t shared = 0;
    while (shared + 1 < levels.size() && shared < previous.size() &&
           levels[shared] == previous[shared])
        ++shared;
    for (size_t l = shared; l + 1 < levels.size(); ++l)
        lines.push_back({IndexStyle(l + 1), levels[l]});
    const WideString separator = options.TabSeparator ? Markup(imTab) : WideString(u", ");
    lines.push_back({IndexStyle(levels.size()), levels.back() + separator + g.Locator});
}

// Run-in: the keys sharing a first level stand in one paragraph.
size_t RunInParagraph(const IndexPlan &plan, int32_t language, std::vector<IndexLine> &lines,
                      size_t first)
{
    const bool french = (language & kPrimaryLanguageMask) == kFrench;
    const WideString &key = plan.Groups[first].Key;
    // A French one-level key gets " :", which no other key starts with.
    const WideString padded = french ? key + u" :" : key + u":";
    // The prefix is the first level with its colon: "Tools:Saw" and plain "Tools" both give
    // "Tools:". The appended colon guarantees that one is found.
    const WideString prefix = padded.substr(0, padded.find(u':') + 1);
    IndexLine line{bsIndex1, {}};
    size_t at = first;
    for (; at < plan.Groups.size(); ++at) {
        const IndexGroup &g = plan.Groups[at];
        // The first key is taken without a test, so the returned index is always greater than the
        // one passed in and the caller's loop moves on.
        if (at > first && (g.Key + u":").compare(0, prefix.size(), prefix) != 0)
            break;
        const std::vector<WideString> levels = IndexKeyLevels(g.Key);
        for (size_t l = 0; l < levels.size(); ++l) {
            if (l == 0 && at > first)
                continue;
            // Only the paragraph's first key writes the first level and the colon after it.
            // "Tools:Hammer" on 3 and "Tools:Saw" on 5 give "Tools: Hammer, 3; Saw, 5".
            if (l == 1 && at == first)
                line.Text += french ? u" : " : u": ";
            else if (l > 0)
                line.Text += u"; ";
            line.Text += levels[l];
        }
        line.Text += u", " + g.Locator;
    }
    lines.push_back(std::move(line));
    return at;
}

std::vector<IndexLine> IndexLines(const IndexPlan &plan, const TIndexOptions &options)
{
    std::vector<IndexLine> lines;
    char16_t letter = 0;
    std::vector<WideString> previous;
    // The loop header has no step because a run-in paragraph can use up several groups, while the
    // indented layout uses one at a time.
    for (size_t i = 0; i < plan.Groups.size();) {
        if (options.HeadingLetters) {
            const char16_t own = IndexHeadingLetter(plan.Groups[i].Key);
            if (own != letter)
                lines.push_back({bsIndexHeading, WideString(1, own)});
            letter = own;
        }
        if (options.RunIn) {
            const size_t next = RunInParagraph(plan, options.Language, lines, i);
            // A heading letter changes only at a paragraph's first key.
            i = next;
            continue;
        }
        IndentedEntries(plan, options, lines, i, previous);
        previous = IndexKeyLevels(plan.Groups[i].Key);
        ++i;
    }
    return lines;
}

// One run of text with the attributes the markup switched on.
struct Run
{
    int32_t Start = 0;
    int32_t End = 0;
    bool Bold = false;
    bool Italic = false;
    bool Red = false;
};

// The text without markup, and the runs that carry an attribute.
WideString ReadMarkup(const WideString &markup, std::vector<Run> &runs)
{
    WideString text;
    Run current;
    // Ends the run at the text collected so far and starts the next one there. Empty runs and runs
    // without an attribute are dropped, so codes standing side by side leave nothing behind.
    auto close = [&] {
        current.End = int32_t(text.size());
        if (current.End > current.Start && (current.Bold || current.Italic || current.Red))
            runs.push_back(current);
        current.Start = current.End;
    };
    for (size_t i = 0; i < markup.size(); ++i) {
        // A markup character at the very end has no code after it and is kept as text.
        if (markup[i] != kIndexMarkup || i + 1 >= markup.size()) {
            text += markup[i];
            continue;
        }
        // The run is closed before the code changes an attribute, so the text so far keeps the old
        // ones. For the message about missing entries, this yields a single run from 0 to 23, both
        // bold and red.
        close();
        switch (markup[++i]) {
        case imBoldOn:
            current.Bold = true;
            break;
        case imBoldOff:
            current.Bold = false;
            break;
        case imItalicOn:
            current.Italic = true;
            break;
        case imItalicOff:
            current.Italic = false;
            break;
        case imRedOn:
            current.Red = true;
            break;
        case imTab:
            text += u'\t';
            break;
        default:
            current.Red = false;
            break;
        }
    }
    close();
    return text;
}

// A cell's padding on one side: its own, else the row's default, else none.
int32_t CellPadding(const TTableRow &row, int32_t cell, TCellSide side)
{
    const int32_t own = cell < row.CellCount ? row.Cells[cell].Margins[side] : kUnsetTableValue;
    if (own != kUnsetTableValue)
        return own;
    return row.CellMargins[side] != kUnsetTableValue ? row.CellMargins[side] : 0;
}

// The width of the text the index stands in: its cell's less the padding, else the
// section's text width (a column's, with several).
int32_t IndexTextWidth(TDoc &doc, int32_t par, int32_t columns)
{
    // In a cell, the width is the distance between the cell's edges less both paddings, and not
    // below 0. A row-end paragraph is measured like text outside a table.
    if (IsParInTable(doc, par) && !IsRowEndPar(doc, par)) {
        const TTableRow *row = GetTableRow(doc, par);
        const TPoint edges = GetCellBounds(doc, par);
        const int32_t cell = GetCellIndex(doc, par);
        if (row)
            return std::max(0, edges.y - edges.x - CellPadding(*row, cell, csLeft) -
                                   CellPadding(*row, cell, csRight));
    }
    const TPageSetup &setup = doc.PageSetupSectionOf(par)->PageSetup;
    const int32_t width = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    const TSection *section = doc.SectionOfPar(par);
    // The index's section does not exist yet when the tabs are set, so the column width is worked
    // out from the planned count. A text width of 9000 with 2 columns and a gap of 600 gives 4200.
    if (columns > 1 && section) // the index's own section: equal columns
        return (width - (columns - 1) * section->Format.ColumnGap) / columns;
    if (section && section->Format.ColumnCount > 1)
        return section->Format.Columns[0].Width;
    return width;
}

// The tab separator of the indented layout: a right tab at the width of the text the index
// stands in, in the Index styles.
void SetIndexTabs(TDoc &doc, int32_t par, int32_t levels, uint8_t leader, int32_t columns)
{
    const int32_t width = IndexTextWidth(doc, par, columns);
    TTabTable tabs;
    AddTabWord(tabs, MakeTabWord(width, kRightTab, leader));
    const int32_t table = TabManager().AddTable(tabs);
    // The tab is put into the styles rather than into the paragraphs, so InsertLines can reset
    // paragraphs to their style without losing it.
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    for (int32_t level = 1; level <= levels; ++level) {
        const int32_t index = info->Styles.FindBuiltIn(IndexStyle(size_t(level)));
        if (index < 0)
            continue;
        SetParAttr(info->Styles[index].ParAttrs, pfTabTable, table);
    }
    ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
}

void FormatRuns(TDoc &doc, int32_t par, const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Only attributes switched on by the run are set; the cleared ones leave the style's
        // values in force.
        TCharAttrs attrs;
        ClearCharAttrs(attrs);
        if (run.Bold)
            attrs[caBold] = 1;
        if (run.Italic)
            attrs[caItalic] = 1;
        if (run.Red)
            attrs[caColor] = int32_t(kDarkRed);
        const TTextRange range{{par, run.Start}, {par, run.End}};
        FormatFont(doc, nullptr, &range, attrs, 0);
    }
}

// Inserts the lines at P (whole paragraphs), styles and formats them; returns the position
// after the last one.
TTextPos InsertLines(TDoc &doc, const TTextPos &at, const std::vector<IndexLine> &lines)
{
    TMemory text;
    std::vector<std::vector<Run>> runs(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].SectionBreak) {
            AppendSectionBreak(text, sbContinuous);
            continue;
        }
        const WideString plain = ReadMarkup(lines[i].Text, runs[i]) + u"\r";
        // The closing mark makes each line exactly one paragraph. It is added after the markup is
        // read, so run offsets do not include it, and the length is given in bytes.
        text.Append(plain.data(), int32_t(plain.size() * sizeof(char16_t)));
    }
    doc.Caret = at;
    UpdateTypingFormatAtCaret(doc);
    InsertFormattedFragment(doc, text, at, 0);
    const int32_t count = int32_t(lines.size());
    // Four lines inserted at paragraph 10 fill 10 to 13, and the function returns the start of 14.
    const int32_t last = at.Par + count - 1;
    const TTextRange whole{at, {last, doc.ParagraphAt(last)->Length() - 1}};
    for (int32_t i = 0; i < count; ++i) {
        const TTextRange par{{at.Par + i, 0}, {at.Par + i, 0}};
        const int32_t style = doc.Styles().FindBuiltIn(lines[size_t(i)].Style);
        if (style >= 0)
            ApplyStyle(doc, nullptr, &par, style, 0, nullptr, nullptr);
    }
    // The resets must come after the styles are applied and before FormatRuns, whose bold, italic
    // and red they would otherwise take away again.
    ResetToStyleFormat(doc, nullptr, &whole, 0);
    ResetToStyleFormat(doc, nullptr, &whole, 1);
    for (int32_t i = 0; i < count; ++i) {
        // Text before P stays in front of the first line.
        const int32_t shift = i == 0 ? at.Offset : 0;
        std::vector<Run> moved = runs[size_t(i)];
        for (Run &run : moved) {
            run.Start += shift;
            run.End += shift;
        }
        FormatRuns(doc, at.Par + i, moved);
    }
    return {at.Par + count, 0};
}

void GiveColumns(TDoc &doc, int32_t first, int32_t last, int32_t columns)
{
    // Starting from the section's present format keeps its other settings; only the break kind and
    // the columns change.
    TSectionFormat format = doc.SectionOfPar(first)->Format;
    format.BreakFlag = sbContinuous;
    format.ColumnCount = columns;
    format.EqualWidths = 1;
    FormatSections(doc, {{first, 0}, {last, 0}}, format);
}

int32_t LanguageAt(TDoc &doc, const TTextPos &at)
{
    TCharAttrs attrs;
    GetCharFormatAt(doc, at, attrs);
    return attrs[caLanguage];
}

} // namespace

void BuildIndex(TDoc &doc, const WideString &code, const std::vector<TIndexEntryPage> &entries)
{
    const TCompoundFragment &selection = doc.Selection();
    TTextPos at = IsFragmentEmpty(&selection) ? doc.Caret : selection.GetRange(0)->Start;
    // Keeps the position at or before the paragraph mark: length 6 allows offsets 0 to 5, and a
    // length of 0 or 1 allows only 0.
    at.Offset = std::clamp(at.Offset, 0, std::max(doc.ParagraphAt(at.Par)->Length() - 1, 0));
    UpdateFieldPositions(doc);
    TTextRange old;
    const ObjectHandle existing = FindField(doc, at, &old, fkCode, ftIndex, nullptr);
    // An existing index is rebuilt from its own start, wherever inside it the caret stood.
    if (existing)
        at = old.Start;
    const bool inTable = doc.ParagraphAt(at.Par)->Attrs().InTable;
    TIndexOptions options;
    ParseIndexCode(code, options, 0);
    // A code without a language takes that of the text at the insertion point, read before the old
    // index is deleted. The run-in layout uses it to choose its punctuation.
    if (options.Language == 0)
        options.Language = LanguageAt(doc, at);
    const IndexPlan plan = PlanIndex(doc, options, entries);
    if (existing) {
        DeleteText(doc, nullptr, old.Start, old.End, 0);
        TTextRange still;
        // If the field still has a range after its text is deleted, it is removed explicitly, so
        // the new field does not end up beside the old one.
        if (GetFieldRange(doc, existing, still))
            RemoveField(doc, existing);
    }
    const bool any = !plan.Groups.empty();
    // Depth 2 gives 3 levels, and a depth of 8 or more gives 9, the number of index styles.
    const int32_t levels = std::min(8, plan.Depth) + 1;
    if (any) {
        std::vector<TBuiltInStyleId> styles;
        for (int32_t level = 1; level <= levels; ++level)
            styles.push_back(IndexStyle(size_t(level)));
        if (options.HeadingLetters)
            styles.push_back(bsIndexHeading);
        ImportBuiltInStylesFromFormatTemplate(doc, styles);
    }
    // Columns need a section of their own, so a break goes before and after the lines. An index
    // without entries or inside a table gets neither.
    const bool columns = any && options.Columns > 0 && !inTable;
    std::vector<IndexLine> lines;
    if (columns)
        lines.push_back({bsNormal, {}, true});
    if (any)
        for (IndexLine &line : IndexLines(plan, options))
            lines.push_back(std::move(line));
    else
        lines.push_back({bsNormal, Markup(imBoldOn) + Markup(imRedOn) + kNoEntries +
                                       Markup(imRedOff) + Markup(imBoldOff)});
    if (columns)
        lines.push_back({bsNormal, {}, true});
    if (any && !options.RunIn && options.TabSeparator)
        SetIndexTabs(doc, at.Par, levels, options.DigitValue, columns ? options.Columns : 0);
    const TTextPos end = InsertLines(doc, at, lines);
    // The first line is the opening break, so the index's section begins one paragraph later. With
    // at.Par 10 and five lines, end.Par is 15 and paragraphs 11 to 14 get the columns.
    if (columns)
        GiveColumns(doc, at.Par + 1, end.Par - 1, options.Columns);
    auto field = std::make_unique<TField>(fkCode, ftIndex);
    field->CodeText = code;
    // The end code follows the last paragraph's mark, so the field holds whole paragraphs.
    const TTextPos after{end.Par - 1, doc.ParagraphAt(end.Par - 1)->Length()};
    PutFieldAround(doc, doc.AddField(std::move(field)), {at, after}, true);
    ResetFragment(doc.Selection());
    doc.Caret = end;
    SaveSelectionForUpdate(doc);
}

std::vector<TIndexEntryPage> IndexEntryPages(TDoc &doc)
{
    doc.SetStateFlag(sfIndexEntriesValid, false);
    BuildIndexEntryList(doc);
    std::vector<TIndexEntryPage> pages;
    for (ObjectHandle entry : doc.FieldRegistry().IndexEntries()) {
        TTextRange range;
        // An entry whose range cannot be found is still listed, with page index 0, because the -1
        // is raised to 0.
        const int32_t page = GetFieldRange(doc, entry, range) ? PageIndexAt(doc, range.Start) : -1;
        pages.push_back({entry, std::max(page, 0)});
    }
    return pages;
}

void RegisterIndexOperations()
{
    RegisterOperation<TBuildIndexRequest>([](TOperationCall &call, TBuildIndexRequest &request) {
        // The pages are collected before BuildIndex runs, so they describe the document as it was
        // before the old index was taken out.
        BuildIndex(call.Doc, request.Code, IndexEntryPages(call.Doc));
    });
}
