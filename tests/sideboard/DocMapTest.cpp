// The document map: its heading items, rows and current item, the choice a click makes,
// the two drags, the sections they move or re-level (one undo each), the map's commands
// and its text on the clipboard.
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"
#include "embedded/CommandIds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/docmap/DocMapCommands.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/DocMapSections.h"
#include "sideboard/docmap/HeadingItems.h"
#include "sideboard/docmap/HeadingsPage.h"
#include "sideboard/docmap/TDocMap.h"
#include "sideboard/docmap/TDocMapItems.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/support/GuiApp.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>
#include <vector>

namespace {

// Builds small documents in memory and checks what the map makes of them. Build makes the
// paragraphs and raises the structure flag, Refresh turns them into heading items and rows, and
// the helpers then address a heading by its text, so that a test can click, drag or run a command
// and compare the outcome. The item list belongs to the document while the map's model points at
// it, so the map must let go before the list is forgotten. The number of shown levels is a global
// option, which the fixture resets around each test.
constexpr int8_t kBody = kBodyTextOutlineLevel;

struct Line
{
    const char *text;
    int8_t level; // kBody for body text
};

class DocMapTest : public TextOpsTest
{
protected:
    DocMapTest()
    {
        // The option is global, so a value left by another test would change the rows here.
        GetOptionsHolder().View.DocMapLvls = kAllMapLevels;
        map.resize(300, 600);
    }
    ~DocMapTest() override
    {
        GetOptionsHolder().View.DocMapLvls = kAllMapLevels;
        // The model points at this list, so it lets go first and is not left with a dangling
        // pointer.
        map.LetGoOfItems();
        ForgetDocMapItems(*doc);
    }

    // A fresh document of these paragraphs, each at its outline level.
    void Build(const std::vector<Line> &lines)
    {
        // Both calls deal with the old document's list, so they must come before doc is replaced.
        map.LetGoOfItems();
        ForgetDocMapItems(*doc);
        doc = NewDocumentWithWindow();
        const TStyleList &defaults = StyleManager().DefaultList();
        if (doc->Styles().Count() == 0)
            doc->Styles().AddStyle(
                std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(bsNormal)]));
        for (const Line &line : lines)
            Par(std::string(line.text) + "{23=2}").Attrs().OutlineLevel = line.level;
        // The levels are written straight into the attributes, so the flag is raised by hand,
        // after the last of them.
        doc->SetStateFlag(sfStructureChanged, true);
    }
    void Refresh() { RefreshHeadingsPage(map, *doc); }
    // Fetched anew at each call, because a refresh may put another list in place; a reference kept
    // across Refresh can go stale.
    TDocMapItems &Items() { return DocMapItemsOf(*doc); }
    // The item of the heading whose text is given.
    int32_t Item(const char *text)
    {
        for (int32_t i = 0; i < Items().Count(); ++i)
            if (Items().Items[i].Text ==
                WideString(text, text + std::char_traits<char>::length(text)))
                return i;
        // ADD_FAILURE records the failure but does not leave the test, so the caller goes on with
        // -1.
        ADD_FAILURE() << "no item " << text;
        return -1;
    }
    void Choose(std::initializer_list<const char *> texts)
    {
        Items().ClearChosen();
        for (const char *text : texts)
            Items().SetChosen(Item(text), true);
    }
    std::vector<std::string> ShownRows()
    {
        std::vector<std::string> rows;
        for (int32_t item : map.Model().Rows)
            rows.emplace_back(Items().Items[item].Text.begin(), Items().Items[item].Text.end());
        return rows;
    }
    std::string ItemText(int32_t item)
    {
        if (item < 0)
            return "-";
        const WideString &text = Items().Items[item].Text;
        return std::string(text.begin(), text.end());
    }
    // Where a click on an item's text lands, in the map's client coordinates.
    QPoint TextPoint(int32_t item)
    {
        DocMapModel &model = map.Model();
        const int32_t row = model.RowOfItem(item);
        return {model.TextLeft(model.ShownLevel(item)) + 2,
                model.RowTop(row) + model.Metrics.RowHeight / 2};
    }
    QPoint BoxPoint(int32_t item)
    {
        // The box sits left of the text: with a Box of 10 the point is 10 / 2 + 2 = 7 pixels left
        // of where the text starts. The item must have a row.
        DocMapModel &model = map.Model();
        const int32_t row = model.RowOfItem(item);
        return {model.TextLeft(model.ShownLevel(item)) - model.Metrics.Box / 2 - 2,
                model.RowTop(row) + model.Metrics.RowHeight / 2};
    }

    // Members are initialised in declaration order, before the constructor's body, so the call
    // sits in an initialiser; the comma expression runs it and stores true.
    bool guiApp = (EnsureGuiApp(), true); // before the map
    TDocMap map;
};

