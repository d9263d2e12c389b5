// Backspace and Tab at the start of a list item and clicks on list labels, on an
// offscreen document window.
#include "DocFormTestSupport.h"
#include "FormHotKeys.h"

#include "document/TAutoList.h"
#include "document/TInlineCode.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/ListContextKeys.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"
#include "foundation/ScreenUnits.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/support/OperationStandIns.h"

#include <QKeyEvent>

#include <vector>

namespace {

// The level commands the window runs, recorded.
class LevelCommands : public DocFormCommands
{
public:
    // The recorder hands itself to the DocFormCommands slot as it is constructed, so declaring it
    // as a fixture member is enough to have the window's level commands end up in run.
    ScopedService<DocFormCommands> installed_{DocFormCommandsSlot(), *this};
    // Both ways of running a command write to the same list, so a check on run does not depend on
    // which one the window picks; the parameter is dropped.
    void ExecuteCommand(int32_t id) override { run.push_back(id); }
    void ExecuteCommandWithParam(int32_t id, void *) override { run.push_back(id); }
    void StampLastUserAction() override {}
    // Every id other than the promote command gets the demote answer, so a query about an
    // unrelated command would follow demote as well.
    bool IsCommandEnabled(int32_t id) override
    {
        return id == kCmdPromoteListItem9340 ? promote : demote;
    }
    bool promote = true;
    bool demote = true;
    std::vector<int32_t> run;
};

// Items: "One" level 0, "Two" level 1, "Three" level 0 of a list, then "Plain", then
// "Other" of a second list.
class ListKeysAndLabelsTest : public ::testing::Test
{
protected:
    // The order matters: the hot key manager exists before it is connected, both list handles
    // before the items that use them, and the document before Form(), which reads its window. The
    // AddItem calls fix the paragraph indexes 0 to 4 that the tests use.
    ListKeysAndLabelsTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        RegisterFormatOperationHandlers();
        RegisterListOperationHandlers();
        CreateHotKeyManager();
        GetHotKeyManager().Connect(&runner, &targets);
        doc = NewDocumentWithWindow();
        list = doc->AddList(NewAutoList());
        other = doc->AddList(NewAutoList());
        AddItem(u"One", list, 0);
        AddItem(u"Two", list, 1);
        AddItem(u"Three", list, 0);
        AddItem(u"Plain", kNoHandle, 0);
        AddItem(u"Other", other, 0);
        targets.form = &Form();
        Form().resize(400, 300);
    }
    // The destructor body runs before any member is destroyed, so the document goes while the
    // hosts, services and targets are all still there.
    ~ListKeysAndLabelsTest() override { doc.reset(); }

    // The first call fills the empty paragraph a new document starts with; from then on paragraph
    // 0 has a length and each call appends a paragraph instead. If paragraph 0 were not empty at
    // the start, all indexes would shift by one.
    void AddItem(std::u16string_view text, ObjectHandle in, int8_t level)
    {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
        par->Attrs().List = in;
        par->Attrs().ListLevel = level;
    }
    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }
    // Selection and caret are stored apart, so both are set. The range is empty, which
    // SelectedPars counts as nothing selected.
    void CaretAt(int32_t par, int32_t offset)
    {
        doc->Selection().SetRange(par, offset, par, offset);
        doc->Caret = {par, offset};
    }
    // Tab and Backspace carry the character a keyboard would send with them. sendEvent delivers at
    // once, so the effects can be checked as soon as this returns.
    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers,
                       key == Qt::Key_Tab         ? "\t"
                       : key == Qt::Key_Backspace ? "\b"
                                                  : "");
        QApplication::sendEvent(&Form(), &down);
    }
    // Paragraphs come out in the order of the ranges, and one touched by two ranges would be
    // listed twice, so the comparisons in the tests also check order and duplicates.
    std::vector<int32_t> SelectedPars() const
    {
        std::vector<int32_t> pars;
        const TCompoundFragment &selection = doc->Selection();
        for (int32_t r = 0; r < selection.Count(); ++r) {
            const TTextRange &range = *selection.GetRange(r);
            if (range.Start.Par == range.End.Par && range.Start.Offset == range.End.Offset)
                continue;
            // The end paragraph is included whatever its offset: a range from paragraph 0 into
            // paragraph 2 gives 0, 1, 2.
            for (int32_t i = range.Start.Par; i <= range.End.Par; ++i)
                pars.push_back(i);
        }
        return pars;
    }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SettableEditOptions services;
    SelectionStateFollowUps followUps;
    RecordingCommands runner;
    LevelCommands levels;
    FormTargets targets;
    std::unique_ptr<TDoc> doc;
    ObjectHandle list = kNoHandle;
    ObjectHandle other = kNoHandle;
};

