// The Styles page: previews held between 4 and 14 points, selecting the text of a style
// (none, table cells and row ends), the page's hints, and re-basing and deleting a style
// as one undoable operation.
#include "dialogs/styles/StyleDropTree.h"
#include "dialogs/styles/StyleNameModel.h"
#include "dialogs/styles/StylePanelActions.h"
#include "dialogs/styles/StylePanelSelection.h"
#include "dialogs/styles/StylePreview.h"
#include "dialogs/styles/TStylePanel.h"

#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/FormatOperationHandlers.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "platform/Unicode.h"
#include "sideboard/board/BoardMemories.h"
#include "tests/dialogs/PlainStyles.h"
#include "tests/editing/TableOpsFixture.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"
#include "tests/support/ServiceBitmapFonts.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// Normal, then user styles: Base on Normal, Child on Base.
enum : int32_t
{
    // These are positions in the list assigned by the constructor, so the two must keep the same
    // order.
    kNormal = 0,
    kBase,
    kChild,
};

class StylesPage : public TableOpsTest
{
protected:
    // The hints describe fonts by name.
    static void SetUpTestSuite()
    {
        // Some tests create widgets, and Qt needs an application object before the first one.
        EnsureGuiApp();
        fonts.Ensure();
    }
    // The fonts are shared by the whole suite, so they are released once after its last test and
    // not after each one.
    static void TearDownTestSuite() { fonts.Release(); }
    static inline ServiceBitmapFonts fonts;
    StylesPage()
    {
        RegisterFormatOperationHandlers();
        AssignPlainStyles(doc->Styles(), {{u"Normal", bsNormal, -1},
                                          {u"Base", kUserStyleId, kNormal},
                                          {u"Child", kUserStyleId, kBase}});
    }

    // The style is written straight into the paragraph and not by an operation, so a later Undo
    // takes back only the operation being tested.
    void Carry(int32_t par, int32_t style) { doc->ParagraphAt(par)->Attrs().Style = style; }

    // A copy of the bases by index, taken before an operation and compared after a refusal or an
    // Undo.
    std::vector<int32_t> Bases() const
    {
        std::vector<int32_t> bases;
        for (int32_t i = 0; i < doc->Styles().Count(); ++i)
            bases.push_back(doc->Styles()[i].Base);
        return bases;
    }
};

TEST_F(StylesPage, PreviewSizesAreHeldBetweenFourAndFourteenPoints)
{
    const struct
    {
        // Sizes are in half points: 144 (72 points) is lowered to 28, 6 (3 points) is raised to 8,
        // and the limits themselves and 20 between them stay as they are.
        int32_t halfPoints, shown;
    } cases[] = {{144, 28}, {6, 8}, {20, 20}, {8, 8}, {28, 28}};
    for (const auto &c : cases) {
        TStyle &style = doc->Styles()[kChild];
        style.CharAttrs[caSize] = c.halfPoints;
        EXPECT_EQ(MakeStylePreview(style).Format[caSize], c.shown) << c.halfPoints;
    }
    // A size only the base sets is found through the chain, then held.
    ClearCharAttrs(doc->Styles()[kChild].CharAttrs);
    // The child has no size of its own now, so a result of 28 can only come from the base's 144
    // after it is held to the maximum.
    doc->Styles()[kBase].CharAttrs[caSize] = 144;
    const TStylePreview preview = MakeStylePreview(doc->Styles()[kChild]);
    EXPECT_EQ(preview.Format[caSize], kStylePreviewMaxHalfPoints);
    EXPECT_EQ(preview.Text, u"Child");
}

TEST_F(StylesPage, CountingAStyleNoParagraphCarriesGivesNothingAndSelectsNothing)
{
    Pars({"one{23=2}", "two{23=2}"});
    // The selection starts at offset 1 and not 0, so that a reset to the start of the paragraph
    // would be noticed.
    Select(1, 1, 1, 2);
    EXPECT_EQ(SelectTextWithPanelStyle(*doc, kChild, false), 0);
    ASSERT_EQ(doc->Selection().Count(), 1);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 1) << "the selection stays";
    EXPECT_EQ(doc->Caret.Offset, 2);
}