TEST_F(DocMapTest, HeadingItemsAreRebuiltOnlyWhenHeadingsChanged)
{
    // Paragraph 1 is body text and gives no item, so the headings at paragraphs 0, 2 and 3 become
    // items 0, 1 and 2.
    Build({{"Intro", 0}, {"body", kBody}, {"", 1}, {"End", 0}});
    Refresh();
    ASSERT_EQ(Items().Count(), 3);
    EXPECT_EQ(ItemText(1), "_textless heading_");
    EXPECT_EQ(Items().Items[2].ParIndex, 3);

    // Nothing changed: the same list stays, whether or not the document raised its flag.
    const TDocMapItems *before = &Items();
    EXPECT_FALSE(RebuildHeadingItems(*doc));
    doc->SetStateFlag(sfStructureChanged, true);
    // Even with the flag raised, unchanged headings keep the list, and with it the choice and the
    // collapse marks stored there.
    EXPECT_FALSE(RebuildHeadingItems(*doc));
    EXPECT_EQ(&Items(), before);
    // The flag is cleared though no new list was made; otherwise a later refresh would find it
    // still raised.
    EXPECT_FALSE(doc->StateFlag(sfStructureChanged));

    // Typing into a heading changes its text, and the map takes the new list.
    Caret(0, 5);
    Type(u"s");
    Refresh();
    EXPECT_NE(&Items(), before);
    EXPECT_EQ(map.Model().Items, &Items());
    EXPECT_EQ(ItemText(0), "Intros");
}

// The caret stands in the text below 1.1.1. With 1 and 1.1 both collapsed, each of them hides that
// heading and the outer one, 1, becomes current. Collapsing 1.2 hides nothing on that path, so
// 1.1.1 stays.
TEST_F(DocMapTest, CurrentItemIsTheOutermostCollapsedHeadingHidingTheCaretsHeading)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> collapsed;
        const char *current;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"nothing collapsed", {}, "1.1.1", {"1", "1.1", "1.1.1", "1.2", "2"}},
        {"the parent collapsed", {"1.1"}, "1.1", {"1", "1.1", "1.2", "2"}},
        {"two ancestors collapsed", {"1", "1.1"}, "1", {"1", "2"}},
        {"a sibling collapsed hides nothing", {"1.2"}, "1.1.1", {"1", "1.1", "1.1.1", "1.2", "2"}},
    };
    for (const Case &c : cases) {
        Build({{"1", 0}, {"1.1", 1}, {"1.1.1", 2}, {"text", kBody}, {"1.2", 1}, {"2", 0}});
        Caret(3, 2);
        Refresh();
        for (const char *text : c.collapsed)
            Items().SetCollapsed(Item(text), true);
        // SetCollapsed was called on the list, not through the map. Letting go makes the next
        // refresh take the list up again and work out rows and current item from the marks, which
        // stay because the document keeps the list.
        map.LetGoOfItems();
        Refresh();
        EXPECT_EQ(ItemText(Items().CurrentItem), c.current) << c.name;
        EXPECT_EQ(ShownRows(), c.rows) << c.name;
        // The choice follows the caret while the user has chosen nothing else.
        EXPECT_TRUE(Items().IsChosen(Item(c.current))) << c.name;
        EXPECT_EQ(Items().ChosenCount(), 1) << c.name;
    }
}

