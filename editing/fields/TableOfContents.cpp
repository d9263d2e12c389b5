/*
 * Builds, rebuilds and removes the table of contents. BuildTableOfContents first reads the
 * settings of a table already at the caret and deletes it, then finds the headings, inserts one
 * linked paragraph per heading and wraps the result in a TOC field and a bookmark. Headings are
 * held as paragraph indices, and each inserted paragraph moves those behind it, so the order of
 * the steps and the shift computed for each entry have to agree. Several helpers set the
 * document's selection because the operations they call work on it.
 */
#include "editing/fields/TableOfContents.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyleManager.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/paragraphs/BuiltInStyles.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextInsertion.h"
#include "embedded/UITextIds.h"
#include "foundation/TTabManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMaxLevels = 9;
constexpr int32_t kRightTab = 2;
constexpr uint32_t kMessageColor = 0xC0; // red 192
constexpr char16_t kUnknownPage = u'?';

const char16_t *const kNoHeadings = u"No heading paragraphs can be found in this document.";
const char16_t *const kNoHeadingsInBookmark =
    u"No heading paragraphs can be found in the document fragment marked with bookmark "
    u"\"%s\".";
const char16_t *const kMissingBookmark =
    u"The \"%s\" bookmark could not be found in this document.";
const char16_t *const kCreateHeadings = u" Please create headings by applying outline styles (%s).";
const char16_t *const kCommonHeadings = u"commonly \"Heading 1\", \"Heading 2\", etc";

// Replaces only the first "%s"; a pattern without one comes back unchanged.
WideString Substitute(const char16_t *pattern, const WideString &argument)
{
    WideString text = pattern;
    const size_t at = text.find(u"%s");
    if (at != WideString::npos)
        text.replace(at, 2, argument);
    return text;
}

// Par is the paragraph's index at the time of collection, before the table is inserted. Level
// counts from 1.
struct Heading
{
    int32_t Par = 0;
    int32_t Level = 0;
};

// The levels the options give the document's styles; empty styles text or no match
// gives the outline levels of the styles below the highest level.
struct StyleLevels
{
    // One level per style index, counted from 1; 0 means that paragraphs of the style are no
    // headings.
    std::vector<int32_t> Levels;
    // True when the levels come from the options' style list; outline levels of single paragraphs
    // are then ignored.
    bool Matched = false;
    int32_t Highest = 3;
};

StyleLevels LevelsOfStyles(TDoc &doc, const TTOC_Options &options)
{
    StyleLevels result;
    const TStyleList &styles = doc.Styles();
    result.Matched =
        !options.StyleList.empty() && styles.ParseTocStyleLevels(options.StyleList, result.Levels);
    if (result.Matched) {
        result.Highest = *std::max_element(result.Levels.begin(), result.Levels.end());
        return result;
    }
    result.Levels.assign(size_t(styles.Count()), 0);
    // A style list that matched nothing falls back to three levels; without a list the options
    // decide, with at least one level.
    result.Highest = !options.StyleList.empty() ? 3 : std::max<int32_t>(options.HighestLevel, 1);
    for (int32_t i = 0; i < styles.Count(); ++i) {
        const TStyle &style = styles[i];
        const int32_t level = style.ParAttrs.OutlineLevel;
        // The styles of the table itself are left out, so its title and entries do not turn into
        // headings through their style.
        const bool toc = (style.BuiltInId >= bsToc1 && style.BuiltInId < bsToc1 + kMaxLevels) ||
                         style.BuiltInId == bsTocTitle;
        // Outline levels count from 0 and table levels from 1: with Highest 3, outline levels 0 to
        // 2 become 1 to 3.
        if (!toc && level != kUnsetParAttr && level >= 0 && level < result.Highest)
            result.Levels[size_t(i)] = level + 1;
    }
    return result;
}

// Looks at the paragraphs first to last, both included; a last below first gives no headings.
std::vector<Heading> FindHeadings(TDoc &doc, const TTOC_Options &options, const StyleLevels &styles,
                                  int32_t first, int32_t last)
{
    std::vector<Heading> headings;
    for (int32_t i = first; i <= last; ++i) {
        TPar &par = *doc.ParagraphAt(i);
        const int32_t style = par.Attrs().Style;
        int32_t level =
            style >= 0 && size_t(style) < styles.Levels.size() ? styles.Levels[size_t(style)] : 0;
        const int32_t own = par.Attrs().OutlineLevel;
        // A paragraph's own outline level counts only when its style gives none, no style list
        // matched and the options allow it.
        if (level == 0 && !styles.Matched && options.UseOutlineLevels && own >= 0 &&
            own < styles.Highest)
            level = own + 1;
        // A length of 1 is the paragraph mark alone. Such a paragraph is listed only if it is a
        // numbered item, whose label then serves as the text.
        if (level == 0 || (par.Length() <= 1 && !par.IsNumberedListItem()))
            continue;
        headings.push_back({i, level});
    }
    return headings;
}

