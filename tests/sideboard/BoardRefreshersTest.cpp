// The list pages' refreshers on a recording page: what each shows for a document built in
// the test, which line is current, which row is on top, and that a refresh finding nothing
// new changes no control.
#include "document/OperationRequests.h"
#include "document/TSection.h"
#include "document/styles/TStyle.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/fields/BookmarkOperations.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/BookmarksRefresher.h"
#include "sideboard/board/IndexRefresher.h"
#include "sideboard/board/ListPageControls.h"
#include "sideboard/board/PalettePageDecisions.h"
#include "sideboard/board/SectionsPageChoice.h"
#include "sideboard/board/StylesPageChoice.h"
#include "sideboard/board/TopIndexMemory.h"
#include "sideboard/lists/ListsPageLists.h"
#include "tests/editing/TextOpsFixture.h"

#include "platform/Unicode.h"

#include <string>

namespace {

// A list page that counts every change made to it.
class RecordingListPage : public TListPageControls
{
public:
    const std::vector<TListPageLine> &Lines() const override { return lines; }
    int32_t Selected() const override { return selected; }
    int32_t Top() const override { return top; }
    int32_t VisibleRows() const override { return visibleRows; }
    bool Enabled() const override { return enabled; }
    bool HasFocus() const override { return focused; }
    bool FocusStaysOnBoard() const override { return staysOnBoard; }

    void SetLines(const std::vector<TListPageLine> &value) override { Assign(lines, value); }
    void SetSelected(int32_t value) override { Assign(selected, value); }
    void SetTop(int32_t value) override { Assign(top, value); }
    void SetEnabled(bool value) override { Assign(enabled, value); }
    void MoveFocusAway(bool toBoard) override
    {
        // Notes the destination, so a test can tell a move to the board from one to the document,
        // and an empty focusWent means no move happened.
        focused = false;
        focusWent = toBoard ? "board" : "document";
        ++changes;
    }
    void DropHintCache() override { ++changes; }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TListPageLine &line : lines)
            texts.push_back(platform::WideToUtf8(line.text));
        return texts;
    }

    // Tests read and set these fields directly, which leaves changes alone; only the setters above
    // count. The list starts with the focus, so that a refresher taking it away can be seen.
    std::vector<TListPageLine> lines;
    int32_t selected = -1;
    int32_t top = 0;
    int32_t visibleRows = 5;
    bool enabled = true;
    bool focused = true;
    bool staysOnBoard = false;
    std::string focusWent;
    int32_t changes = 0;

private:
    // Counts even when the new value equals the old one. A count of 0 therefore shows that the
    // refresher compared first and made no call, not merely that the values came out the same.
    template <class T> void Assign(T &field, const T &value)
    {
        field = value;
        ++changes;
    }
};

// The bookmark order is a setting outside the document, so it is put back to document order both
// before and after each test; a test that sorts by name would otherwise affect the next.
class BoardRefreshersTest : public TextOpsTest
{
protected:
    BoardRefreshersTest()
    {
        RegisterBookmarkOperations();
        SetBookmarksSortedByName(false);
    }
    ~BoardRefreshersTest() override { SetBookmarksSortedByName(false); }

    // Puts the bookmark at the start of the paragraph, moving the caret there. The caret stays
    // behind, so a test that depends on its position sets it afterwards.
    void Bookmark(const std::string &name, int32_t par)
    {
        Caret(par, 0);
        WideString arg = platform::Utf8ToWide(name);
        ASSERT_TRUE(Perform(*doc, TInsertBookmarkRequest{arg}));
    }
    // One paragraph per name, each holding a bookmark of that name.
    void BookmarkedParagraphs(const std::vector<std::string> &names)
    {
        // Makes one paragraph more than there are names, leaving paragraph 0 without a bookmark:
        // names[0] goes to paragraph 1. All paragraphs exist before the first bookmark is
        // inserted.
        for (size_t i = 0; i <= names.size(); ++i)
            Par("text{23=2}");
        for (size_t i = 0; i < names.size(); ++i)
            Bookmark(names[i], static_cast<int32_t>(i) + 1);
    }