TEST_F(DocMapTest, ClicksChooseCollapseAndMoveTheCaret)
{
    Build({{"A", 0}, {"a1", 1}, {"a2", 1}, {"B", 0}, {"b1", 1}});
    Refresh();
    DocMapModel &model = map.Model();
    auto click = [&](QPoint at, bool ctrl, bool shift) {
        return model.Click(at.x(), at.y(), false, ctrl, shift);
    };
    EXPECT_TRUE(click(TextPoint(Item("a2")), false, false).MoveCaret);
    EXPECT_EQ(ItemText(Items().CurrentItem), "a2");
    EXPECT_EQ(Items().ChosenCount(), 1);
    click(TextPoint(Item("b1")), true, false);
    EXPECT_TRUE(Items().IsChosen(Item("a2")) && Items().IsChosen(Item("b1")));
    click(TextPoint(Item("A")), false, false);
    // The plain click on A sets the start of the range. Shift then takes in A, a1, a2 and B, which
    // makes 4 and leaves b1 out.
    click(TextPoint(Item("B")), false, true);
    EXPECT_EQ(Items().ChosenCount(), 4) << "A to B";

    // The box collapses the branch in the map only; the document text stays.
    click(TextPoint(Item("A")), false, false);
    const DocMapClickResult boxed = click(BoxPoint(Item("A")), false, false);
    EXPECT_FALSE(boxed.MoveCaret);
    EXPECT_TRUE(Items().IsCollapsed(Item("A")));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"A", "B", "b1"}));
    EXPECT_EQ(doc->MainCount(), 5);
    // A collapsed heading stands for what it hides: A is item 0, and a1 and a2 come with it as
    // items 1 and 2.
    EXPECT_EQ(ChosenDocMapItems(Items()), (std::vector<int32_t>{0, 1, 2})) << "with its branch";
}

TEST_F(DocMapTest, ShownLevelsLimitRowsDragsAndShifts)
{
    struct Case
    {
        // The deepest outline level shown, counted from 0: 1 shows levels 0 and 1.
        int32_t levels;
        std::vector<std::string> rows;
        bool levelDrag;
        const char *chosen;
        bool promote;
        bool demote;
    };
    // A shift must stay between level 0 and the deepest shown level. With levels 0, A can go
    // neither way; with 1, a can rise to 0 but not sink to 2, where the map would no longer show
    // it.
    const Case cases[] = {
        {0, {"A", "B"}, false, "A", false, false},
        {1, {"A", "a", "B"}, true, "a", true, false},
        {kAllMapLevels, {"A", "a", "a.1", "B"}, true, "a", true, true},
    };
    for (const Case &c : cases) {
        Build({{"A", 0}, {"a", 1}, {"a.1", 2}, {"B", 0}});
        GetOptionsHolder().View.DocMapLvls = c.levels;
        Refresh();
        EXPECT_EQ(ShownRows(), c.rows) << c.levels;
        EXPECT_EQ(map.Model().DragFor(40, 0, 4, 4) == DocMapDrag::Level, c.levelDrag) << c.levels;
        Choose({c.chosen});
        EXPECT_EQ(CanShiftDocMapLevels(Items(), c.levels, -1), c.promote) << c.levels;
        EXPECT_EQ(CanShiftDocMapLevels(Items(), c.levels, 1), c.demote) << c.levels;
        EXPECT_EQ(DocMapCommandDisabledReason(&Items(), kCmdDemoteHeadings) == 0, c.demote);
    }
}

