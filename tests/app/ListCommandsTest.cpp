// List commands run through the command manager on an opened document with a two-level
// numbered list: what each does to the items, whether it is enabled, and that one undo
// takes the change back.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/lists/ListLabels.h"
#include "foundation/fonts/TFontManager.h"
#include "sideboard/lists/BulletChoosers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <string>
#include <vector>

namespace {

// Level 0 "1." with labels of 16 points, level 1 "a.".
const std::string kListTables =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
    "\\fs32\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext \\'02\\'01.;}"
    "\\fi-360\\li1440}\\listid5}}"
    "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}";
// One level of bullets.
const std::string kBulletListTables =
    "{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}"
    "\\fi-360\\li720}\\listid7}}"
    "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";

// The user's answers to the bullet choosers.
class ScriptedBulletChoosers : public BulletChooserDialogs
{
public:
    bool SymbolsAvailable() const override { return true; }
    bool FontsAvailable() const override { return true; }
    // Sets the face even when the answer is a cancel; a symbol of 0, the default, means that
    // nothing was chosen.
    char16_t ChooseSymbol(WideString &face, char16_t) override
    {
        face = u"Wingdings";
        return symbol;
    }
    bool ChooseFont(TCharAttrs &) override { return false; }
    // An empty picture path counts as a cancelled dialog, so a test must set the path before it
    // runs the picture command.
    bool ChoosePicture(WideString &fileName, const WideString &, int32_t &fileType) override
    {
        fileName = picture;
        fileType = 7;
        return !picture.empty();
    }
    char16_t symbol = 0;
    WideString picture;
};

class ListCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // The items, one per text, all in list 1 at level 0; the caret in the given item.
    TDoc &OpenList(const std::vector<std::string> &items, int32_t caretItem,
                   const std::string &tables = kListTables)
    {
        // Both list tables define override 1, so the same \ls1 paragraphs serve for numbers and
        // bullets. Item i becomes paragraph i, and the closing \pard puts "After" outside the
        // list, at the index equal to the number of items.
        std::string body;
        for (const std::string &item : items)
            body += "\\pard\\ls1\\fi-360\\li720 " + item + "\\par";
        const std::string name = root_ + "/list" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + tables + body + "\\pard After\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        SelectItems(doc, caretItem, caretItem);
        return doc;
    }
    // Selects from the start of the first item to just past the first character of the last one,
    // with the caret at that end. The paragraph format of the selection is copied by hand from the
    // last item, because the test sets the selection directly; a stale format would let a
    // command's state speak of an earlier paragraph.
    static void SelectItems(TDoc &doc, int32_t first, int32_t last)
    {
        doc.Selection().SetRange(first, 0, last, 1);
        doc.Caret = {last, 1};
        doc.SelectionParFormat = doc.ParagraphAt(last)->Attrs();
    }
    // Brings the labels up to date before reading one, since a command may have changed the
    // numbering. A paragraph without a label gives an empty string, and a numbered one gives its
    // label with the space after it, as in "1. ".
    static std::u16string Label(TDoc &doc, int32_t par)
    {
        UpdateListLabels(doc);
        return doc.ParagraphAt(par)->HasListLabel() ? doc.ParagraphAt(par)->GetListLabelText()
                                                    : u"";
    }
    static std::vector<std::u16string> Labels(TDoc &doc, int32_t count)
    {
        std::vector<std::u16string> labels;
        for (int32_t i = 0; i < count; ++i)
            labels.push_back(Label(doc, i));
        return labels;
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ListCommandsTest, CommandsChangeTheItemsAndUndoTakesThemBack)
{
    using Labels_ = std::vector<std::u16string>;
    // The expected labels cover all three items, so they also show the effect on the neighbours.
    // Demoting "Two" makes it "a. " and moves "Three" up to "2. ", and removing the number of
    // "Two" leaves it empty with "Three" again at "2. ".
    struct Case
    {
        TCommandId id;
        int32_t first, last; // the selected items
        Labels_ expected;
        bool caretOnly = false; // nothing selected: the caret stands in the last item
    } cases[] = {
        {kCmdDemoteListItem9341, 1, 1, {u"1. ", u"a. ", u"2. "}},
        {kCmdDemoteListItem9341, 1, 1, {u"1. ", u"a. ", u"2. "}, true},
        {kCmdDemoteListItem9343, 1, 2, {u"1. ", u"a. ", u"b. "}},
        {kCmdStartNewList, 2, 2, {u"1. ", u"2. ", u"1. "}},
        {kCmdRemoveNumbering, 1, 1, {u"1. ", u"", u"2. "}},
        {kCmdRemoveBullets, 0, 2, {u"", u"", u""}},
    };
    // Every case opens a fresh document, so the handles, labels and undo history of one case
    // cannot reach the next.
    for (const Case &c : cases) {
        TDoc &doc = OpenList({"One", "Two", "Three"}, 0);
        SelectItems(doc, c.first, c.last);
        // Drops the selected range but leaves the caret in the last item, so the command has to
        // find its item from the caret.
        if (c.caretOnly)
            ResetFragment(doc.Selection());
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        EXPECT_EQ(Labels(doc, 3), c.expected) << c.id;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Labels(doc, 3), (Labels_{u"1. ", u"2. ", u"3. "})) << "undone " << c.id;
    }
}