// The bookmark a heading carries first in its text, or a new one over its text.
WideString HeadingBookmark(TDoc &doc, int32_t par)
{
    const TPar &p = *doc.ParagraphAt(par);
    const TTextRange whole{{par, 0}, {par, p.Length()}};
    std::vector<ObjectHandle> bookmarks;
    CollectFieldsOfRanges(doc, nullptr, whole, fkBookmark, 255, bookmarks);
    TTextRange found;
    ObjectHandle first = kNoHandle;
    for (ObjectHandle b : bookmarks) {
        TTextRange range;
        // A bookmark that merely runs through the paragraph but starts in an earlier one does not
        // mark this heading. Of those starting here the leftmost wins, whatever order they are
        // collected in.
        if (GetFieldRange(doc, b, range) && range.Start.Par == par &&
            (!first || range.Start.Offset < found.Start.Offset)) {
            first = b;
            found = range;
        }
    }
    if (first)
        return doc.Field(first)->CodeText;
    int32_t start = 0;
    // The new bookmark starts behind any leading characters from 2 to 8 and ends before the
    // paragraph mark.
    while (start < p.Length() - 1 && p.CharAt(start) >= u'\x02' && p.CharAt(start) <= u'\x08')
        ++start;
    const TTextRange range{{par, start}, {par, std::max(start, p.Length() - 1)}};
    const WideString name = SuggestBookmarkName(doc, range);
    // InsertBookmark takes its range from the selection, so the selection is overwritten here;
    // MakeEntry resets it once the entry is done.
    doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    InsertBookmark(doc, name);
    return name;
}

// The entry's text: the list label, the heading's text with its breaks and tabs as
// blanks (none at the start) and no note numbers, then the page-number placeholder.
WideString EntryText(TPar &heading, const TTOC_Options &options)
{
    WideString text;
    if (heading.IsNumberedListItem())
        text = heading.GetListLabelText();
    for (int32_t i = 0; i + 1 < heading.Length(); ++i) {
        const char16_t ch = heading.CharAt(i);
        if (ch >= u'\x06' && ch <= u'\t') {
            if (!text.empty())
                text += u' ';
        } else if (ch >= u' ' || ch == u'\x0B') {
            text += ch;
        }
    }
    if (options.PageNumbers) {
        text += options.DigitSwitchSet ? u'\t' : u' ';
        // The placeholder has to stay the last character, because MakeEntry puts the page field
        // around exactly that one.
        text += kUnknownPage;
    }
    return text;
}

int32_t StyleIndex(TDoc &doc, TBuiltInStyleId id)
{
    // A built-in style the document lacks gives style 0 instead of a negative index.
    return std::max(doc.Styles().FindBuiltIn(id), 0);
}

void SetParagraphStyle(TDoc &doc, int32_t par, int32_t style)
{
    const TTextRange range{{par, 0}, {par, 0}};
    ApplyStyle(doc, nullptr, &range, style, 0, nullptr, nullptr);
}

// heading.Par must be the heading's present index and entry the place of the new paragraph. Turns
// the new paragraph into a link to the heading, with a page field at its end if page numbers are
// on.
void MakeEntry(TDoc &doc, const Heading &heading, int32_t entry, const TTOC_Options &options)
{
    // The bookmark and the text are taken before the insertion, which would move a heading further
    // down by one paragraph and make heading.Par point to the wrong one.
    const WideString bookmark = HeadingBookmark(doc, heading.Par);
    const WideString text = EntryText(*doc.ParagraphAt(heading.Par), options);
    InsertPlainText(doc, text + u"\r", {entry, 0}, 0);
    const int32_t end = int32_t(text.size());
    if (options.PageNumbers) {
        auto field = std::make_unique<TField>(fkCode, ftPageRef);
        field->CodeText = u"PAGEREF " + bookmark;
        // For "Intro", a tab and the placeholder, end is 7 and the field covers the character from
        // 6 to 7.
        PutFieldAround(doc, doc.AddField(std::move(field)), {{entry, end - 1}, {entry, end}});
    }
    // The link is made from the selection, which spans the whole entry without its paragraph mark.
    doc.Selection().SetRange(entry, 0, entry, end);
    SetPos(entry, end, doc.Caret);
    InsertHyperlink(doc, BuildHyperlinkCode(u"", bookmark, nullptr), u"");
    ResetFragment(doc.Selection());
    SetParagraphStyle(doc, entry, StyleIndex(doc, TBuiltInStyleId(bsToc1 + heading.Level - 1)));
}