TEST_F(DocMapTest, MovedSectionsLandInMapOrderAndOneUndoRestoresThem)
{
    // Each chosen heading takes its body text along: a1 covers paragraphs 1 and 2, a3 covers 4 and
    // 5, and a5 just paragraph 7.
    const std::vector<Line> lines = {{"A", 0},      {"a1", 1}, {"t1", kBody}, {"a2", 1}, {"a3", 1},
                                     {"t3", kBody}, {"a4", 1}, {"a5", 1},     {"B", 0}};
    struct Case
    {
        const char *dropOn; // nullptr: below the last row
        std::vector<std::string> order;
        const char *firstMoved; // where the caret goes
    };
    // Dropping on a2 aims at paragraph 3, where the section of a1 already ends, so a1 does not
    // move and the caret goes to a3.
    const Case cases[] = {
        {"B", {"A", "a2", "a4", "a1", "t1", "a3", "t3", "a5", "B"}, "a1"},
        {"a2", {"A", "a1", "t1", "a3", "t3", "a5", "a2", "a4", "B"}, "a3"}, // a1 stays
        {"A", {"a1", "t1", "a3", "t3", "a5", "A", "a2", "a4", "B"}, "a1"},
        {nullptr, {"A", "a2", "a4", "B", "a1", "t1", "a3", "t3", "a5"}, "a1"},
    };
    for (const Case &c : cases) {
        Build(lines);
        Refresh();
        const std::vector<std::string> before = Plain();
        Choose({"a5", "a1", "a3"});
        DocMapModel &model = map.Model();
        const int32_t row = c.dropOn ? model.RowOfItem(Item(c.dropOn)) : int32_t(model.Rows.size());
        // The row becomes the index of the paragraph to insert before: B gives 8, and a drop below
        // the last row gives the paragraph count, 9.
        const int32_t target = model.DropTargetPar(row, doc->MainCount());
        ASSERT_TRUE(MoveDocMapSections(*doc, Items(), kAllMapLevels, target));
        EXPECT_EQ(Plain(), c.order) << (c.dropOn ? c.dropOn : "end");
        EXPECT_EQ(doc->Caret.Par, int32_t(std::find(c.order.begin(), c.order.end(), c.firstMoved) -
                                          c.order.begin()))
            << "the caret on the first moved heading";
        Undo();
        EXPECT_EQ(Plain(), before) << "one undo";
    }
}

TEST_F(DocMapTest, SectionsDroppedOntoThemselvesStay)
{
    Build({{"A", 0}, {"t", kBody}, {"B", 0}});
    Refresh();
    Choose({"A"});
    const int32_t history = doc->History().Count();
    // The section of A covers paragraphs 0 and 1, so it ends at 2 and both targets would leave the
    // text as it is. The move must then add no history entry, or the user would get an undo step
    // that does nothing.
    EXPECT_FALSE(MoveDocMapSections(*doc, Items(), kAllMapLevels, 1)) << "inside its section";
    EXPECT_FALSE(MoveDocMapSections(*doc, Items(), kAllMapLevels, 2)) << "right after it";
    EXPECT_EQ(doc->History().Count(), history);
}

TEST_F(DocMapTest, AMoveLeavingASectionBreakAtTheEndAddsAnEmptyParagraph)
{
    Build({{"B", 0}, {"bA", kBody}});
    Caret(1, 1);
    TMemory text;
    AppendSectionBreak(text, sbNewPage);
    Perform(*doc, TTypeTextRequest{&text});
    ASSERT_EQ(Plain(), (std::vector<std::string>{"B", "b", "A"}));
    doc->ParagraphAt(2)->Attrs().OutlineLevel = 0;
    doc->SetStateFlag(sfStructureChanged, true);
    Refresh();
    Choose({"B"});
    // The section to move is B and b, and b carries the section break. At the end of the document
    // no paragraph would follow the break, so an empty one is added.
    ASSERT_TRUE(MoveDocMapSections(*doc, Items(), kAllMapLevels, doc->MainCount()));
    EXPECT_EQ(Plain(), (std::vector<std::string>{"A", "B", "b", ""}));
    EXPECT_NE(doc->ParagraphAt(2)->GetSectionAtEnd(), kNoHandle);
    EXPECT_EQ(doc->ParagraphAt(3)->GetSectionAtEnd(), kNoHandle);
    Undo();
    EXPECT_EQ(Plain(), (std::vector<std::string>{"B", "b", "A"}));
}