TEST_F(ListCommandsTest, LabelSizesShrinkAndGrowUntilTheirBounds)
{
    // The level's \fs32 is 32 half-points, that is 16 points. One step down gives 27 and one step
    // up gives 37, and the bullet commands are expected to do the same to this numbered level as
    // the number commands.
    struct Case
    {
        TCommandId id;
        int32_t expected; // half-points
    } cases[] = {{kCmdDecreaseNumberSize, 27},
                 {kCmdIncreaseNumberSize, 37},
                 {kCmdDecreaseBulletSize, 27},
                 {kCmdIncreaseBulletSize, 37}};
    for (const Case &c : cases) {
        TDoc &doc = OpenList({"One", "Two"}, 1);
        // The size is read through the handle taken before the command, so the test also requires
        // that the list itself is changed and not replaced by a new one for the item.
        const ObjectHandle list = doc.ParagraphAt(0)->Attrs().List;
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        EXPECT_EQ(doc.List(list)->Levels[0].LabelFormat[caSize], c.expected) << c.id;
    }
    TDoc &doc = OpenList({"One"}, 0);
    // At 144 half-points, or 72 points, the label is as large as the command allows: growing is
    // disabled while shrinking stays enabled.
    doc.List(doc.ParagraphAt(0)->Attrs().List)->Levels[0].LabelFormat[caSize] = 144;
    EXPECT_FALSE(IsCommandEnabled(kCmdIncreaseNumberSize));
    EXPECT_TRUE(IsCommandEnabled(kCmdDecreaseNumberSize));
    doc.Selection().SetRange(1, 0, 1, 1); // "After", outside the list
    doc.Caret = {1, 1};
    EXPECT_FALSE(IsCommandEnabled(kCmdDecreaseNumberSize));
}

TEST_F(ListCommandsTest, PromotionAndNewListsNeedSomethingToChange)
{
    TDoc &doc = OpenList({"One", "Two"}, 0);
    EXPECT_FALSE(IsCommandEnabled(kCmdPromoteListItem9340)) << "level 0";
    EXPECT_TRUE(IsCommandEnabled(kCmdDemoteListItem9341));
    EXPECT_FALSE(IsCommandEnabled(kCmdStartNewList)) << "the list's first item";
    EXPECT_FALSE(IsCommandEnabled(kCmdResumePreviousList)) << "no list before";
    // The second item has one before it in the list, so a new list can start here. Both items then
    // read "1. ", and resuming the previous list turns the second back into "2. ".
    SelectItems(doc, 1, 1);
    EXPECT_TRUE(IsCommandEnabled(kCmdStartNewList));
    ExecuteCommand(kCmdStartNewList);
    EXPECT_EQ(Labels(doc, 2), (std::vector<std::u16string>{u"1. ", u"1. "}));
    ASSERT_TRUE(IsCommandEnabled(kCmdResumePreviousList));
    ExecuteCommand(kCmdResumePreviousList);
    EXPECT_EQ(Labels(doc, 2), (std::vector<std::u16string>{u"1. ", u"2. "}));
}

TEST_F(ListCommandsTest, AManualListKeepsItsLabelsAsText)
{
    TDoc &doc = OpenList({"One", "Two"}, 1);
    ASSERT_TRUE(IsCommandEnabled(kCmdConvertToManualList9381));
    ExecuteCommand(kCmdConvertToManualList9381);
    // The items have left the list, and their labels are now the first characters of the text. The
    // index into "12" picks the expected digit: '1' for paragraph 0 and '2' for paragraph 1.
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(doc.ParagraphAt(i)->Attrs().List, kNoHandle);
        EXPECT_EQ(doc.ParagraphAt(i)->CharAt(0), u"12"[i]);
        EXPECT_EQ(doc.ParagraphAt(i)->CharAt(1), u'.');
    }
}