// Explains why the table is empty. A missing bookmark gets its own message; otherwise the advice
// names the styles that were searched, or the usual heading styles when no style list matched.
WideString MissingHeadingsText(TDoc &doc, const TTOC_Options &options, const StyleLevels &styles,
                               bool bookmarkMissing)
{
    if (bookmarkMissing)
        return Substitute(kMissingBookmark, options.Bookmark);
    WideString text = options.Bookmark.empty()
                          ? WideString(kNoHeadings)
                          : Substitute(kNoHeadingsInBookmark, options.Bookmark);
    WideString names;
    if (styles.Matched) {
        for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
            if (styles.Levels[size_t(i)] == 0)
                continue;
            names += names.empty() ? u"" : u", ";
            names += doc.Styles()[i].DisplayName;
        }
    }
    return text + Substitute(kCreateHeadings, styles.Matched ? names : WideString(kCommonHeadings));
}

void InsertMessage(TDoc &doc, int32_t par, const WideString &message)
{
    InsertPlainText(doc, message, {par, 0}, 0);
    TCharAttrs red;
    ClearCharAttrs(red);
    red[caBold] = 1;
    red[caColor] = int32_t(kMessageColor);
    const TTextRange range{{par, 0}, {par, int32_t(message.size())}};
    FormatFont(doc, nullptr, &range, red, 0);
}

// Right-aligned page numbers: one right tab at the text width of the section.
void SetPageNumberTabs(TDoc &doc, const TTextRange &table, int32_t leader)
{
    const TPageSetup &setup = doc.PageSetupSectionOf(table.Start.Par)->PageSetup;
    // A page width of 12240 with margins of 1440 on both sides puts the tab at 9360. In a section
    // with several columns the first column's width is used instead, so that the numbers stay
    // within the column.
    int32_t width = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    const TSection *section = doc.SectionOfPar(table.Start.Par);
    if (section && section->Format.ColumnCount > 1)
        width = section->Format.Columns[0].Width;
    TTabTable tabs;
    AddTabWord(tabs, MakeTabWord(width, kRightTab, leader));
    TParAttrs attrs;
    ClearParAttrs(attrs);
    SetParAttr(attrs, pfTabTable, TabManager().AddTable(tabs));
    FormatParagraphs(doc, nullptr, &table, attrs);
}

// "_Table_Of_Contents", then with "_2", "_3", ... while the name is taken.
WideString TableBookmarkName(TDoc &doc)
{
    WideString base = u"_";
    // The bookmarks are named after the table of contents operation.
    for (const char *c = GetUIText(kTextTableOfContents1065); *c; ++c)
        base += std::isalnum(static_cast<unsigned char>(*c)) ? char16_t(*c) : u'_';
    WideString name = base;
    for (int32_t n = 2; BookmarkExists(doc, name); ++n)
        name = base + u"_" + platform::Utf8ToWide(std::to_string(n));
    return name;
}

// True for the entry styles only; the title's style does not count.
bool IsTocLevelStyle(const TDoc &doc, const TPar &par)
{
    const int32_t style = par.Attrs().Style;
    if (style < 0 || style >= doc.Styles().Count())
        return false;
    const TBuiltInStyleId id = doc.Styles()[style].BuiltInId;
    return id >= bsToc1 && id < bsToc1 + kMaxLevels;
}

} // namespace

