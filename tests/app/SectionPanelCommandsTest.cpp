// The Sections page's commands through the command manager on a document of three
// sections: Section properties makes the caret's section the page's; the page's tools
// select the highlighted section, merge it with a neighbour, and say why they are disabled.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "sideboard/board/BoardMemories.h"

#include <string>
#include <vector>

namespace {

// Runs the section commands against a highlighted section and checks the sections, paragraphs,
// selection or refusal text that result. The highlight lives in the document's board memories,
// where Highlight sets it directly, so the tests need no panel. Most tests use a document with one
// paragraph per section, so paragraph and section indexes agree: paragraph 1 is "Two", in section
// 1. A refusal's reason is read straight after the command manager has been asked about the
// command.
class SectionPanelCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // The counter gives each file in a test its own name, sections1.rtf, then sections2.rtf, so a
    // later document does not reuse an earlier one's path.
    TDoc &Open(const std::string &body)
    {
        return OpenRtf(dialogs_, "sections" + std::to_string(++opened_) + ".rtf", body);
    }
    TDoc &OpenThreeSections() { return Open("One\\sect Two\\sect Three"); }
    static void Highlight(TDoc &doc, int32_t section)
    {
        // The ranges are brought up to date before a section is picked by index. A negative index
        // clears the highlight, and any other must be within the section list.
        doc.UpdateSectionRanges();
        BoardMemoriesOf(doc).section = section < 0 ? nullptr : doc.Sections()[size_t(section)];
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(SectionPanelCommandsTest, SectionPropertiesMakesTheCaretsSectionThePages)
{
    TDoc &doc = OpenThreeSections();
    Highlight(doc, 0);
    ResetFragment(doc.Selection());
    // The highlight is on section 0 and the caret in paragraph 1, so the command must move the
    // highlight to section 1 to pass.
    doc.Caret = {1, 0};
    ASSERT_TRUE(IsCommandEnabled(kCmdSectionProperties)) << GetDisabledReasonText();
    EXPECT_TRUE(ExecuteCommand(kCmdSectionProperties));
    EXPECT_EQ(BoardMemoriesOf(doc).section, doc.Sections()[1]);
}

TEST_F(SectionPanelCommandsTest, ToolsSayWhyTheyAreDisabled)
{
    // With a single section, merging is refused before any highlight has been set.
    TDoc &single = Open("Only");
    EXPECT_FALSE(IsCommandEnabled(kCmdMergeHighlightedAndNextSection));
    EXPECT_EQ(GetDisabledReasonText(), "there is only one section in the document");

    TDoc &doc = OpenThreeSections();
    ASSERT_NE(&doc, &single);
    struct Case
    {
        int32_t highlighted; // -1: none, and a selection over two sections
        TCommandId id;
        const char *reason; // empty when enabled
    } cases[] = {
        {0, kCmdMergeHighlightedAndPreviousSection,
         "the first document section selected in the Control Board above"},
        {0, kCmdMergeHighlightedAndNextSection, ""},
        {2, kCmdMergeHighlightedAndNextSection,
         "the last document section selected in the Control Board above"},
        {2, kCmdMergeHighlightedAndPreviousSection, ""},
        {1, kCmdSelectSectionInTheDocumentWindow, ""},
        {-1, kCmdSelectSectionInTheDocumentWindow,
         "no section selected in the Control Board above"},
    };
    for (const Case &c : cases) {
        Highlight(doc, c.highlighted);
        // The selection runs from inside paragraph 0 to inside paragraph 1, so it covers parts of
        // two sections. In the -1 case neither the highlight nor the selection then points to one
        // section.
        doc.Selection().SetRange(0, 1, 1, 1);
        const bool enabled = IsCommandEnabled(c.id);
        // An empty reason string marks a case that must be enabled, so one table covers both
        // outcomes.
        EXPECT_EQ(enabled, *c.reason == 0) << c.id << " with " << c.highlighted;
        if (!enabled) {
            EXPECT_EQ(GetDisabledReasonText(), c.reason) << c.id << " with " << c.highlighted;
        }
    }
}

TEST_F(SectionPanelCommandsTest, SelectingTakesTheHighlightedSectionWhole)
{
    TDoc &doc = OpenThreeSections();
    Highlight(doc, 1);
    ResetFragment(doc.Selection());
    // The caret is in section 0 while section 1 is highlighted, so a selection in paragraph 1
    // shows that the highlight decides.
    doc.Caret = {0, 0};
    ASSERT_TRUE(ExecuteCommand(kCmdSelectSectionInTheDocumentWindow)) << GetDisabledReasonText();
    ASSERT_TRUE(HasSelection(doc));
    const TTextRange &range = *doc.Selection().GetRange(0);
    EXPECT_EQ(range.Start.Par, 1);
    EXPECT_EQ(range.Start.Offset, 0);
    EXPECT_EQ(range.End.Par, 1);
}

// Each merge leaves two sections; undo brings the three back.
TEST_F(SectionPanelCommandsTest, MergingJoinsTheHighlightedSectionWithItsNeighbour)
{
    for (TCommandId id :
         {kCmdMergeHighlightedAndPreviousSection, kCmdMergeHighlightedAndNextSection}) {
        TDoc &doc = OpenThreeSections();
        // The middle section has a neighbour on each side, so both merge commands are enabled for
        // it. Each pass opens a new document and does not depend on the undo before it.
        Highlight(doc, 1);
        ASSERT_TRUE(ExecuteCommand(id)) << GetCommandName(id, 0) << ": " << GetDisabledReasonText();
        EXPECT_EQ(doc.Sections().size(), 2u) << GetCommandName(id, 0);
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(doc.Sections().size(), 3u) << GetCommandName(id, 0);
    }
}

// A middle section goes with its break; the last leaves the one before it last, with an
// empty paragraph where its text was. Undo brings the section back.
TEST_F(SectionPanelCommandsTest, DeletingRemovesTheHighlightedSectionAndItsText)
{
    struct Case
    {
        int32_t highlighted;
        // The main paragraphs expected after the deletion. Removing section 1 leaves "One" and
        // "Three", while removing section 2 leaves a third, empty paragraph.
        std::vector<std::string> left;
    } cases[] = {
        {1, {"One", "Three"}},
        {2, {"One", "Two", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.highlighted);
        TDoc &doc = OpenThreeSections();
        // The texts are taken before the deletion so that undo can be checked against the full
        // content as well as the section count.
        const std::vector<std::string> before = MainParagraphTexts(doc);
        Highlight(doc, c.highlighted);
        ASSERT_TRUE(ExecuteCommand(kCmdDeleteSection)) << GetDisabledReasonText();
        EXPECT_EQ(MainParagraphTexts(doc), c.left);
        // The section ranges are refreshed before the sections are counted, here and again after
        // the undo.
        doc.UpdateSectionRanges();
        EXPECT_EQ(doc.Sections().size(), 2u);
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(MainParagraphTexts(doc), before);
        doc.UpdateSectionRanges();
        EXPECT_EQ(doc.Sections().size(), 3u);
    }
}

} // namespace
