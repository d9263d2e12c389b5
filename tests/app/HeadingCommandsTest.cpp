// Collapsing and expanding headings by command on a document of a running session, and
// the find panel's way to the text they hide: the note in its results with the count of
// hidden parts, the parts themselves, and expanding them all.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "app/core/TCommandManager.h"
#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/paragraphs/HeadingCollapse.h"
#include "embedded/CommandIds.h"
#include "sideboard/find/FindResultsMarkup.h"
#include "sideboard/find/TFindPanelModel.h"

namespace {

class HeadingCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Two headings, each over body paragraphs: 0 heading, 1-2 body, 3 heading, 4 body.
    TDoc &OpenOutline()
    {
        return OpenRtf(dialogs_, "outline.rtf",
                       "\\pard\\outlinelevel0 First\\par\\pard Body one\\par\\pard Body two\\par"
                       "\\pard\\outlinelevel0 Second\\par\\pard Body three");
    }
    static std::vector<int32_t> CollapsedHeadingsOf(TDoc &doc)
    {
        std::vector<int32_t> collapsed;
        for (int32_t p = 0; p < doc.ParagraphCount(); ++p)
            if (doc.ParagraphAt(p)->Attrs().Collapsed == 1)
                collapsed.push_back(p);
        return collapsed;
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(HeadingCommandsTest, CollapseAndExpandTheHeadingsAtTheCaretOrAll)
{
    TDoc &doc = OpenOutline();
    EXPECT_TRUE(IsCommandEnabled(kCmdCollapseAllHeadings));
    EXPECT_FALSE(IsCommandEnabled(kCmdExpandAllHeadings));
    ExecuteCommand(kCmdCollapseAllHeadings);
    EXPECT_EQ(CollapsedHeadingsOf(doc), (std::vector<int32_t>{0, 3}));
    EXPECT_FALSE(IsCommandEnabled(kCmdCollapseAllHeadings));

    // Nothing selected, the caret on the second heading: Expand takes that heading only.
    doc.Caret = {3, 1};
    ASSERT_TRUE(IsFragmentEmpty(&doc.Selection()));
    ExecuteCommand(kCmdExpandHeading);
    EXPECT_EQ(CollapsedHeadingsOf(doc), (std::vector<int32_t>{0}));
    EXPECT_FALSE(IsCommandEnabled(kCmdExpandHeading));
    ExecuteCommand(kCmdExpandAllHeadings);
    EXPECT_TRUE(CollapsedHeadingsOf(doc).empty());
}

TEST_F(HeadingCommandsTest, TheFindResultsOfferTheHiddenPartsToSelectOrExpand)
{
    TDoc &doc = OpenOutline();
    ExecuteCommand(kCmdCollapseAllHeadings);
    SearchStateOf(doc).PanelResumePar = -1; // the document's hits are collected: none
    QString results;
    AppendFindResults(doc, 0, u"outline.rtf", {}, results);
    EXPECT_TRUE(results.contains(QStringLiteral("collapsed document parts (2)")))
        << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("12000:0")));
    EXPECT_TRUE(results.contains(QStringLiteral("12001:0")));

    const std::unique_ptr<TCompoundFragment> hidden = CollapsedPartsFragment(doc);
    ASSERT_EQ(hidden->Count(), 2);
    EXPECT_EQ(hidden->GetRange(0)->Start.Par, 1);
    EXPECT_EQ(hidden->GetRange(0)->End.Par, 2);
    EXPECT_EQ(hidden->GetRange(1)->Start.Par, 4);

    GetFindPanelModel().SelectCollapsedParts(doc, true);
    EXPECT_TRUE(CollapsedHeadingsOf(doc).empty());
    results.clear();
    AppendFindResults(doc, 0, u"outline.rtf", {}, results);
    EXPECT_FALSE(results.contains(QStringLiteral("collapsed document parts")));
}

} // namespace
