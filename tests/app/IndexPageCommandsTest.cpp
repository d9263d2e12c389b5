// The index commands on an opened document: deleting the entries highlighted on the Index
// page as one step with the next entry kept current, the two sort orders of the page, and
// selecting, deactivating and deleting the index at the caret; none of them runs without
// entries or an index.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/insert/IndexPageCommands.h"
#include "app/core/TCommandManager.h"
#include "app/wiring/ProgramIndexEntryOrder.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/IndexRefresher.h"
#include "sideboard/board/TIndexPanel.h"

#include <string>

namespace {

// Builds an RTF index entry field with an empty result, so Xe("beta") gives {\field{\*\fldinst XE
// "beta"}{\fldrslt }}. The text goes in unescaped, so it must hold no quotes, braces or
// backslashes.
std::string Xe(const std::string &entry)
{
    return "{\\field{\\*\\fldinst XE \"" + entry + "\"}{\\fldrslt }}";
}

class IndexPageCommandsTest : public SessionFixture
{
protected:
    // The program installs the entry order with its options.
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallProgramIndexEntryOrder();
    }
    void TearDown() override
    {
        RemoveProgramIndexEntryOrder();
        // The options holder outlives the test, so the alphabetical flag is cleared here even when
        // a test stops halfway; otherwise later tests would start with sorted entries.
        GetOptionsHolder().General.Flags &= ~kSortIndexEntriesAlphabetically;
        SessionFixture::TearDown();
    }

