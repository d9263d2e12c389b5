// The tool band hidden automatically: when it auto-hides (display mode 2, or shown in full
// screen without the toolbars kept, never while customising) and when it should be hidden
// now; and the category texts that name a toolbar with the counts of the selection.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/shell/toolbars/BandAutoHide.h"
#include "app/shell/toolbars/ToolbarCategoryText.h"
#include "dialogs/insert/HorizontalLineModel.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "foundation/settings/TOptionsHolder.h"

#include <gtest/gtest.h>

namespace {

// These tests check the two decisions about hiding the band and the texts of the toolbar
// categories, first as plain functions on facts and counts filled in by hand. The later tests open
// a real document, put notes, links or lines into it, select them and let GatherCategoryCounts
// fill the counts that ToolbarCategoryText turns into a name. The counts are a snapshot, so they
// have to be gathered again after the document or its selection changes.
TEST(BandAutoHide, TheDisplayModeAndFullScreenDecide)
{
    const struct
    {
        // In the table mode 0 does not hide the band, mode 1 hides it in full screen while bit 0x2
        // of fullScreenGui is clear, and mode 2 hides it in both kinds of window unless
        // customising.
        uint8_t mode;
        bool fullScreen;
        uint32_t fullScreenGui;
        bool customizing;
        bool hides;
    } cases[] = {
        {0, false, 0, false, false}, {1, false, 0, false, false}, {2, false, 0, false, true},
        {2, false, 0, true, false},  {1, true, 0, false, true},   {1, true, 0x2, false, false},
        {0, true, 0, false, false},  {2, true, 0x2, false, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BandAutoHides(c.mode, c.fullScreen, c.fullScreenGui, c.customizing), c.hides)
            << int(c.mode) << " " << c.fullScreen << " " << c.fullScreenGui << " " << c.customizing;
}

TEST(BandAutoHide, ThePointerAtTheEdgeOrOverTheBandHoldsIt)
{
    TBandHideFacts idle;
    idle.bandVisible = true;
    EXPECT_TRUE(BandShouldHide(idle)) << "idle and the pointer elsewhere";
    // Each check starts from a fresh copy of the idle facts, so that one changed fact alone
    // explains the result.
    TBandHideFacts f = idle;
    f.pointerAtEdge = true;
    EXPECT_FALSE(BandShouldHide(f));
    f = idle;
    f.pointerOverBand = true;
    EXPECT_FALSE(BandShouldHide(f));
    f = idle;
    f.bandIdle = false;
    EXPECT_FALSE(BandShouldHide(f)) << "a menu or pop-up of it is open";
    // The copy is not reset here: the band is still busy from the check above, which shows that an
    // open menu holds a visible band but does not bring back a hidden one.
    f.bandVisible = false;
    EXPECT_TRUE(BandShouldHide(f)) << "a hidden band is not shown by its own state";
    // These hide it even at the edge; customising keeps it whatever else holds.
    for (bool TBandHideFacts::*hider :
         {&TBandHideFacts::startupPending, &TBandHideFacts::applicationInactive,
          &TBandHideFacts::windowDisabled, &TBandHideFacts::mouseDragging}) {
        // The pointer at the edge would hold the band, so a true result proves that the fact set
        // through the member pointer outranks it; customising then outranks both.
        f = idle;
        f.pointerAtEdge = true;
        f.*hider = true;
        EXPECT_TRUE(BandShouldHide(f));
        f.customizing = true;
        EXPECT_FALSE(BandShouldHide(f));
    }
}

TEST(ToolbarCategoryText, ContextToolbarsCountWhatTheSelectionHolds)
{
    TCategoryCounts counts;
    // Lets the counts into the texts. With it cleared further down, category 20 reads "Picture"
    // although three pictures are still counted.
    counts.apply = true;
    counts.pictures = 3;
    counts.hyperlinks = 1;
    counts.footnotes = 2;
    counts.endnotes = 1;
    counts.dropCaps = 2;
    counts.horizontalLines = 4;
    counts.outlineList = true;
    EXPECT_EQ(ToolbarCategoryText(20, counts), "Pictures (3)");
    EXPECT_EQ(ToolbarCategoryText(11, counts), "Hyperlink") << "one gives the plain name";
    EXPECT_EQ(ToolbarCategoryText(22, counts), "Footnotes (2)");
    EXPECT_EQ(ToolbarCategoryText(23, counts), "Endnote");
    // The combined category takes the plural and a number even for the single endnote, unlike
    // category 23 just above.
    EXPECT_EQ(ToolbarCategoryText(24, counts), "Footnotes (2) &\rEndnotes (1)") << "always counted";
    EXPECT_EQ(ToolbarCategoryText(28, counts), "Drop Caps (2)");
    EXPECT_EQ(ToolbarCategoryText(21, counts), "Horizontal\rLines (4)");
    EXPECT_EQ(ToolbarCategoryText(16, counts), "Bulleted\rOutline List");
    EXPECT_EQ(ToolbarCategoryText(17, counts), "Numbered\rOutline List");
    EXPECT_EQ(ToolbarCategoryText(0, counts), "File");
    counts.apply = false; // customising, or no document
    EXPECT_EQ(ToolbarCategoryText(20, counts), "Picture");
    EXPECT_EQ(ToolbarCategoryText(24, counts), "Footnote &\rEndnote");
}

class CategoryCountsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
    }
    ScriptedFileDialogs dialogs_;
};

