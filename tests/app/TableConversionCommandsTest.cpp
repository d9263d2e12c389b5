// Convert Table to Text (16160) on an opened document: the dialog's answer is stored as
// the separator setting and the table becomes text in one undo step; without a dialog the
// program takes the preselected choice.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/dialogs/TableConversionDialogs.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/tables/TableTextConversion.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/support/TableGrid.h"

#include <string>

namespace {

// Answers the separator question from a field and logs each preset it was given, so a test can
// check both what was offered and how often.
class AnsweringConversionDialogs : public TableConversionDialogs
{
public:
    std::optional<int32_t> ChooseCellSeparator(int32_t preset) override
    {
        presets.push_back(preset);
        return separator;
    }

    // Left empty, it stands for a cancelled dialog.
    std::optional<int32_t> separator;
    std::vector<int32_t> presets;
};

class TableConversionCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Writes and opens a numbered RTF file, then clears the selection and puts the caret at the
    // start. With OpenTable that is cell "a", so the convert command finds a table without further
    // setup.
    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/conversion" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        ResetFragment(doc.Selection());
        doc.Caret = {0, 0};
        return doc;
    }
    TDoc &OpenTable()
    {
        const std::string row = "\\trowd\\cellx1440\\cellx2880";
        return Open(row + "\\intbl a\\cell b\\cell\\row " + row +
                    "\\intbl c\\cell d\\cell\\row \\pard After\\par");
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(TableConversionCommandsTest, TheChosenSeparatorIsStoredAndTheTableBecomesText)
{
    // An accepted answer replaces the stored separator; choosing paragraph marks leaves 2 there
    // and puts each cell in its own paragraph. Cancelling keeps both the setting and the table.
    struct Case
    {
        const char *name;
        int32_t stored;
        std::optional<int32_t> answer; // nothing: cancelled
        int32_t storedAfter;
        std::string grid;
    } cases[] = {
        {"commas", 2, kSeparateByCommas, kSeparateByCommas, "a,b~c,d~After~"},
        {"paragraph marks", 9, kSeparateByParagraphs, 2, "a~b~c~d~After~"},
        {"cancelled", 44, std::nullopt, 44, "a|b|/c|d|/After~"},
    };
    for (const Case &c : cases) {
        AnsweringConversionDialogs answers;
        // Declared after the dialog object, so it is destroyed first in each pass and does not
        // outlive what it refers to.
        ScopedService<TableConversionDialogs> installed(TableConversionDialogsSlot(), answers);
        answers.separator = c.answer;
        GetOptionsHolder().General.TableToText_CellSep = c.stored;
        TDoc &doc = OpenTable();
        const std::string before = TableGrid(doc);
        ASSERT_TRUE(IsCommandEnabled(kCmdConvertTableToText)) << c.name;
        ExecuteCommand(kCmdConvertTableToText);
        // Comparing the whole vector proves that the dialog was shown exactly once and with the
        // stored value as its preset.
        EXPECT_EQ(answers.presets, std::vector<int32_t>{c.stored}) << c.name;
        EXPECT_EQ(GetOptionsHolder().General.TableToText_CellSep, c.storedAfter) << c.name;
        EXPECT_EQ(TableGrid(doc), c.grid) << c.name;
        // After a cancelled dialog there is no conversion to take back, and the undo must leave
        // the table as it was.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(TableGrid(doc), before) << c.name;
    }
}

TEST_F(TableConversionCommandsTest, WithoutADialogThePreselectedChoiceIsTaken)
{
    struct Case
    {
        int32_t stored;
        // 2, 9 and the printable characters 44 (comma) and '-' are kept as they are. The control
        // values 0 and 31 are not usable separators and fall back to 9, the tab.
        int32_t preselected;
    } cases[] = {{2, 2}, {44, 44}, {0, 9}, {9, 9}, {31, 9}, {'-', '-'}};
    for (const Case &c : cases)
        EXPECT_EQ(PreselectedCellSeparator(c.stored), c.preselected) << c.stored;

    // No dialog is installed in this test, so the stored '/' goes straight into the text. The
    // slashes in the expected grid are therefore characters between the cells, not row ends, and
    // each row has become one paragraph.
    GetOptionsHolder().General.TableToText_CellSep = '/';
    TDoc &doc = OpenTable();
    ExecuteCommand(kCmdConvertTableToText);
    EXPECT_EQ(TableGrid(doc), "a/b~c/d~After~");
}

} // namespace