TEST_F(DocMapTest, SectionExtents)
{
    // Direct levels: "h" a heading of level 2, shown or not by the level setting.
    struct Case
    {
        int32_t levels;
        SectionExtent extent;
        int32_t end;
    };
    // The end is the index after the last paragraph. With all levels shown, h at 2 ends the
    // section of A; with levels up to 1, h is hidden and the section runs on to B at 4. Both
    // extents agree here.
    const Case cases[] = {
        {kAllMapLevels, SectionExtent::Move, 2},
        {kAllMapLevels, SectionExtent::Body, 2},
        {1, SectionExtent::Move, 4}, // the hidden heading goes with the section
        {1, SectionExtent::Body, 4},
    };
    for (const Case &c : cases) {
        Build({{"A", 0}, {"t", kBody}, {"h", 2}, {"u", kBody}, {"B", 0}});
        EXPECT_EQ(DocMapSectionEnd(*doc, 0, c.levels, c.extent), c.end) << c.levels;
    }
    // A shown heading of the top level ends a section also when only that level shows.
    Build({{"A", 0}, {"t", kBody}, {"B", 0}});
    EXPECT_EQ(DocMapSectionEnd(*doc, 0, 0, SectionExtent::Move), 2);
}

TEST_F(DocMapTest, LevelDragStaysInTheAllowedStripAndChangesLevelsInOneStep)
{
    Build({{"A", 0}, {"a", 1}, {"b", 1}, {"B", 0}});
    GetOptionsHolder().View.DocMapLvls = 2;
    Refresh();
    Choose({"a", "b"});
    DocMapModel &model = map.Model();
    const int32_t step = model.Metrics.Step;
    model.BeginLevelDrag();
    EXPECT_TRUE(model.OneLevel);
    struct Move
    {
        int32_t dx;
        int8_t level;
    };
    // The distance counts from the start of the drag and is rounded to the nearest step: with a
    // Step of 20, 9 pixels keep level 1 and 10 give level 2. Five steps either way stop at 2 and
    // at 0.
    const Move moves[] = {{step / 2 - 1, 1}, {step / 2, 2}, {5 * step, 2}, {-5 * step, 0}};
    for (const Move &m : moves) {
        model.MoveLevelDrag(m.dx);
        EXPECT_EQ(Items().Items[Item("a")].DragLevel, m.level) << m.dx;
        EXPECT_EQ(Items().Items[Item("b")].DragLevel, m.level) << m.dx;
    }
    // Takes the DragLevel left by the last move, so it runs before the drag is ended.
    ASSERT_TRUE(ApplyDocMapDragLevels(*doc, Items()));
    model.EndDrag();
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().OutlineLevel, 0);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().OutlineLevel, 0);
    Undo();
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().OutlineLevel, 1);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().OutlineLevel, 1);
}

