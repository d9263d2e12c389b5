// The Sections page's View/Edit link of a header, on a document of the running session:
// a header that a page shows is edited there; one that no page shows is offered in the
// preview window, and answering No changes nothing.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "dialogs/board/SectionPanelModel.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "files/DocumentDump.h"
#include "services/StoryPreview.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Clicks the View link through the panel model and checks the document, the messages and the undo
// history afterwards. The model's commands are routed to the running session, so a click acts on
// the real document. Three headers take three paths: one shown by a page is edited in place, an
// unused one with text leads to a question and a preview, and an unused blank one leads to an
// explanation only. The fixture's answer must be set before a click that asks, and the texts shown
// collect in messages.
class SectionHeaderFooterViewTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        // The model reaches the program only through this callback, so it must be set before the
        // first click.
        model_.ExecuteCommand = [](int32_t id) { ExecuteCommand(id); };
    }
    // Link ids run in blocks of kHeaderFooterActions, one block per header or footer kind. Kind 2,
    // for example, gives the base plus two blocks plus hfaView.
    static int32_t ViewLink(int32_t kind)
    {
        return kSectionLinkHeaderFooter + kHeaderFooterActions * kind + hfaView;
    }
    // Click is expected to return false for this link, whichever path it takes.
    void View(TDoc &doc, int32_t kind)
    {
        int32_t chosen = -1;
        EXPECT_FALSE(model_.Click(doc, 0, ViewLink(kind), chosen));
    }

    ScriptedFileDialogs dialogs_;
    TSectionPanelModel model_;
};

TEST_F(SectionHeaderFooterViewTest, AHeaderAPageShowsIsEditedThereAndClickedAgainLeft)
{
    TDoc &doc = OpenRtf(dialogs_, "heads.rtf", "{\\header Odd head\\par}Body");
    const ObjectHandle header = doc.Sections().front()->HeaderFooter[hfOddHeader];
    ASSERT_NE(header, kNoHandle);
    // Starting in draft view makes the change to print layout below the click's own doing.
    doc.SetViewMode(vmDraft);
    View(doc, hfOddHeader);
    EXPECT_EQ(doc.EditedHeaderFooter, header);
    EXPECT_EQ(doc.ViewMode(), vmPrintLayout);
    EXPECT_EQ(doc.EditedPage, 0);
    View(doc, hfOddHeader);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle) << "the edited header's link ends the editing";
    EXPECT_TRUE(messages.empty());
}

TEST_F(SectionHeaderFooterViewTest, AHeaderNoPageShowsIsOfferedInThePreviewWindow)
{
    // A first-page header without "different first page": no page uses it.
    TDoc &doc =
        OpenRtf(dialogs_, "first.rtf", "{\\header Odd head\\par}{\\headerf First head\\par}Body");
    // The header is stored in its slot even though no page uses it, which is the state the link
    // has to recognise.
    const ObjectHandle first = doc.Sections().front()->HeaderFooter[hfFirstHeader];
    ASSERT_NE(first, kNoHandle);
    TTextRange range;
    // The header's range is what the copy is made from, so the copied text must be the header's
    // alone, without the body.
    ASSERT_TRUE(GetFieldRange(doc, first, range));
    std::unique_ptr<TDoc> copy = CopyStoryDocument(doc, range);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DumpDocumentText(*copy), "First head\n") << "the preview's own document";

    const int32_t steps = doc.History().Count();
    bool previewed = false;
    // The preview is modal and holds up the click that opens it, so the closing step is queued
    // beforehand. It runs from the event loop, notes whether a page picture is there, and closes
    // the window so that View can return.
    QTimer::singleShot(0, [&previewed] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            const QLabel *page = window->findChild<QLabel *>();
            previewed = page && !page->pixmap().isNull();
            window->close();
        }
    });
    answer = mrNo;
    View(doc, hfFirstHeader);
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text.
    EXPECT_EQ(messages[0].rfind("Currently, none of the document pages use this header.", 0), 0u);
    EXPECT_NE(messages[0].find("pages for Section 1, and try again."), std::string::npos);
    EXPECT_TRUE(messages[0].ends_with(
        "Would you like to preview the contents of this header in a separate window?"));
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(doc.History().Count(), steps) << "No leaves the document as it was";
    EXPECT_FALSE(doc.Modified());

    answer = mrYes;
    View(doc, hfFirstHeader);
    EXPECT_TRUE(previewed) << "the header's page in the preview window";
    EXPECT_EQ(doc.History().Count(), steps);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(SectionHeaderFooterViewTest, ABlankHeaderNoPageShowsOnlyExplains)
{
    TDoc &doc = OpenRtf(dialogs_, "blank.rtf", "{\\headerf \\par}Body");
    ASSERT_NE(doc.Sections().front()->HeaderFooter[hfFirstHeader], kNoHandle);
    // Yes is set so that a preview question, if one were asked, would be accepted. The single
    // message must end with the explanation instead.
    answer = mrYes;
    View(doc, hfFirstHeader);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].ends_with("the bottom of the \"Section properties\" box."))
        << messages[0];
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
}

} // namespace