TEST_F(CategoryCountsTest, TheNotesOfTheSelectionAreCounted)
{
    TDoc &doc = OpenRtf(dialogs_, "notes.rtf", "abcdefgh");
    for (auto [offset, id] :
         {std::pair{6, kCmdInsertFootnote}, {4, kCmdInsertEndnote}, {2, kCmdInsertFootnote}}) {
        // The notes go in from right to left, at 6, 4 and 2, so a reference character already
        // inserted cannot shift an offset still to come. Eight letters and three references make
        // the 11 selected below.
        doc.Selection().SetRange(0, offset, 0, offset);
        doc.Caret = {0, offset, 0, 0};
        ExecuteCommand(id);
    }
    doc.Selection().SetRange(0, 0, 0, 11); // the text and its three references
    doc.Caret = {0, 11, 0, 0};
    const TCategoryCounts counts = GatherCategoryCounts(&doc, false);
    EXPECT_EQ(counts.footnotes, 2);
    EXPECT_EQ(counts.endnotes, 1);
    EXPECT_EQ(ToolbarCategoryText(22, counts), "Footnotes (2)");
    EXPECT_EQ(ToolbarCategoryText(24, counts), "Footnotes (2) &\rEndnotes (1)");
    EXPECT_FALSE(GatherCategoryCounts(&doc, true).apply) << "customising shows the names";
    // A null document is accepted and gives counts that do not apply.
    EXPECT_FALSE(GatherCategoryCounts(nullptr, false).apply);
}

TEST_F(CategoryCountsTest, TheHyperlinksAndHorizontalLinesOfTheSelectionAreCounted)
{
    // Lets the insert commands below run without a dialog to answer.
    GetOptionsHolder().General.Flags |= int32_t(kFlagNoHorizontalLineDialog);
    TDoc &doc =
        OpenRtf(dialogs_, "links.rtf",
                "{\\field{\\*\\fldinst HYPERLINK \"http://a.example/\"}{\\fldrslt one}} and "
                "{\\field{\\*\\fldinst HYPERLINK \"http://b.example/\"}{\\fldrslt two}}");
    // One less than the length, which leaves the paragraph's end mark out of the selection.
    const int32_t end = doc.ParagraphAt(0)->Length() - 1;
    doc.Selection().SetRange(0, 0, 0, end);
    doc.Caret = {0, end, 0, 0};
    TCategoryCounts counts = GatherCategoryCounts(&doc, false);
    EXPECT_EQ(counts.hyperlinks, 2);
    EXPECT_EQ(ToolbarCategoryText(11, counts), "Hyperlinks (2)");
    EXPECT_EQ(counts.horizontalLines, 0);

    // Two lines after the text, then everything selected.
    for (int i = 0; i < 2; ++i) {
        // Looked up on each pass because inserting a line can add paragraphs. Dropping the
        // selection first matters too: it still covers the whole text, and the line should go in
        // at the caret.
        const int32_t last = doc.ParagraphCount() - 1;
        ResetFragment(doc.Selection());
        doc.Caret = doc.Anchor = {last, doc.ParagraphAt(last)->Length() - 1};
        ExecuteCommand(kCmdInsertHorizontalLine);
    }
    const int32_t last = doc.ParagraphCount() - 1;
    doc.Selection().SetRange(0, 0, last, doc.ParagraphAt(last)->Length() - 1);
    doc.Caret = {last, doc.ParagraphAt(last)->Length() - 1, 0, 0};
    counts = GatherCategoryCounts(&doc, false);
    EXPECT_EQ(counts.horizontalLines, 2);
    EXPECT_EQ(ToolbarCategoryText(21, counts), "Horizontal\rLines (2)");
}

} // namespace