TEST_F(DocMapTest, CommandsOnTheChosenSections)
{
    const std::vector<Line> lines = {{"A", 0}, {"t", kBody}, {"a", 1}, {"u", kBody}, {"B", 0}};
    struct Case
    {
        TCommandId id;
        std::vector<std::string> texts;
        std::vector<int8_t> levels;
    };
    // A is chosen but not collapsed, so a keeps its text and level in each case. Deleting with
    // body text takes A and t and stops at a; demoting turns level 0 of A into 1.
    const Case cases[] = {
        {kCmdDeleteHeadings, {"t", "a", "u", "B"}, {kBody, 1, kBody, 0}},
        {kCmdDeleteHeadingsAndAssociatedBodyText, {"a", "u", "B"}, {1, kBody, 0}},
        {kCmdConvertHeadingsToBodyText, {"A", "t", "a", "u", "B"}, {kBody, kBody, 1, kBody, 0}},
        {kCmdDemoteHeadings, {"A", "t", "a", "u", "B"}, {1, kBody, 1, kBody, 0}},
    };
    for (const Case &c : cases) {
        Build(lines);
        Refresh();
        Choose({"A"});
        const std::vector<std::string> before = Plain();
        ExecuteDocMapCommand(map, *doc, c.id);
        EXPECT_EQ(Plain(), c.texts) << c.id;
        std::vector<int8_t> levels;
        for (int32_t i = 0; i < doc->MainCount(); ++i)
            levels.push_back(doc->ParagraphAt(i)->Attrs().OutlineLevel);
        EXPECT_EQ(levels, c.levels) << c.id;
        Undo();
        EXPECT_EQ(Plain(), before) << c.id << ": undo";
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().OutlineLevel, 0) << c.id << ": undo";
    }
    EXPECT_NE(DocMapCommandDisabledReason(&Items(), kCmdPromoteHeadings), 0)
        << "level 1 is the top";

    // Selecting with body text takes the heading and the text up to the next shown heading.
    Build(lines);
    Refresh();
    Choose({"A", "a"});
    // A with t gives paragraphs 0 to 1 and a with u gives 2 to 3; they stay separate ranges though
    // they are neighbours.
    ExecuteDocMapCommand(map, *doc, kCmdSelectHeadingsAndAssociatedBodyTextInTheDocumentWindow);
    ASSERT_EQ(doc->Selection().Count(), 2);
    EXPECT_EQ(doc->Selection().GetRange(0)->End.Par, 1);
    EXPECT_EQ(doc->Selection().GetRange(1)->Start.Par, 2);
    EXPECT_EQ(doc->Selection().GetRange(1)->End.Par, 3);
}

TEST_F(DocMapTest, ExpandAndCollapseAllAndTheLevelChoice)
{
    Build({{"A", 0}, {"a", 1}, {"B", 0}, {"b", 1}});
    Refresh();
    ExecuteDocMapCommand(map, *doc, kCmdCollapseAllMapHeadings);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"A", "B"}));
    ExecuteDocMapCommand(map, *doc, kCmdExpandAllMapHeadings);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"A", "a", "B", "b"}));

    // Neither heading is shown once the map is cut to the first level, so their choice has to go
    // as well.
    Choose({"a", "b"});
    ExecuteDocMapCommand(map, *doc, kCmdFirstDocumentMapLevels);
    EXPECT_EQ(GetOptionsHolder().View.DocMapLvls, 0);
    EXPECT_TRUE(IsDocMapCommandChecked(kCmdFirstDocumentMapLevels));
    EXPECT_EQ(map.Model().Items, nullptr) << "the map lets go of its list";
    EXPECT_EQ(Items().ChosenCount(), 0);
    Refresh();
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DocMapTest, MapTextOnTheClipboard)
{
    Build({{"First", 0}, {"Second", 1}, {"Third", 1}});
    Refresh();
    // Lines are joined by CR LF with none after the last, and a heading one level down starts with
    // a tab.
    ExecuteDocMapCommand(map, *doc, kCmdSendMapToClipboard);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("First\r\n\tSecond\r\n\tThird"));

    Build({{"only text", kBody}});
    Refresh();
    EXPECT_EQ(DocMapClipboardText(map.Model()), WideString(kNoHeadingInDocument));
}

TEST_F(DocMapTest, NothingChangesWhileAHoverPreviewShows)
{
    Build({{"A", 0}, {"B", 0}});
    Refresh();
    TTextRange range{{1, 0}, {1, 1}};
    // The preview highlights the first character of B while the typing goes into A, a heading,
    // whose change would otherwise bring a new list.
    ShowHighlight(*doc, nullptr, range, false);
    Caret(0, 1);
    Type(u"x");
    const TDocMapItems *before = &Items();
    Refresh();
    EXPECT_EQ(&Items(), before);
    EXPECT_TRUE(doc->StateFlag(sfStructureChanged)) << "left for the refresh after the preview";
    EndHighlightRestore(*doc);
}

} // namespace