TEST_F(StylesPage, SelectsEveryParagraphOfTheStyleWithTheCaretAtTheLast)
{
    Pars({"one{23=2}", "two{23=2}", "three{23=2}", "four{23=2}"});
    Carry(0, kBase);
    Carry(2, kBase);
    // The caret is put in a paragraph without the style, so that any move by the calls below can
    // be seen.
    Caret(3, 0);
    // With true as the last argument the function only counts the paragraphs; with false it
    // selects them too and returns the same number.
    EXPECT_EQ(SelectTextWithPanelStyle(*doc, kBase, true), 2);
    EXPECT_EQ(doc->Caret.Par, 3) << "counting selects nothing";

    EXPECT_EQ(SelectTextWithPanelStyle(*doc, kBase, false), 2);
    // Paragraph 1 lies between the two and does not carry the style, so they need separate ranges.
    ASSERT_EQ(doc->Selection().Count(), 2);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Par, 0);
    EXPECT_EQ(doc->Selection().GetRange(1)->Start.Par, 2);
    EXPECT_EQ(doc->Caret.Par, 2);
}

TEST_F(StylesPage, ACellParagraphIsSelectedWithoutTheCellMarkUnlessTheWholeCellCarriesTheStyle)
{
    // Cell 0 holds "a" and "b", cell 1 "x", cell 2 "c"; then the row end.
    const int32_t first = Table({{1000, 2000, 3000}}, {{"a~b", "x", "c"}});
    // "a~b" makes two paragraphs, so the row runs a, b, x, c, row end from first to first + 4. The
    // paragraph b is the one that ends cell 0.
    const int32_t cellEnd = first + 1, lastCell = first + 3, rowEnd = first + 4;
    ASSERT_TRUE(IsRowEndPar(*doc, rowEnd));
    Carry(cellEnd, kBase);
    Carry(lastCell, kBase);
    Carry(rowEnd, kBase);

    // Three paragraphs carry the style, but the row end is not counted, which leaves two.
    EXPECT_EQ(SelectTextWithPanelStyle(*doc, kBase, false), 2) << "the row end is no text";
    ASSERT_EQ(doc->Selection().Count(), 2);
    const TTextRange &partOfCell = *doc->Selection().GetRange(0);
    EXPECT_EQ(partOfCell.Start.Par, cellEnd);
    // Paragraph a in the same cell does not carry the style, so the range for b stops one position
    // short of its full length and leaves out the cell mark.
    EXPECT_EQ(partOfCell.End.Offset, doc->ParagraphAt(cellEnd)->Length() - 1);
    const TTextRange &wholeCell = *doc->Selection().GetRange(1);
    // Paragraph c is all there is in its cell, so its range takes in the cell mark and reaches the
    // full length.
    EXPECT_EQ(wholeCell.End.Offset, doc->ParagraphAt(lastCell)->Length());
}

TEST_F(StylesPage, PopupDescriptionsSwitchTheHintsOfBothViews)
{
    Par("text{23=2}");
    TStylePanel panel;
    panel.resize(240, 400);
    panel.Refresh(*doc);
    ASSERT_EQ(panel.ListVw->count(), 3);
    // The box is cleared first so that the click below turns it on, whatever state the panel gave
    // it.
    panel.PopupChk->setChecked(false);
    panel.PopupChk->click();
    ASSERT_TRUE(panel.PopupChk->isChecked());
    EXPECT_FALSE(panel.ListVw->item(0)->toolTip().isEmpty());
    EXPECT_FALSE(panel.TreeVw->topLevelItem(0)->toolTip(0).isEmpty());
    panel.PopupChk->click();
    for (int i = 0; i < panel.ListVw->count(); ++i)
        EXPECT_TRUE(panel.ListVw->item(i)->toolTip().isEmpty());
    // The iterator also visits nested items, so hints left on derived styles would be found, not
    // only those on the top level.
    for (QTreeWidgetItemIterator it(panel.TreeVw); *it; ++it)
        EXPECT_TRUE((*it)->toolTip(0).isEmpty());
}

TEST_F(StylesPage, TheChosenStyleIsKeptInTheDocument)
{
    Par("text{23=2}");
    TStylePanel panel;
    // The name is stored before Refresh, which is where the panel reads the document's choice and
    // finds the style for it.
    BoardMemoriesOf(*doc).styleName = u"Child";
    panel.Refresh(*doc);
    EXPECT_EQ(panel.ChosenStyle(), kChild);
    panel.ListVw->setCurrentRow(0); // rows are sorted by name: Base, Child, Normal
    // Choosing a row writes the name back to the document, so the two directions are both covered.
    EXPECT_EQ(BoardMemoriesOf(*doc).styleName, u"Base");
    EXPECT_EQ(panel.ChosenStyle(), kBase);
}