    RecordingListPage page;
};

TEST_F(BoardRefreshersTest, NoBookmarksShowOneDisabledLineAndTheFocusLeavesTheList)
{
    Par("text{23=2}");
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(page.Texts(), std::vector<std::string>{"<No bookmark in document>"});
    EXPECT_FALSE(page.enabled);
    EXPECT_EQ(page.focusWent, "document");

    // The first refresh had lines, state and focus to change; from here on only unneeded calls
    // would be counted.
    page.changes = 0;
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(page.changes, 0) << "a second refresh assigns nothing";
}

TEST_F(BoardRefreshersTest, WithoutACurrentBookmarkTheCaretChoosesOne)
{
    struct Case
    {
        const char *name;
        int32_t caretPar;
        int32_t selected;
    };
    // Paragraphs 1, 2 and 3 hold "zeta", "alpha" and "mid"; paragraph 0 holds none.
    const Case cases[] = {
        {"a caret before the first bookmark chooses the first", 0, 0},
        {"the last bookmark at or before the caret", 2, 1},
        {"after the last one", 3, 2},
    };
    BookmarkedParagraphs({"zeta", "alpha", "mid"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Offset 1 lies just behind the bookmark at the paragraph's start. In paragraph 2 the
        // bookmarks of paragraphs 1 and 2 are both before the caret, and the later one, row 1, is
        // chosen.
        Caret(c.caretPar, 1);
        RefreshBookmarksPage(*doc, page);
        EXPECT_EQ(page.Texts(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
        EXPECT_EQ(page.selected, c.selected);
        EXPECT_TRUE(page.enabled);
    }
    page.changes = 0;
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(page.changes, 0) << "a second refresh assigns nothing";
}

TEST_F(BoardRefreshersTest, SwitchingTheBookmarkOrderKeepsTheCurrentOneSelectedAndInView)
{
    // Twelve names in falling order, so document order is the exact reverse of the order by name
    // and every bookmark changes its row when sorted.
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'l'; ++c)
        names.push_back(std::string(1, char('l' - (c - 'a'))) + "mark"); // "lmark" ... "amark"
    BookmarkedParagraphs(names);
    TBoardMemories &memory = BoardMemoriesOf(*doc);
    RefreshBookmarksPage(*doc, page);
    // The memory holds the bookmark's object, not its row, which is why the selection can follow
    // it from row 1 to row 10 after sorting.
    memory.currentBookmark = page.lines[1].object; // "kmark", second in document order
    memory.bookmarkTop = 0;
    RefreshBookmarksPage(*doc, page);
    EXPECT_EQ(page.selected, 1);
    EXPECT_EQ(page.top, 0);

    SetBookmarksSortedByName(true);
    // Without this mark the remembered top would be an ordinary position to keep; the marked one
    // lets the refresh scroll to the selection.
    memory.bookmarkTop = MarkTopIndexForScroll(memory.bookmarkTop); // as the sort command does
    RefreshBookmarksPage(*doc, page);
    ASSERT_EQ(page.Texts().front(), "amark");
    EXPECT_EQ(page.Texts()[page.selected], "kmark");
    EXPECT_EQ(page.selected, 10);
    EXPECT_GE(page.selected, page.top);
    EXPECT_LT(page.selected, page.top + page.visibleRows);
    // With five visible rows, row 10 is the last one shown when the top is 10 - 5 + 1 = 6.
    EXPECT_EQ(page.top, 6) << "the least scrolling that shows it";
}

TEST_F(BoardRefreshersTest, NothingChangesWhileAHoverPreviewShows)
{
    // The document has a bookmark and the page is still empty, so an ordinary refresh would have
    // lines to assign; the highlight state alone holds it back.
    BookmarkedParagraphs({"one"});
    ViewMarksOf(*doc).Highlight.State = 2;
    RefreshBookmarksPage(*doc, page);
    RefreshIndexPage(*doc, page);
    EXPECT_EQ(page.changes, 0);
    ViewMarksOf(*doc).Highlight.State = 0;
}

TEST_F(BoardRefreshersTest, IndexEntriesShowTheirTextAndADescription)
{
    struct Case
    {
        const char16_t *code;
        const char *shown;
    };
    // In the expected text "\r" is a real carriage return between entry and description, while
    // "\\r" in the code is the page range switch. The description lists id, then cross-reference
    // or page range, then formatting. With both \t and \r given only the cross-reference is
    // described, and without switches there is no description at all.
    const Case cases[] = {
        {u"XE \"plain\"", "plain"},
        {u"XE \"apple\" \\f \"fruit\" \\t \"see pear\" \\b",
         "apple\r(id: fruit, cross-reference: \"see pear\", bold)"},
        {u"XE \"range\" \\r \"chapter\" \\i", "range\r(page range - bookmark \"chapter\", italic)"},
        {u"XE \"both\" \\t \"x\" \\r \"ignored\" \\b \\i",
         "both\r(cross-reference: \"x\", bold & italic)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::WideToUtf8(IndexEntryDisplayText(c.code)), c.shown);
}

TEST_F(BoardRefreshersTest, NoIndexEntriesShowOneDisabledLineWithTheFocusOnTheBoardWhenAsked)
{
    Par("text{23=2}");
    page.staysOnBoard = true;
    RefreshIndexPage(*doc, page);
    EXPECT_EQ(page.Texts(), std::vector<std::string>{"<No index entries in document>"});
    EXPECT_FALSE(page.enabled);
    EXPECT_EQ(page.focusWent, "board");

    // A fresh page is needed, since the first one has already lost its focus and been disabled.
    RecordingListPage unfocused;
    unfocused.focused = false;
    RefreshIndexPage(*doc, unfocused);
    EXPECT_FALSE(unfocused.enabled);
    EXPECT_EQ(unfocused.focusWent, "") << "a list without the focus takes it from nowhere";
}

TEST_F(BoardRefreshersTest, TheListsFilterTakesListsOfItsKindAlsoWhenOnlyStylesReferToThem)
{
    // The document takes ownership of the list; the handle returned is what paragraphs and styles
    // store to refer to it.
    auto list = [this](uint8_t singleLevel) {
        auto made = NewAutoList();
        made->SingleLevel = singleLevel;
        return doc->AddList(std::move(made));
    };
    // Two outline lists and one simple list. One outline list is used by a paragraph, the other
    // only by the style added below, so the two ways of finding a list are told apart.
    const ObjectHandle outlineInText = list(0);
    const ObjectHandle simpleInText = list(1);
    const ObjectHandle outlineOfStyle = list(0);
    Par("one{23=2}").Attrs().List = static_cast<int32_t>(simpleInText);
    Par("two{23=2}").Attrs().List = static_cast<int32_t>(outlineInText);
    if (doc->Styles().Count() == 0)
        doc->Styles().AddDefaultNormal(); // the paragraphs' style 0 defines no list
    auto style = std::make_unique<TStyle>(&doc->Styles());
    style->Name = u"Outline style";
    style->ParAttrs.List = static_cast<int32_t>(outlineOfStyle);
    doc->Styles().AddStyle(std::move(style));

    // Kind 2 takes the lists with SingleLevel 0 and leaves out the simple one, although its
    // paragraph comes first; asking for all types gives three.
    const std::vector<TPageList> outlines = CollectPageLists(*doc, 2);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].list, outlineInText);
    EXPECT_TRUE(outlines[0].usedDirectly);
    EXPECT_EQ(outlines[1].list, outlineOfStyle) << "named only by a style";
    EXPECT_EQ(CollectPageLists(*doc, kAllListTypes).size(), 3u);

    Caret(1, 1);
    int32_t top = 0;
    EXPECT_EQ(ChooseListsPageCurrent(*doc, outlines, top, 4, 0), 0) << "the caret's list";
    // The caret hasn't moved, so the change from row 0 to row 1 comes from the memory, which goes
    // before the caret's list.
    BoardMemoriesOf(*doc).list = doc->List(outlineOfStyle);
    EXPECT_EQ(ChooseListsPageCurrent(*doc, outlines, top, 4, 0), 1) << "the remembered list";
}

TEST_F(BoardRefreshersTest, TheCaretChoosesOneSectionAndASelectionOverTwoChoosesNone)
{
    auto section = std::make_unique<TSection>(doc.get());
    section->SetDefaults();
    // Inserted before the document's last section. The first paragraph ends with this section's
    // handle, so "one" belongs to it and "two" to the section after it.
    const ObjectHandle ended =
        doc->InsertSection(static_cast<int32_t>(doc->Sections().size()) - 1, std::move(section));
    Par("one{24=" + std::to_string(ended) + "}");
    Par("two{23=2}");
    // Set after the sections and paragraphs are in place, so that the ranges are worked out from
    // the finished text.
    doc->SetStateFlag(sfSectionRangesStale, true);

    Caret(1, 1);
    TSectionsPageChoice choice = ChooseSectionsPageItems(*doc, 0, 5);
    ASSERT_EQ(choice.sections.size(), 2u);
    EXPECT_EQ(choice.current, 1);
    // The index counts from 0 and the label from 1, so current 1 reads "Section 2".
    EXPECT_EQ(platform::WideToUtf8(SectionLineText(choice.current)), "Section 2");

    Select(0, 1, 1, 2);
    EXPECT_EQ(ChooseSectionsPageItems(*doc, 0, 5).current, -1) << "no section selected";

    // The selection still covers both sections; the remembered one decides all the same, and once
    // it is forgotten the result is -1 again.
    BoardMemoriesOf(*doc).section = choice.sections[0];
    EXPECT_EQ(ChooseSectionsPageItems(*doc, 0, 5).current, 0) << "the remembered one first";
    ForgetCaretBoardItems(*doc); // as a caret move does
    EXPECT_EQ(ChooseSectionsPageItems(*doc, 0, 5).current, -1);
}

TEST_F(BoardRefreshersTest, TheStylesPageTakesTheRememberedStyleElseTheCaretParagraphs)
{
    TStyleList &styles = doc->Styles();
    if (styles.Count() == 0)
        styles.AddDefaultNormal();
    // Added out of alphabetical order, so a style's index and its row differ: "Mid" is last in the
    // style list, while "Alpha" is the page's first line.
    for (const char16_t *name : {u"Zeta", u"Alpha", u"Mid"}) {
        auto style = std::make_unique<TStyle>(&styles);
        style->Name = name;
        styles.AddStyle(std::move(style));
    }
    Par("text{23=2}");
    // The paragraph style is taken from the selection's format, so setting it here is enough and
    // the caret needn't move.
    SetParAttr(doc->SelectionParFormat, pfStyle, styles.Count() - 1); // "Mid"

    TStylesPageChoice choice = ChooseStylesPageItems(*doc, 0, 2);
    ASSERT_EQ(platform::WideToUtf8(choice.lines.front().name), "Alpha");
    ASSERT_GE(choice.current, 0);
    EXPECT_EQ(platform::WideToUtf8(choice.lines[choice.current].name), "Mid");
    EXPECT_TRUE(choice.fromCaret);
    EXPECT_LE(choice.top, choice.current);
    EXPECT_GT(choice.top + 2, choice.current) << "scrolled into view";

    BoardMemoriesOf(*doc).styleName = u"Zeta";
    choice = ChooseStylesPageItems(*doc, 0, 2);
    EXPECT_EQ(platform::WideToUtf8(choice.lines[choice.current].name), "Zeta");
    EXPECT_FALSE(choice.fromCaret);
    EXPECT_EQ(choice.top, 0) << "a remembered style keeps the list where it is";

    // The memory has to be emptied first, or "Zeta" would still be chosen and the unset style
    // never looked at.
    BoardMemoriesOf(*doc).styleName.clear();
    SetParAttr(doc->SelectionParFormat, pfStyle, kUnsetParAttr);
    EXPECT_EQ(ChooseStylesPageItems(*doc, 0, 2).current, -1) << "mixed styles";
}

TEST(PalettePageDecisionsTest, ThePalettePagesConsumeTheirFlags)
{
    struct Case
    {
        const char *name;
        bool changed, repaint;
        int32_t selected, count;
        bool refill, invalidate, up, down;
    };
    // A refill makes a separate repaint needless, so with both flags set only refill is true.
    // Moving up needs a selected row above 0 and moving down one below count - 1: of three rows,
    // row 0 can only go down, row 2 only up and row 1 both ways.
    const Case cases[] = {
        {"changed refills", true, true, 0, 3, true, false, false, true},
        {"repaint only repaints", false, true, 2, 3, false, true, true, false},
        {"nothing pending", false, false, 1, 3, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBoardPendingFlags flags;
        flags.FormatPaletteChanged = c.changed;
        flags.FormatPaletteRepaint = c.repaint;
        const TFormatPalettePageRefresh r = DecideFormatPalettePage(flags, c.selected, c.count);
        EXPECT_EQ(r.refill, c.refill);
        EXPECT_EQ(r.invalidate, c.invalidate);
        EXPECT_EQ(r.moveUpEnabled, c.up);
        EXPECT_EQ(r.moveDownEnabled, c.down);
        // The decision takes the flags and clears them, so the same change isn't handled twice.
        EXPECT_FALSE(flags.FormatPaletteChanged || flags.FormatPaletteRepaint);
    }

    // A rebuild request alone causes no rescan and stays pending. Once the change flag joins it,
    // one decision rescans, forces everything to count as changed and clears both flags.
    TBoardPendingFlags flags;
    flags.ClipLibraryRebuild = true;
    EXPECT_FALSE(DecideClipLibraryPage(flags).rescan);
    EXPECT_TRUE(flags.ClipLibraryRebuild) << "a rebuild waits for the change that rescans";
    flags.ClipLibraryChanged = true;
    const TClipLibraryPageRefresh clip = DecideClipLibraryPage(flags);
    EXPECT_TRUE(clip.rescan);
    EXPECT_TRUE(clip.forceAllChanged);
    EXPECT_FALSE(flags.ClipLibraryChanged || flags.ClipLibraryRebuild);
}

TEST(ListsPageListsTest, AListBoxOfColumnsScrollsInWholeColumns)
{
    // The arguments are the present top, the item to show, the rows and the columns, where 0
    // columns means a single one. Item 3 already lies in rows 0 to 9, so nothing scrolls.
    EXPECT_EQ(ListBoxTopToShow(0, 3, 10, 0), 0);
    // 12 - 10 + 1 = 3, so rows 3 to 12 show.
    EXPECT_EQ(ListBoxTopToShow(0, 12, 10, 0), 3);   // one column: the item becomes the last row
    EXPECT_EQ(ListBoxTopToShow(20, 12, 10, 2), 10); // above: the column holding it
    // Two columns of ten show 0 to 19; one column further they show 10 to 29, which includes 25.
    EXPECT_EQ(ListBoxTopToShow(0, 25, 10, 2), 10);  // below: whole columns until it shows
    // Item 19 is the last cell of the second column and already visible, so the top stays.
    EXPECT_EQ(ListBoxTopToShow(0, 19, 10, 2), 0);
}

} // namespace
