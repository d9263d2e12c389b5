// Insert Table / Convert Text to Table: the separator guessed from the selected paragraphs,
// the counts it gives, the separator codes of both conversions and the 63-cell check of
// Split Cells.
#include "dialogs/tables/InsTableModel.h"
#include "editing/tables/TableTextConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(InsTableModel, GuessesTheSeparatorFromTheParagraphs)
{
    struct Case
    {
        std::vector<std::u16string> Paragraphs;
        TSeparatorButton Button;
        int32_t Columns, Rows, Code;
    } cases[] = {
        {{u"a,b", u"c,d", u"e,f"}, sbCommas, 2, 3, kSeparateByCommas},
        {{u"a\tb\tc", u"d\te\tf"}, sbTabs, 3, 2, kSeparateByTabs},
        // Tabs differ, commas differ, the dashes agree (U+2013, U+2014, the hyphen).
        {{u"a\tb\tc,d", u"e\tf,g,h\u2013i", u"x\u2014y"}, sbParagraphs, 1, 3, 2},
        {{u"a-b", u"c\u2013d", u"e\u2014f"}, sbOther, 2, 3, u'-'},
        {{u"one", u"two"}, sbParagraphs, 1, 2, kSeparateByParagraphs},
    };
    for (const Case &c : cases) {
        const InsTableModel model(c.Paragraphs);
        EXPECT_TRUE(model.ConvertMode());
        EXPECT_EQ(model.Button(), c.Button) << c.Rows << " " << c.Columns;
        EXPECT_EQ(model.Columns(), c.Columns) << c.Rows;
        EXPECT_EQ(model.Rows(), c.Rows) << c.Columns;
        EXPECT_EQ(model.SeparatorCode(), c.Code) << c.Rows;
    }
}

TEST(InsTableModel, RecountsWhenTheChoiceChanges)
{
    InsTableModel model(std::vector<std::u16string>(7, u"a,b;c;d"));
    EXPECT_EQ(model.Button(), sbCommas);
    model.ChooseButton(sbParagraphs);
    EXPECT_EQ(model.Columns(), 1);
    model.SetColumns(3);
    EXPECT_EQ(model.Rows(), 3); // 7 paragraphs at 3 columns
    model.ChooseButton(sbOther);
    model.SetOtherText(u";");
    EXPECT_EQ(model.Columns(), 3);
    EXPECT_EQ(model.Rows(), 7);
    EXPECT_EQ(model.SeparatorCode(), u';');
    model.SetOtherText(u"");
    EXPECT_TRUE(model.OtherMissing());
    EXPECT_EQ(model.SeparatorCode(), kSeparateByParagraphs);
}

TEST(InsTableModel, InsertModeKeepsTheRememberedCountsInRange)
{
    const InsTableModel model(70, 0);
    EXPECT_FALSE(model.ConvertMode());
    EXPECT_FALSE(model.OtherEditEnabled());
    EXPECT_EQ(model.Columns(), 63);
    EXPECT_EQ(model.Rows(), 1);
}

TEST(TableToTextSeparator, ButtonsAndCodes)
{
    struct Case
    {
        int32_t Stored;
        TSeparatorButton Button;
        int32_t Remembered; // after OK with the same choice and "-" in the edit
    } cases[] = {
        {2, sbParagraphs, 2}, {9, sbTabs, 9},      {0, sbTabs, 9},
        {44, sbCommas, 44},   {'-', sbOther, '-'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TableToTextButton(c.Stored), c.Button) << c.Stored;
        EXPECT_EQ(TableToTextCode(c.Button, u"-"), c.Remembered) << c.Stored;
    }
    EXPECT_EQ(TableToTextCode(sbOther, u"\x1F"), kSeparateByTabs);
}

TEST(SplitCells, RowsStayBelowSixtyFourCells)
{
    EXPECT_FALSE(SplitFitsRows({{62, 1}}, 3));
    EXPECT_TRUE(SplitFitsRows({{61, 1}}, 3));
    EXPECT_TRUE(SplitFitsRows({{62, 1}}, 1));
    EXPECT_FALSE(SplitFitsRows({{10, 2}, {40, 12}}, 3));
}

} // namespace
