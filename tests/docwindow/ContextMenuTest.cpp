// The right button in a shown window: the context menu is composed of the groups of what
// lies under the mouse, with the separator rules; a press outside the selection moves
// the caret there first; a right click ends a left drag; the Magnifying Glass zooms out.
#include "HitTestFixture.h"

#include "document/OperationDispatcher.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/ContextMenuGroups.h"
#include "docwindow/mouse/ClickSelection.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"

#include <string>

namespace {

using Parts = std::vector<std::string>; // menu names, "-" for a separator before one

Parts Names(const std::vector<ContextMenuPart> &parts)
{
    Parts names;
    for (const ContextMenuPart &part : parts) {
        if (part.SeparatorBefore)
            names.push_back("-");
        names.push_back(part.Menu);
    }
    return names;
}

TEST(ContextMenuGroups, GroupsInBitOrderSeparatedExceptLinksUnderFields)
{
    const struct
    {
        uint16_t groups;
        Parts parts;
    } cases[] = {
        {cgClipboard | cgText, {"CLIPBRD", "-", "TXTFMT"}},
        {cgDropCap | cgClipboard | cgPicture, {"CLIPBRD", "-", "PIC", "-", "DROPCAP"}},
        {cgClipboard | cgField | cgHyperlink, {"CLIPBRD", "-", "FIELD", "HLINK"}},
        {cgClipboard | cgHyperlink, {"CLIPBRD", "-", "HLINK"}},
        {cgField | cgContents, {"FIELD", "TOC"}},
        {cgClipboard | cgHyperlink | cgContents | cgTable,
         {"CLIPBRD", "-", "HLINK", "TOC", "-", "TABLE"}},
        {cgText, {"TXTFMT"}},
        {cgClipboard | cgFootnote | cgEndnote, {"CLIPBRD", "-", "FOOTENDNOTE"}},
        {cgEndnote | cgTable, {"ENDNOTE", "-", "TABLE"}},
        {0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Names(ComposeContextMenu(c.groups)), c.parts) << c.groups;
}

class ContextMenuTest : public MouseTest
{
protected:
    ContextMenuTest()
    {
        RegisterTextOperations();
        RegisterHyperlinkOperations();
        RegisterNoteOperations();
    }

    void Right(QEvent::Type type, TPoint point) { SendButton(type, point, Qt::RightButton); }
    Parts RightClick(TPoint point)
    {
        commands.menus.clear();
        Right(QEvent::MouseButtonPress, point);
        Right(QEvent::MouseButtonRelease, point);
        return commands.menus.empty() ? Parts{"(none)"} : Names(commands.menus.back());
    }
};

TEST_F(ContextMenuTest, TheMenuFollowsWhatLiesUnderTheMouse)
{
    MakeTextDocument({u"see the site now", u"target here"});
    DocSelection(*doc).SetSelection(0, 8, 0, 12, 0);
    InsertHyperlink(*doc, u"HYPERLINK \"http://x.org\"", u"");
    DocSelection(*doc).CollapseSelection(0);
    LayOutAndShow();

    EXPECT_EQ(RightClick(PointAt(1, 2)), (Parts{"CLIPBRD", "-", "TXTFMT"}));
    EXPECT_EQ(doc->Caret.Par, 1) << "the caret went to the click";
    EXPECT_EQ(Form().ContextPos.Par, 1);
    EXPECT_EQ(RightClick(PointAt(0, 10)), (Parts{"CLIPBRD", "-", "TXTFMT", "-", "FIELD", "HLINK"}));

    // Inside the selection it stays; outside it gives way to the caret.
    DocSelection(*doc).SetSelection(1, 0, 1, 6, 0);
    RightClick(PointAt(1, 3));
    EXPECT_TRUE(HasSelection(*doc));
    RightClick(PointAt(0, 2));
    EXPECT_FALSE(HasSelection(*doc));
    EXPECT_EQ(doc->Caret.Par, 0);
}

TEST_F(ContextMenuTest, ARightClickEndsALeftDragAndTheMagnifierZoomsOut)
{
    MakeTextDocument({u"one two three four five"});
    const TPoint from = PointAt(0, 1);
    Send(QEvent::MouseButtonPress, from, {});
    Move(PointAt(0, 12));
    ASSERT_TRUE(Form().StateFlags & dfsDragSelect);
    Right(QEvent::MouseButtonRelease, PointAt(0, 12));
    EXPECT_FALSE(Form().StateFlags & dfsPressDragStates);

    mouseMode.mode = kMouseModeMagnifier;
    commands.run.clear();
    commands.menus.clear();
    Right(QEvent::MouseButtonPress, from);
    EXPECT_TRUE(commands.menus.empty());
    ASSERT_FALSE(commands.zoomAt.empty());
    EXPECT_EQ(commands.zoomAt.back().Enlarge, 0) << "a zoom step out";

    mouseMode.mode = 6; // picking a format: the right button leaves the mode
    Right(QEvent::MouseButtonPress, from);
    EXPECT_EQ(commands.run.back(), kCmdNormalMouseMode);
    mouseMode.mode = 0;
}

// The note group of a selection follows the references it holds: one kind gives its own
// group, both kinds the group of footnotes and endnotes.
TEST_F(ContextMenuTest, SelectedNoteReferencesChooseTheNoteGroup)
{
    MakeTextDocument({u"one two three"});
    auto note = [this](int32_t offset, uint8_t story) {
        DocSelection(*doc).SetSelection(0, offset, 0, offset, 0);
        doc->Caret = {0, offset, 0, 0};
        TInsertNote_Options options;
        options.Story = story;
        Perform(*doc, TInsertNoteRequest{options});
    };
    note(13, 2); // an endnote after "three"
    note(3, 1);  // a footnote after "one"
    constexpr uint16_t noteGroups = cgFootnote | cgEndnote | cgFootAndEndnote;
    const TPar &par = *doc->ParagraphAt(0);
    const int32_t end = par.Length() - 1;
    const auto two = int32_t(std::u16string_view(par.GetPlainText(), size_t(end)).find(u"two"));
    ASSERT_GT(two, 3);
    const struct
    {
        int32_t from, to;
        uint16_t groups;
    } cases[] = {
        {0, 5, cgFootnote},
        {end - 3, end, cgEndnote},
        {0, end, cgFootAndEndnote},
        {two, two + 3, 0},
    };
    for (const auto &c : cases) {
        DocSelection(*doc).SetSelection(0, c.from, 0, c.to, 0);
        EXPECT_EQ(SelectionContextGroups(*doc) & noteGroups, c.groups) << c.from << "-" << c.to;
    }
}

} // namespace
