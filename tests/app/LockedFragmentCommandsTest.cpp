// The commands on locked fragments in a running session: they act on the rows highlighted
// on the program's Selection page and stay disabled while nothing is highlighted there,
// and the ones that change the text stay disabled while a header is edited.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/EnabledRuleContext.h"
#include "app/wiring/ProgramBoardPages.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/TCompoundFragment.h"
#include "embedded/CommandIds.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TSelPanel.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>
#include <vector>

namespace {

// The two reasons the commands must report while disabled: 96 when the document has no locked
// range, 97 when it has some but no row of the page is highlighted.
constexpr uint8_t kNoLockedFragment = 96;
constexpr uint8_t kNoHighlightedFragment = 97;

const TCommandId kFragmentCommands[] = {kCmdExcludeFromLockedSelection, kCmdDeleteLockedFragment,
                                        kCmdCopyLockedFragment, kCmdReselectLockedFragment};

class LockedFragmentCommandsTest : public SessionFixture
{
protected:
    // The session must start first, and the board pages must be registered before ShowPage, which
    // uses the entry for cbSelection without checking it.
    void SetUp() override
    {
        StartSession(dialogs_);
        RegisterProgramBoardPages();
    }
    void TearDown() override
    {
        // ShowPage creates the page without a parent, so it has to be deleted here, before the
        // pages are cleared and the session ends. If no page was shown the pointer is null and the
        // delete does nothing.
        delete ControlBoardPageInstance(cbSelection).data();
        ClearControlBoardPages();
        SessionFixture::TearDown();
    }

    TDoc &Open(const std::string &body)
    {
        // The counter gives each document of one test its own file name (doc1.rtf, doc2.rtf), as a
        // test may open several.
        return OpenRtf(dialogs_, "doc" + std::to_string(++opened_) + ".rtf", body);
    }
    // "alpha beta gamma delta" with alpha and gamma locked and the caret in beta.
    TDoc &OpenLocked()
    {
        TDoc &doc = Open("alpha beta gamma delta");
        // Offsets count from 0 and the end is exclusive: 0-5 is "alpha", 11-16 is "gamma". The
        // lock command works on the current selection, so each range is selected and locked in
        // turn.
        for (const auto &[start, end] : {std::pair{0, 5}, std::pair{11, 16}}) {
            doc.Selection().SetRange(0, start, 0, end);
            doc.Caret = {0, end};
            ExecuteCommand(kCmdLockSelection);
        }
        // Collapses the selection to offset 7, inside "beta" and outside both locked ranges, so a
        // command that moves the caret or selects something shows up.
        doc.Selection().SetRange(0, 7, 0, 7);
        doc.Caret = {0, 7};
        return doc;
    }

    // The Selection page as the board shows it, refreshed for doc, with the rows highlighted.
    TSelPanel &ShowPage(TDoc &doc, const std::vector<int32_t> &rows)
    {
        // A reference to the board's own slot: the page created below is stored there, where a
        // later call reuses it and TearDown finds it.
        QPointer<QWidget> &instance = ControlBoardPageInstance(cbSelection);
        const TControlBoardPageEntry *entry = ControlBoardPageEntry(cbSelection);
        if (!instance)
            instance = entry->create(nullptr);
        // The refresh has to come before the highlighting, since the rows depend on the document.
        // Rows count from 0 and must exist.
        entry->refresh(*instance, doc);
        auto &page = static_cast<TSelPanel &>(*instance);
        page.List().clearSelection();
        for (int32_t row : rows)
            page.List().item(row)->setSelected(true);
        return page;
    }

