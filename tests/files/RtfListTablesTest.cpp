// The RTF reader's list table, list overrides and paragraph lists.
#include "LoadTestSupport.h"

#include "document/TAutoList.h"
#include "document/TPar.h"

namespace {

class RtfListTablesTest : public LoadTest
{
};

TEST_F(RtfListTablesTest, OverridesGiveTheDocumentItsLists)
{
    const auto doc =
        LoadMemory("{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc4\\leveljc7"
                   "{\\leveltext \\'02\\'00);}{\\levelnumbers \\'01;}\\fi-360\\li720\\b}\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
                   "{\\listoverride\\listid7\\listoverridestartat{\\lfolevel\\levelstartat5}\\ls2}"
                   "{\\listoverride\\listid7\\ls3}{\\listoverride\\listid99\\ls4}}"
                   "\\ls1 a\\par\\ls2 b\\par\\ls3 c\\par\\ls4 d\\par}");
    const ObjectHandle first = doc->ParagraphAt(0)->Attrs().List;
    const ObjectHandle second = doc->ParagraphAt(1)->Attrs().List;
    ASSERT_NE(first, NoHandle);
    ASSERT_NE(second, NoHandle);
    EXPECT_NE(first, second); // a start-at override gets a list of its own
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().List, first); // another override of the same list
    EXPECT_EQ(doc->ParagraphAt(3)->Attrs().List, first); // no list 99: \ls4 changes nothing
    const TListLevel &level = doc->List(first)->Levels[0];
    EXPECT_EQ(doc->List(first)->SingleLevel, 1);
    EXPECT_EQ(level.NumberFormat, nfLowerLetter);
    EXPECT_EQ(level.Options[0], 2); // alignment limited to 0..2
    EXPECT_EQ(level.LevelText, std::u16string(1, u'\0') + u")");
    EXPECT_EQ(level.LabelFormat[caBold], 1);
    EXPECT_EQ(static_cast<int32_t>(level.ParFormat.LeftIndent), 720);
    EXPECT_EQ(level.StartNumber, 1);
    EXPECT_EQ(doc->List(second)->Levels[0].StartNumber, 5);
    // The list table's words left no codes in the text.
    EXPECT_EQ(FirstPar(*doc), "a{par}");
}

TEST_F(RtfListTablesTest, OldStyleNumberingMakesASingleLevelList)
{
    const auto doc = LoadMemory("{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}\\li720\\fi-360"
                                "{\\pn\\pnlvlblt\\pnf3{\\pntxtb \\'b7}} item\\par}");
    const ObjectHandle handle = doc->ParagraphAt(0)->Attrs().List;
    ASSERT_NE(handle, NoHandle);
    const TAutoList &list = *doc->List(handle);
    EXPECT_EQ(list.SingleLevel, 1);
    EXPECT_EQ(list.Levels[0].NumberFormat, nfFirstBullet);
    EXPECT_EQ(list.Levels[0].LevelText, u"\u00b7");
    EXPECT_NE(list.Levels[0].LabelFormat[caFont], UnsetCharAttr);
    EXPECT_EQ(static_cast<int32_t>(list.Levels[0].ParFormat.LeftIndent), 720);
}

} // namespace