    // Writes the body as a new RTF file, scripts the open dialog to answer with it and opens it
    // through the command. The counter gives each file its own name, so one test can open several
    // documents. The result is the dispatcher's last document, which relies on a newly opened one
    // being added at the end.
    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/index" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    static std::vector<WideString> Entries(TDoc &doc)
    {
        // The registry's list is rebuilt first, so the texts follow the fields and the sort order
        // as they are now, not as they were at an earlier call.
        BuildIndexEntryList(doc);
        std::vector<WideString> texts;
        for (ObjectHandle entry : doc.FieldRegistry().IndexEntries())
            texts.push_back(IndexEntryDisplayText(doc.Field(entry)->CodeText));
        return texts;
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(IndexPageCommandsTest, DeletingHighlightedEntriesKeepsTheNextOneCurrent)
{
    TDoc &doc = Open("delta" + Xe("delta") + " alpha" + Xe("alpha") + " gamma" + Xe("gamma") +
                     " beta" + Xe("beta") + "\\par");
    TIndexPanel page;
    page.resize(200, 300);
    page.SetDocument(doc);
    RefreshIndexPage(doc, page);
    ASSERT_EQ(page.count(), 4);
    // The rows stand in text order: delta, alpha, gamma, beta. Rows 1 and 2 are highlighted with
    // row 1 current, so beta in row 3 is the entry that should become current.
    page.setCurrentRow(1);
    page.item(1)->setSelected(true);
    page.item(2)->setSelected(true);
    // The handle is taken before the deletion, because the row numbers shift once entries go while
    // the handle still names the same field.
    const ObjectHandle beta = page.Lines()[3].object;
    // The history index should grow by exactly one although two fields are deleted, so the single
    // undo below brings all four entries back.
    const int32_t depth = doc.History().Index();
    DeleteIndexPageEntries(doc, page);
    EXPECT_EQ(Entries(doc), (std::vector<WideString>{u"delta", u"beta"}));
    EXPECT_EQ(BoardMemoriesOf(doc).currentIndexEntry, beta) << "the first one left after them";
    EXPECT_EQ(doc.History().Index(), depth + 1);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Entries(doc).size(), 4u);
}

TEST_F(IndexPageCommandsTest, TheSortOrderOfThePage)
{
    TDoc &doc =
        Open("delta" + Xe("delta") + " alpha" + Xe("Alpha") + " beta" + Xe("beta") + "\\par");
    ExecuteCommand(kCmdSortIndexEntriesAlphabetically);
    EXPECT_EQ(Entries(doc), (std::vector<WideString>{u"Alpha", u"beta", u"delta"}));
    EXPECT_EQ(GetCommandState(kCmdSortIndexEntriesAlphabetically), 1);
    EXPECT_EQ(GetCommandState(kCmdSortIndexEntriesByLocation), 0);
    ExecuteCommand(kCmdSortIndexEntriesByLocation);
    EXPECT_EQ(Entries(doc), (std::vector<WideString>{u"delta", u"Alpha", u"beta"}));
    EXPECT_EQ(GetCommandState(kCmdSortIndexEntriesByLocation), 1);
}

TEST_F(IndexPageCommandsTest, TheIndexAtTheCaretIsSelectedDeactivatedOrDeleted)
{
    // Paragraph 0 is "before", the index result fills paragraphs 1 and 2, and "after" with its
    // entry follows in paragraph 3. Position {1, 2} is therefore inside the index and {0, 0} is
    // outside.
    const std::string body = "before\\par {\\field{\\*\\fldinst INDEX}{\\fldrslt alpha, 1\\par "
                             "beta, 1}}\\par after" +
                             Xe("alpha") + "\\par";
    struct Case
    {
        TCommandId command;
        bool fieldKept, textKept;
    };
    // Selecting keeps both field and text, deactivating leaves the result as plain text, and
    // deleting removes both. Each case opens its own document, so no case sees the changes of
    // another.
    for (const Case &c : {Case{kCmdSelectIndex, true, true}, Case{kCmdDeactivateIndex, false, true},
                          Case{kCmdDeleteIndex, false, false}}) {
        SCOPED_TRACE(c.command);
        TDoc &doc = Open(body);
        doc.Selection().SetRange(0, 0, 0, 0);
        doc.Caret = {0, 0};
        EXPECT_FALSE(IsCommandEnabled(c.command)) << "no index at the caret";
        doc.Selection().SetRange(1, 2, 1, 2);
        doc.Caret = {1, 2};
        ASSERT_EQ(SelectedIndexFields(doc).size(), 1u);
        ASSERT_TRUE(IsCommandEnabled(c.command));
        ExecuteCommand(c.command);
        TTextRange range;
        // The index may survive away from the caret, so when the selection finds none, every
        // handle from 1 up is tried. A handle may have no field, hence the null test, and a field
        // counts when it still has a range in the text.
        const bool field = !SelectedIndexFields(doc).empty() || [&] {
            for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
                if (doc.Field(h) && doc.Field(h)->Type == ftIndex && GetFieldRange(doc, h, range))
                    return true;
            return false;
        }();
        EXPECT_EQ(field, c.fieldKept);
        WideString text;
        for (int32_t p = 0; p < doc.ParagraphCount(); ++p)
            text += WideString(doc.ParagraphAt(p)->GetPlainText(),
                               size_t(doc.ParagraphAt(p)->Length()));
        EXPECT_EQ(text.find(u"beta, 1") != WideString::npos, c.textKept);
        if (c.command == kCmdSelectIndex) {
            TTextRange span;
            GetFragmentSpan(doc.Selection(), span);
            EXPECT_EQ(span.Start.Par, 1);
            EXPECT_EQ(span.End.Par, 2);
        }
    }
}

// Update index with the caret just after the index rebuilds that index, adding none.
TEST_F(IndexPageCommandsTest, UpdateRebuildsTheIndexTheCaretFollows)
{
    TDoc &doc = Open("before\\par {\\field{\\*\\fldinst INDEX}{\\fldrslt old}}\\par after" +
                     Xe("alpha") + " more" + Xe("beta") + "\\par");
    // Collects the ranges of the index fields still in the text. It is run again after the update,
    // since rebuilding may change both the handles and the ranges.
    auto indexes = [&doc] {
        std::vector<TTextRange> found;
        for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
            TTextRange range;
            if (doc.Field(h) && doc.Field(h)->Type == ftIndex && GetFieldRange(doc, h, range))
                found.push_back(range);
        }
        return found;
    };
    ASSERT_EQ(indexes().size(), 1u);
    // The caret goes to the end of the index range, the place where a second index could be
    // inserted by mistake instead of the first being rebuilt.
    const TTextPos end = indexes().front().End;
    doc.Selection().SetRange(end.Par, end.Offset, end.Par, end.Offset);
    doc.Caret = end;
    ASSERT_TRUE(IsCommandEnabled(kCmdUpdateIndex));
    ExecuteCommand(kCmdUpdateIndex);
    ASSERT_EQ(indexes().size(), 1u);
    WideString text;
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p)
        text +=
            WideString(doc.ParagraphAt(p)->GetPlainText(), size_t(doc.ParagraphAt(p)->Length()));
    EXPECT_EQ(text.find(u"old"), WideString::npos) << "the old result replaced";
    // The body's own words are "before", "after" and "more", so these two words are looked for as
    // lines of the rebuilt result.
    EXPECT_NE(text.find(u"alpha"), WideString::npos);
    EXPECT_NE(text.find(u"beta"), WideString::npos);
}

} // namespace