    // The texts of the fragment's ranges in the first paragraph; none for a caret.
    static std::vector<std::string> Texts(const TDoc &doc, const TCompoundFragment &fragment)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; !IsFragmentEmpty(&fragment) && i < fragment.Count(); ++i) {
            // Only the offsets are used, so the ranges must lie within the first paragraph, as
            // they do in these one-paragraph documents.
            const TTextRange &range = *fragment.GetRange(i);
            texts.push_back(FirstParagraphText(doc).substr(
                size_t(range.Start.Offset), size_t(range.End.Offset - range.Start.Offset)));
        }
        return texts;
    }
    static std::vector<std::string> LockedTexts(TDoc &doc)
    {
        UpdateFieldPositions(doc);
        return Texts(doc, doc.FieldRegistry().LockedRanges());
    }

    // The manager keeps only the last reason, so the command is queried first and the reason read
    // straight after it.
    uint8_t DisabledReason(TCommandId id)
    {
        EXPECT_FALSE(IsCommandEnabled(id)) << id;
        return GetCommandManager().LastDisabledReason();
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(LockedFragmentCommandsTest, TheyNeedALockedFragmentHighlightedOnTheSelectionPage)
{
    TDoc &plain = Open("nothing locked");
    ShowPage(plain, {});
    for (TCommandId id : kFragmentCommands)
        EXPECT_EQ(DisabledReason(id), kNoLockedFragment) << id;

    TDoc &doc = OpenLocked();
    TSelPanel &page = ShowPage(doc, {});
    ASSERT_EQ(page.RowTexts().size(), 2u);
    for (TCommandId id : kFragmentCommands)
        EXPECT_EQ(DisabledReason(id), kNoHighlightedFragment) << id;
    // Row 1 is "gamma", the second locked range. One highlighted row is enough to enable all four
    // commands.
    ShowPage(doc, {1});
    for (TCommandId id : kFragmentCommands)
        EXPECT_TRUE(IsCommandEnabled(id)) << id;

    ExecuteCommand(kCmdHeaderFooter);
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    // The highlight is still there, so header editing alone disables these two. Copying and
    // reselecting leave the text and the locks as they are and stay enabled.
    EXPECT_EQ(DisabledReason(kCmdExcludeFromLockedSelection), drHeaderFooter);
    EXPECT_EQ(DisabledReason(kCmdDeleteLockedFragment), drHeaderFooter);
    EXPECT_TRUE(IsCommandEnabled(kCmdCopyLockedFragment));
    ASSERT_TRUE(IsCommandEnabled(kCmdReselectLockedFragment));
    ExecuteCommand(kCmdReselectLockedFragment);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle) << "header editing is left first";
}

TEST_F(LockedFragmentCommandsTest, EachActsOnTheHighlightedFragmentsOnly)
{
    struct Case
    {
        TCommandId id;
        std::string text;
        std::vector<std::string> locked;
        std::vector<std::string> selected; // afterwards
        int32_t caret;
    };
    // Row 1, "gamma" at 11-16, is highlighted each time. Excluding drops its lock but keeps the
    // text; deleting removes five characters, which leaves two spaces and the caret at 11; copying
    // changes nothing in the document; reselecting puts the caret at 11, the start of the range.
    const Case cases[] = {
        {kCmdExcludeFromLockedSelection, "alpha beta gamma delta", {"alpha"}, {}, 7},
        {kCmdDeleteLockedFragment, "alpha beta  delta", {"alpha"}, {}, 11},
        {kCmdCopyLockedFragment, "alpha beta gamma delta", {"alpha", "gamma"}, {}, 7},
        {kCmdReselectLockedFragment, "alpha beta gamma delta", {"alpha", "gamma"}, {"gamma"}, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared each round, and a new document opened, so that neither the copied text nor the
        // changes of one case reach the next.
        QGuiApplication::clipboard()->clear();
        TDoc &doc = OpenLocked();
        ShowPage(doc, {1});
        ExecuteCommand(c.id);
        EXPECT_EQ(FirstParagraphText(doc), c.text);
        EXPECT_EQ(LockedTexts(doc), c.locked);
        EXPECT_EQ(Texts(doc, doc.Selection()), c.selected);
        EXPECT_EQ(doc.Caret.Offset, c.caret);
        // Compares two truth values, so it checks both ways: "gamma" is on the clipboard after the
        // copy and is not there after the other three commands.
        EXPECT_EQ(QGuiApplication::clipboard()->text() == "gamma", c.id == kCmdCopyLockedFragment);
    }
}

} // namespace