TEST_F(StylesPage, ApplyingWithOnlyACaretStylesTheCaretsParagraph)
{
    Pars({"one{23=2}", "two{23=2}", "three{23=2}"});
    Caret(2, 1); // a click: the selection's range cleared, the caret apart
    // With nothing selected the style goes to the paragraph that holds the caret, number 2, and
    // one Undo takes it back.
    ApplyPanelStyle(*doc, kBase);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().Style, kBase);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, kNormal);
    Undo();
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().Style, kNormal);
}

TEST_F(StylesPage, DroppingAStyleOnItsOwnDerivedStyleIsRefusedAndChangesNothing)
{
    Par("text{23=2}");
    TStylePanel panel;
    panel.Refresh(*doc);
    const std::vector<int32_t> before = Bases();
    EXPECT_FALSE(panel.TreeVw->CanDrop(kBase, kChild));
    // The operation checks the drop for itself and does not rely on the tree having refused it:
    // Child already rests on Base, so the bases would form a loop.
    EXPECT_FALSE(RebasePanelStyle(*doc, kBase, kChild));
    EXPECT_EQ(Bases(), before);

    EXPECT_TRUE(panel.TreeVw->CanDrop(kChild, kNormal));
    ASSERT_TRUE(RebasePanelStyle(*doc, kChild, kNormal));
    EXPECT_EQ(doc->Styles()[kChild].Base, kNormal);
    EXPECT_EQ(BoardMemoriesOf(*doc).styleName, u"Child") << "the dropped style is chosen";
    Undo();
    EXPECT_EQ(Bases(), before) << "one operation, undone at once";
}

TEST_F(StylesPage, DeletingAStyleIsOneUndoableOperation)
{
    Pars({"one{23=2}", "two{23=2}"});
    Carry(1, kChild);
    // Any message box is answered with OK at once, so the test cannot stop to wait for a user.
    AnsweringMessageBox noQuestions(
        [](TMessageBoxModel &) { return std::optional<int32_t>(mrOk); });
    EXPECT_FALSE(DeletePanelStyle(*doc, kNormal)) << "built-in";
    ASSERT_TRUE(DeletePanelStyle(*doc, kChild));
    EXPECT_EQ(doc->Styles().Count(), 2);
    // Child was the last style, so its index 2 is out of range once two styles are left, and the
    // paragraph must not keep it.
    EXPECT_NE(doc->ParagraphAt(1)->Attrs().Style, kChild);
    Undo();
    ASSERT_EQ(doc->Styles().Count(), 3);
    EXPECT_EQ(doc->Styles()[kChild].Name, u"Child");
    // One Undo brings back both the style at its old index and the paragraph's link to it.
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, kChild);
}

// The style name dialog lists the display names sorted, picks an entry only by its exact
// name, and lets OK close on a listed name or on an empty one (no style).
TEST_F(StylesPage, StyleNameDialogAcceptsOnlyListedNamesOrNone)
{
    const StyleNameModel model(*doc);
    std::vector<std::string> listed;
    for (const StyleNameModel::Entry &entry : model.Entries())
        listed.push_back(platform::WideToUtf8(entry.Name));
    EXPECT_EQ(listed, (std::vector<std::string>{"Base", "Child", "Normal"}));
    EXPECT_FALSE(model.Entries()[0].Description.empty());

    struct Case
    {
        std::u16string typed;
        // The entry is a position in the sorted names, not a style index: "Child" is 1 here while
        // kChild is 2. An empty name and an unknown one both give -1, and only CheckOk tells them
        // apart.
        int32_t entry;
        const char *refusal; // nullptr: OK closes
    } cases[] = {
        {u"Child", 1, nullptr},
        {u"", -1, nullptr},
        {u"child", -1,
         "The \"child\" style is not present in the active document.\r\rPlease choose a "
         "style from the list, or clear the \"Style\" box."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed));
        EXPECT_EQ(model.EntryOf(c.typed), c.entry);
        std::vector<AnsiString> shown;
        const StyleNameQuestions questions{
            [&shown](const AnsiString &refusal) { shown.push_back(refusal); }};
        // OK is allowed just where no refusal is expected. "child" is refused because the name
        // must match in case too.
        EXPECT_EQ(model.CheckOk(c.typed, questions), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.refusal);
        }
    }
}

} // namespace