// Recovers the layout of an existing table from its paragraphs, so that a rebuild keeps it. If no
// paragraph has an entry style, the options stay as they were; otherwise the page-number and tab
// settings are cleared and set again only on evidence in the text.
void ReadTocLayout(TDoc &doc, const TTextRange &range, TTOC_Options &options)
{
    int32_t first = -1;
    for (int32_t i = range.Start.Par; i <= range.End.Par && first < 0; ++i)
        if (IsTocLevelStyle(doc, *doc.ParagraphAt(i)))
            first = i;
    if (first < 0)
        return;
    options.PageNumbers = 0;
    options.DigitSwitchSet = 0;
    TPar &par = *doc.ParagraphAt(first);
    const TTabTable &tabs = TabManager().Table(par.Attrs().TabTable);
    bool hasTab = false;
    for (int32_t i = 0; i + 1 < par.Length() && !hasTab; ++i)
        hasTab = par.CharAt(i) == u'\t';
    // Goes backwards to find the last right tab, whose leader is taken over. A right tab counts
    // only if the entry really contains a tab character.
    for (auto tab = tabs.rbegin(); tab != tabs.rend() && hasTab; ++tab) {
        const TTabStop stop = UnpackTabWord(*tab);
        if (stop.Type != kRightTab)
            continue;
        options.DigitSwitchSet = 1;
        options.DigitSwitchValue = uint8_t(stop.Leader);
        break;
    }
    UpdateFieldPositions(doc);
    std::vector<ObjectHandle> inside;
    CollectFieldsOfRanges(doc, nullptr, range, fkCode, ftPageRef, inside);
    for (ObjectHandle field : inside) {
        TTextRange found;
        // Only page fields that begin within the table count, not one that starts before it and
        // reaches in.
        if (GetFieldRange(doc, field, found) && ComparePos(found.Start, range.Start) >= 0 &&
            ComparePos(found.Start, range.End) < 0)
            options.PageNumbers = 1;
    }
}

// Requests the title style and the entry styles up to highest, at most nine: a highest of 3 asks
// for the title and levels 1 to 3.
void EnsureTocStyles(TDoc &doc, int32_t highest, const WideString &templateName, bool rebuild)
{
    std::vector<TBuiltInStyleId> wanted{bsTocTitle};
    for (int32_t k = 1; k <= std::min(highest, kMaxLevels); ++k)
        wanted.push_back(TBuiltInStyleId(bsToc1 + k - 1));
    TemplateStyleSource &source = GetTemplateStyleSource();
    // The named template is opened only for a first build. Both template objects have to outlive
    // the import below, which gets pointers to their styles.
    const std::unique_ptr<TemplateStyles> named =
        rebuild || templateName.empty() ? nullptr : source.OpenTemplate(templateName);
    const std::unique_ptr<TemplateStyles> format = source.OpenFormatTemplate(doc);
    ImportBuiltInStyles(doc, wanted,
                        {{named ? &named->Styles() : nullptr, true},
                         {format ? &format->Styles() : nullptr, false}});
}