TEST_F(ListKeysAndLabelsTest, KeysAtTheStartOfAnItem)
{
    struct Case
    {
        const char *name;
        int key;
        int32_t offset;
        bool levelKeys;       // editing option bit 10
        bool promote, demote; // the level commands enabled
        int32_t levelCommand; // run by the window; 0 none
        bool leavesList;      // the item loses its list
        bool reachesHotKeys;  // the key goes on to the hot keys
    } cases[] = {
        {"Backspace removes the list", Qt::Key_Backspace, 0, false, true, true, 0, true, false},
        {"Backspace inside the text", Qt::Key_Backspace, 1, false, true, true, 0, false, true},
        {"Tab without the option", Qt::Key_Tab, 0, false, true, true, 0, false, true},
        {"Tab demotes", Qt::Key_Tab, 0, true, false, true, kCmdDemoteListItem9341, false, false},
        {"Backspace promotes", Qt::Key_Backspace, 0, true, true, true, kCmdPromoteListItem9340,
         false, false},
        {"Backspace at level 0 removes the list", Qt::Key_Backspace, 0, true, false, true, 0, true,
         false},
        {"Tab at the deepest level", Qt::Key_Tab, 0, true, false, false, 0, false, true},
    };
    for (const Case &c : cases) {
        // A row that takes the item out of its list would otherwise leave the next row starting on
        // a plain paragraph.
        doc->ParagraphAt(1)->Attrs().List = list;
        services.flags = kDefaultEditFlags | (c.levelKeys ? kEditFlagListLevelKeys : 0);
        // Whether a level change is possible comes from these two answers, not from the item: the
        // row named for level 0 still uses "Two", which was added at level 1, and only refuses
        // promotion.
        levels.promote = c.promote;
        levels.demote = c.demote;
        levels.run.clear();
        runner.run.clear();
        CaretAt(1, c.offset);
        Press(c.key);
        // A 0 in the table becomes an empty list, so a row fails on an unexpected command and also
        // when the right one runs twice.
        EXPECT_EQ(levels.run,
                  c.levelCommand ? std::vector<int32_t>{c.levelCommand} : std::vector<int32_t>{})
            << c.name;
        EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, c.leavesList ? kNoHandle : list) << c.name;
        // The runner is connected to the hot key manager, so a command recorded there shows that
        // the window let the key through.
        EXPECT_EQ(!runner.run.empty(), c.reachesHotKeys) << c.name;
    }
}

TEST_F(ListKeysAndLabelsTest, ClicksOnALabelSelectItemsOfItsListAndLevel)
{
    struct Case
    {
        int clicks;
        int32_t clicked;
        std::vector<int32_t> selected;
    } cases[] = {
        {1, 1, {1}},       // the item
        {2, 0, {0, 2}},    // its list and level
        {2, 1, {1}},       // the only item of level 1
        {3, 1, {0, 1, 2}}, // its whole list
        {3, 4, {4}},       // another list
    };
    // The caret and the cleared flag wipe out the previous row, so the flag found set afterwards
    // comes from this call. Two clicks on "One" give {0, 2}: "Two" between them has another level,
    // and "Other", also level 0, belongs to another list.
    for (const Case &c : cases) {
        CaretAt(c.clicked, 0);
        doc->ListLabelSelection = false;
        Form().SelectListLabels({c.clicked, 0}, c.clicks);
        EXPECT_EQ(SelectedPars(), c.selected) << c.clicks << " clicks on " << c.clicked;
        EXPECT_TRUE(doc->ListLabelSelection);
    }
}

TEST_F(ListKeysAndLabelsTest, CtrlClicksAddAndRemoveItemsOfALabelSelection)
{
    CaretAt(0, 0);
    doc->ListLabelSelection = false;
    Form().SelectListLabels({0, 0}, 3);
    // The calls that add or remove an item pass the clicked paragraph a second time as the last
    // argument. Paragraph 4 was not selected and joins; paragraph 1 below was selected and drops
    // out, leaving a gap between 0 and 2.
    Form().SelectListLabels({4, 0}, 1, 4); // added
    EXPECT_EQ(SelectedPars(), (std::vector<int32_t>{0, 1, 2, 4}));
    Form().SelectListLabels({1, 0}, 1, 1); // removed
    EXPECT_EQ(SelectedPars(), (std::vector<int32_t>{0, 2, 4}));
    for (int32_t par : {0, 2, 4})
        Form().SelectListLabels({par, 0}, 1, par);
    // SelectedPars gives the same result for no range and for an empty one, so the flag is checked
    // separately: it must not outlive the last item.
    EXPECT_TRUE(SelectedPars().empty()) << "the last item removed";
    EXPECT_FALSE(doc->ListLabelSelection);
}

} // namespace
