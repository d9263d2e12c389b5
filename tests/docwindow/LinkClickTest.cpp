// A click on a hyperlink follows it only when the button goes up where it went down,
// with nothing selected before, and with the Ctrl+click option only with Ctrl held; a
// hyperlinked page reference takes the caret to its bookmark.
#include "HitTestFixture.h"

#include <algorithm>

#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/DocSelection.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"

namespace {

class LinkClickTest : public MouseTest
{
protected:
    LinkClickTest()
    {
        RegisterTextOperations();
        RegisterHyperlinkOperations();
        RegisterBookmarkOperations();
    }

    // "see the site now" with "site" (offsets 8 to 12) a link of the code.
    void MakeLinkDocument(const WideString &code)
    {
        MakeTextDocument({u"see the site now", u"target here"});
        DocSelection(*doc).SetSelection(0, 8, 0, 12, 0);
        InsertHyperlink(*doc, code, u"");
        DocSelection(*doc).CollapseSelection(0);
        LayOutAndShow();
    }
};

TEST_F(LinkClickTest, AClickFollowsAHyperlinkOnlyWhereItWentDown)
{
    const struct
    {
        const char *what;
        uint32_t editFlags;
        Qt::KeyboardModifiers keys;
        int moveBy; // pixels between the press and the release
        bool selected;
        bool followed;
    } cases[] = {
        {"plain click", 0, {}, 0, false, true},
        {"moved one pixel", 0, {}, 1, false, false},
        {"something was selected", 0, {}, 0, true, false},
        {"Ctrl+click option, plain click", kEditFlagCtrlClickFollowsLinks, {}, 0, false, false},
        {"Ctrl+click option, Ctrl held", kEditFlagCtrlClickFollowsLinks, Qt::ControlModifier, 0,
         false, true},
        {"Ctrl without the option", 0, Qt::ControlModifier, 0, false, true},
    };
    MakeLinkDocument(u"HYPERLINK \"http://x.org\"");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        editOptions.flags = c.editFlags;
        commands.run.clear();
        if (c.selected)
            DocSelection(*doc).SetSelection(1, 0, 1, 6, 0);
        const TPoint at = PointAt(0, 10);
        Send(QEvent::MouseButtonPress, at, c.keys);
        Send(QEvent::MouseButtonRelease, {at.x + c.moveBy, at.y}, c.keys);
        const bool followed =
            std::count(commands.run.begin(), commands.run.end(), kCmdOpenHyperlink) == 1;
        EXPECT_EQ(followed, c.followed);
        EXPECT_EQ(Form().StateFlags & dfsLinkClickPending, 0u);
        EXPECT_EQ(doc->Caret.Par, 0);
        DocSelection(*doc).CollapseSelection(0);
    }
}

TEST_F(LinkClickTest, AHyperlinkedPageReferenceGoesToItsBookmark)
{
    MakeLinkDocument(u"PAGEREF place \\h");
    // Inserted as a hyperlink; the code makes it a page reference.
    doc->Field(FindFieldOfType(*doc, {0, 9}, ftHyperlink))->Type = ftPageRef;
    DocSelection(*doc).SetSelection(1, 7, 1, 11, 0);
    InsertBookmark(*doc, u"place");
    DocSelection(*doc).CollapseSelection(0);
    doc->Caret = {0, 0};
    Click(PointAt(0, 10));
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Caret.Offset, 7);
}

} // namespace