TEST_F(ListCommandsTest, BulletsAndNumberingToggleTheirOwnKindAndReplaceTheOther)
{
    // A command that matches the list's kind starts in state 1 and takes the item out of the list.
    // The opposite command starts in state 0 and puts the item in a list of its own kind.
    struct Case
    {
        const char *name;
        const std::string &tables;
        TCommandId id;
        int stateBefore;
        bool listAfter;
        bool bulletAfter;
    } cases[] = {
        {"bullets on bullets", kBulletListTables, kCmdBullets, 1, false, false},
        {"bullets on numbers", kListTables, kCmdBullets, 0, true, true},
        {"numbering on numbers", kListTables, kCmdNumbering, 1, false, false},
        {"numbering on bullets", kBulletListTables, kCmdNumbering, 0, true, false},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenList({"One", "Two"}, 0, c.tables);
        // Only item 0 is selected, so item 1 must still carry this handle afterwards, whether item
        // 0 left the list or changed its kind.
        const ObjectHandle before = doc.ParagraphAt(0)->Attrs().List;
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.name;
        EXPECT_EQ(GetCommandState(c.id), c.stateBefore) << c.name;
        ExecuteCommand(c.id);
        const ObjectHandle after = doc.ParagraphAt(0)->Attrs().List;
        EXPECT_EQ(after != kNoHandle, c.listAfter) << c.name;
        EXPECT_EQ(doc.ParagraphAt(1)->Attrs().List, before) << c.name << ": the other item";
        if (!c.listAfter)
            continue;
        // A new handle shows that the shared list was not turned into the other kind, which would
        // have changed the second item as well.
        EXPECT_NE(after, before) << c.name;
        ASSERT_NE(doc.List(after), nullptr) << c.name;
        EXPECT_EQ(doc.List(after)->IsBulletLevel(0), c.bulletAfter) << c.name;
        // The format kept with the selection still names the old list, so it is copied again
        // before the state is asked for.
        doc.SelectionParFormat = doc.ParagraphAt(0)->Attrs();
        EXPECT_EQ(GetCommandState(c.id), 1) << c.name << ": the state follows";
    }
}

TEST_F(ListCommandsTest, StartNewListRestartsFromTheCaretToTheStorysEnd)
{
    TDoc &doc = OpenList({"One", "Two", "Three", "Four", "Five"}, 2);
    // With no range selected, the new list takes the caret's item and all that follow: "Three",
    // "Four" and "Five" become 1 to 3, while the first two items stay together in the old list.
    ResetFragment(doc.Selection());
    ASSERT_TRUE(IsCommandEnabled(kCmdStartNewList));
    ExecuteCommand(kCmdStartNewList);
    EXPECT_EQ(Labels(doc, 5),
              (std::vector<std::u16string>{u"1. ", u"2. ", u"1. ", u"2. ", u"3. "}));
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().List, doc.ParagraphAt(1)->Attrs().List);
    EXPECT_NE(doc.ParagraphAt(1)->Attrs().List, doc.ParagraphAt(4)->Attrs().List);
}

TEST_F(ListCommandsTest, SelectListAndLevelTakeEveryItemOfTheStory)
{
    TDoc &doc = OpenList({"One", "Two", "Three"}, 0);
    SelectItems(doc, 1, 1);
    // Demoting the middle item leaves the levels 0, 1, 0. Selecting level 0 must therefore give
    // items 0 and 2 as separate ranges, and selecting level 1 gives item 1 alone.
    ExecuteCommand(kCmdDemoteListItem9341);
    struct Case
    {
        TCommandId id;
        int32_t caretItem;
        std::vector<int32_t> selected; // the items, in order
    } cases[] = {
        {kCmdSelectList9562, 1, {0, 1, 2}},
        {kCmdSelectListLevel9564, 0, {0, 2}},
        {kCmdSelectListLevel9565, 1, {1}},
    };
    for (const Case &c : cases) {
        SelectItems(doc, c.caretItem, c.caretItem);
        ResetFragment(doc.Selection());
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        std::vector<int32_t> selected;
        // Flattens the ranges into paragraph numbers. A paragraph touched by two neighbouring
        // ranges is counted once, and paragraph 3 is left out because a range may end at the start
        // of "After".
        for (int32_t r = 0; r < doc.Selection().Count(); ++r)
            for (int32_t p = doc.Selection().GetRange(r)->Start.Par;
                 p <= doc.Selection().GetRange(r)->End.Par; ++p)
                if (p < 3 && (selected.empty() || selected.back() != p))
                    selected.push_back(p);
        EXPECT_EQ(selected, c.selected) << c.id;
    }
    // Outside the list there is nothing to select; over two levels no one level.
    doc.Selection().SetRange(3, 0, 3, 1);
    doc.Caret = {3, 1};
    doc.SelectionParFormat = doc.ParagraphAt(3)->Attrs();
    EXPECT_FALSE(IsCommandEnabled(kCmdSelectList9562));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), 88);
    SelectItems(doc, 0, 1);
    // SelectItems copies the format of the last item alone, so the state is worked out anew over
    // both items. They share a list but not a level, which leaves the list command enabled and the
    // level command disabled.
    DocSelection(doc).UpdateSelectionState();
    EXPECT_TRUE(IsCommandEnabled(kCmdSelectList9563));
    EXPECT_FALSE(IsCommandEnabled(kCmdSelectListLevel9564));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), 33);
}