void BuildTableOfContents(TDoc &doc, const TTOC_Options &given)
{
    TTOC_Options options = given;
    const TCompoundFragment &selection = doc.Selection();
    TTextPos at = IsFragmentEmpty(&selection) ? doc.Caret : selection.Active()->End;
    TTextRange old;
    // Looking one character back lets a caret just behind a table still find it, so the table is
    // rebuilt and not followed by a second one.
    const TTextPos probe{at.Par, std::max(at.Offset - 1, 0)};
    const ObjectHandle existing = FindField(doc, probe, &old, fkCode, ftToc, nullptr);
    WideString oldCode;
    if (existing) {
        // The code and the layout must be read before the deletion below takes away the paragraphs
        // they come from. The parsed code is applied on top of the given options.
        oldCode = doc.Field(existing)->CodeText;
        ParseTocCode(oldCode, options);
        ReadTocLayout(doc, old, options);
        // Whole paragraphs, the last one's mark included when a paragraph follows.
        const int32_t last = old.End.Par;
        const TTextPos end = last + 1 < doc.MainCount()
                                 ? TTextPos{last + 1, 0}
                                 : TTextPos{last, doc.ParagraphAt(last)->Length() - 1};
        DeleteText(doc, nullptr, {old.Start.Par, 0}, end, 0);
        at = {old.Start.Par, 0};
        TTextRange still;
        // The deletion may leave the emptied field in place; if so it is removed, as a new field
        // is put around the new table.
        if (GetFieldRange(doc, existing, still))
            RemoveField(doc, existing);
    }
    at.Offset = 0;
    ResetFragment(doc.Selection());
    const StyleLevels styles = LevelsOfStyles(doc, options);
    int32_t first = 0;
    int32_t last = doc.MainCount() - 1;
    bool bookmarkMissing = false;
    if (!options.Bookmark.empty()) {
        TTextRange marked;
        const ObjectHandle bookmark = FindBookmark(doc, options.Bookmark);
        bookmarkMissing = !bookmark || !GetFieldRange(doc, bookmark, marked);
        first = bookmarkMissing ? 0 : marked.Start.Par;
        // An empty range of paragraphs makes FindHeadings return nothing, so a missing bookmark
        // leads to the message instead of a table of the whole document.
        last = bookmarkMissing ? -1 : marked.End.Par;
    }
    // Runs after the old table is gone and before anything new is inserted, so old entries are not
    // collected and the indices refer to the text without a table.
    const std::vector<Heading> headings = FindHeadings(doc, options, styles, first, last);
    EnsureTocStyles(doc, styles.Highest, options.TemplateName, existing != kNoHandle);
    // Opens an empty paragraph at the insertion point, and the text that stood there moves down by
    // one. This is the 1 in the shift below.
    BreakParagraphAt(doc, at);
    SetParagraphStyle(doc, at.Par, StyleIndex(doc, bsNormal));
    // The title, when the options give one, is the table's first paragraph.
    const int32_t titled = options.SeparatorSet && !options.Separator.empty() ? 1 : 0;
    if (titled) {
        InsertPlainText(doc, options.Separator + u"\r", at, 0);
        SetParagraphStyle(doc, at.Par, StyleIndex(doc, bsTocTitle));
    }
    int32_t entries = 0;
    for (const Heading &heading : headings) {
        // The table's paragraphs stand before the headings after it.
        const int32_t shift = heading.Par >= at.Par ? titled + entries + 1 : 0;
        MakeEntry(doc, {heading.Par + shift, heading.Level}, at.Par + titled + entries, options);
        ++entries;
    }
    if (entries == 0)
        InsertMessage(doc, at.Par + titled,
                      MissingHeadingsText(doc, options, styles, bookmarkMissing));
    // The message takes one paragraph just as an entry does, hence the minimum of 1. Starting at
    // paragraph 4 with a title and three entries, the last one is 4 + 1 + 3 - 1 = 7.
    const int32_t lastPar = at.Par + titled + std::max(entries, 1) - 1;
    const TTextRange table{at, {lastPar, doc.ParagraphAt(lastPar)->Length() - 1}};
    if (entries > 0) {
        ResetToStyleFormat(doc, nullptr, &table, 0);
        ResetToStyleFormat(doc, nullptr, &table, 1);
        if (options.PageNumbers && options.DigitSwitchSet)
            SetPageNumberTabs(doc, table, options.DigitSwitchValue);
    }
    auto field = std::make_unique<TField>(fkCode, ftToc);
    // A rebuilt table keeps its code word for word; only a new one gets a code made from the
    // options.
    field->CodeText = existing ? oldCode : BuildTocCode(options);
    PutFieldAround(doc, doc.AddField(std::move(field)), table, true);
    // The empty paragraph opened for the insertion now follows the entries. A rebuild removes it
    // so that repeated rebuilds do not pile up blank lines; without entries the message stands in
    // that paragraph itself.
    if (existing && entries > 0 && lastPar + 1 < doc.ParagraphCount())
        DeleteText(doc, nullptr, {lastPar + 1, 0}, {lastPar + 1, 1}, 0);
    doc.Selection().SetRange(table.Start.Par, table.Start.Offset, table.End.Par, table.End.Offset);
    InsertBookmark(doc, TableBookmarkName(doc));
    ResetFragment(doc.Selection());
    SetPos(table.End.Par, table.End.Offset, doc.Caret);
    SaveSelectionForUpdate(doc);
}

// Removes the TOC field together with the page and hyperlink fields that start inside it, and does
// nothing if there is none at the caret or at the start of the first selected range.
void RemoveTableOfContents(TDoc &doc)
{
    const TTextPos at =
        IsFragmentEmpty(&doc.Selection()) ? doc.Caret : doc.Selection().GetRange(0)->Start;
    TTextRange table;
    const ObjectHandle toc = FindField(doc, at, &table, fkCode, ftToc, nullptr);
    if (!toc)
        return;
    std::vector<ObjectHandle> inside;
    CollectFieldsOfRanges(doc, nullptr, table, fkCode, 255, inside);
    std::vector<ObjectHandle> removed;
    for (ObjectHandle field : inside) {
        TTextRange range;
        const uint8_t type = doc.Field(field)->Type;
        // A link that starts before the table and merely encloses it is kept. The TOC field is
        // skipped here because it is added once after the loop.
        if (field != toc && (type == ftPageRef || type == ftHyperlink) &&
            GetFieldRange(doc, field, range) && ComparePos(range.Start, table.Start) >= 0)
            removed.push_back(field);
    }
    removed.push_back(toc);
    RemoveFields(doc, removed);
}

void RegisterTableOfContentsOperations()
{
    RegisterOperation<TBuildTableOfContentsRequest>(
        [](TOperationCall &call, TBuildTableOfContentsRequest &request) {
            BuildTableOfContents(call.Doc, request.Options);
        });
    RegisterOperation<TRemoveTableOfContentsRequest>(
        [](TOperationCall &call, TRemoveTableOfContentsRequest &) {
            RemoveTableOfContents(call.Doc);
        });
}