TEST_F(ListCommandsTest, BulletChoicesNeedABulletLevelAndGoToTheSelectionOrTheWholeList)
{
    ScriptedBulletChoosers choosers;
    // Declared after the choosers, so it is taken out of the slot before they are destroyed.
    ScopedService<BulletChooserDialogs> installed(BulletChooserDialogsSlot(), choosers);
    constexpr uint8_t kNotOneBulletLevel = 87;
    constexpr uint8_t kNoPictureBullet = 41;
    OpenList({"One", "Two"}, 0);
    for (TCommandId id :
         {kCmdChooseBulletSymbol, kCmdChooseBulletPicture, kCmdSendBulletPictureToClipboard}) {
        EXPECT_FALSE(IsCommandEnabled(id)) << id << " on a numbered list";
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), kNotOneBulletLevel) << id;
    }

    TDoc &doc = OpenList({"One", "Two"}, 0, kBulletListTables);
    const ObjectHandle list = doc.ParagraphAt(0)->Attrs().List;
    EXPECT_TRUE(IsCommandEnabled(kCmdChooseBulletSymbol));
    // The bullets of this list are characters, so there is no picture to send although the level
    // is a bullet level.
    EXPECT_FALSE(IsCommandEnabled(kCmdSendBulletPictureToClipboard));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), kNoPictureBullet);

    // Cancelled: nothing changes. One item of two: it goes over to a list of its own.
    ExecuteCommand(kCmdChooseBulletSymbol);
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().List, list);
    choosers.symbol = u'v';
    ExecuteCommand(kCmdChooseBulletSymbol);
    // The chosen symbol goes to a separate list made for the selected item. The second item keeps
    // the old list, whose bullet is still U+2022, the 8226 of the list table.
    const ObjectHandle own = doc.ParagraphAt(0)->Attrs().List;
    ASSERT_NE(own, list);
    EXPECT_EQ(doc.List(own)->Levels[0].LevelText, u"v");
    EXPECT_EQ(FontManager().Font(doc.List(own)->Levels[0].LabelFormat[caFont])->name, u"Wingdings");
    EXPECT_EQ(doc.ParagraphAt(1)->Attrs().List, list);
    EXPECT_EQ(doc.List(list)->Levels[0].LevelText, u"\u2022");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().List, list) << "one undo step";

    // The whole list selected: the list itself takes the picture.
    const QString png = QString::fromStdString(root_) + "/bullet.png";
    // The chooser answers with a file name, so a real picture has to stand on disk for the command
    // to load.
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    choosers.picture = png.toStdU16String();
    SelectItems(doc, 0, 1);
    ExecuteCommand(kCmdChooseBulletPicture);
    // With both items selected no separate list is needed: the handles stay the same and the
    // list's level 0 gains a shape for the picture.
    EXPECT_EQ(doc.ParagraphAt(0)->Attrs().List, list);
    EXPECT_EQ(doc.ParagraphAt(1)->Attrs().List, list);
    const ObjectHandle shape = doc.List(list)->Levels[0].PictureBullet;
    ASSERT_NE(shape, kNoHandle);
    ASSERT_NE(doc.Shape(shape), nullptr);

    ASSERT_TRUE(IsCommandEnabled(kCmdSendBulletPictureToClipboard));
    // Cleared first, so that content left by an earlier copy cannot pass for the picture.
    QGuiApplication::clipboard()->clear();
    ExecuteCommand(kCmdSendBulletPictureToClipboard);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/rtf") || data->hasImage()) << "the picture was copied";
    // The last document is again the one under test, so any document made for the copy must have
    // been closed by the time the command returns.
    EXPECT_EQ(Dispatcher().Document(Dispatcher().DocumentCount() - 1), &doc)
        << "the picture's document is gone again";
}

} // namespace
