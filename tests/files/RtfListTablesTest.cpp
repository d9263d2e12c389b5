// The RTF reader's list table, list overrides and paragraph lists.
#include "LoadTestSupport.h"

#include "document/TAutoList.h"
#include "document/TPar.h"
#include "editing/DocumentEditingAnswers.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// Checks how list definitions in RTF become lists on the document and its paragraphs. The tests
// load short RTF texts from memory and follow the list handle in a paragraph's attributes to the
// list and its levels. A second fixture also installs the editing answers, brings the labels up to
// date and compares them with the text dump, so the numbers shown are checked as well as the
// stored lists.
class RtfListTablesTest : public LoadTest
{
};

TEST_F(RtfListTablesTest, OverridesGiveTheDocumentItsLists)
{
    // The level text opens with its length, \'02, followed by \'00 for the place of the number and
    // then the bracket. The overrides differ in one thing each: \ls1 is plain, \ls2 starts at 5,
    // \ls3 names list 7 again, and \ls4 names a list the table does not hold.
    const auto doc =
        LoadMemory("{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc4\\leveljc7"
                   "{\\leveltext \\'02\\'00);}{\\levelnumbers \\'01;}\\fi-360\\li720\\b}\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
                   "{\\listoverride\\listid7\\listoverridestartat{\\lfolevel\\levelstartat5}\\ls2}"
                   "{\\listoverride\\listid7\\ls3}{\\listoverride\\listid99\\ls4}}"
                   "\\ls1 a\\par\\ls2 b\\par\\ls3 c\\par\\ls4 d\\par}");
    const ObjectHandle first = doc->ParagraphAt(0)->Attrs().List;
    const ObjectHandle second = doc->ParagraphAt(1)->Attrs().List;
    ASSERT_NE(first, kNoHandle);
    ASSERT_NE(second, kNoHandle);
    EXPECT_NE(first, second); // a start-at override gets a list of its own
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().List, first); // another override of the same list
    EXPECT_EQ(doc->ParagraphAt(3)->Attrs().List, first); // no list 99: \ls4 changes nothing
    const TListLevel &level = doc->List(first)->Levels[0];
    EXPECT_EQ(doc->List(first)->SingleLevel, 1);
    EXPECT_EQ(level.NumberFormat, nfLowerLetter);
    EXPECT_EQ(level.Options[0], 2); // alignment limited to 0..2
    // Built in two parts because a plain literal would end at its null character and compare as
    // empty.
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
    // \pnf3 picks the Symbol font for the bullet, so the label format must carry a font. The
    // \li720 stands outside the \pn group, yet it becomes the indent of the level.
    const auto doc = LoadMemory("{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}\\li720\\fi-360"
                                "{\\pn\\pnlvlblt\\pnf3{\\pntxtb \\'b7}} item\\par}");
    const ObjectHandle handle = doc->ParagraphAt(0)->Attrs().List;
    ASSERT_NE(handle, kNoHandle);
    const TAutoList &list = *doc->List(handle);
    EXPECT_EQ(list.SingleLevel, 1);
    EXPECT_EQ(list.Levels[0].NumberFormat, nfFirstBullet);
    EXPECT_EQ(list.Levels[0].LevelText, u"\u00b7");
    EXPECT_NE(list.Levels[0].LabelFormat[caFont], kUnsetCharAttr);
    EXPECT_EQ(static_cast<int32_t>(list.Levels[0].ParFormat.LeftIndent), 720);
}

} // namespace

namespace {

// Labels are computed by the editing answers the program installs.
class RtfListLabelsTest : public LoadTest
{
protected:
    // Each main-text paragraph's list handle (0 none) and label.
    static std::vector<std::pair<ObjectHandle, std::string>> Lists(TDoc &doc)
    {
        // Labels must be current before the dump is taken, since the dump prints them in front of
        // the paragraph texts.
        doc.UpdateListLabelsIfStale();
        std::vector<std::pair<ObjectHandle, std::string>> lists;
        const std::string text = DumpDocumentText(doc);
        size_t line = 0;
        // Line i of the dump is matched with paragraph i, so the texts used here must give exactly
        // one line for each paragraph.
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            const size_t end = text.find('\n', line);
            const std::string shown = text.substr(line, end - line);
            lists.emplace_back(doc.ParagraphAt(i)->Attrs().List, shown);
            line = end + 1;
        }
        return lists;
    }

private:
    // Declared before the object that installs it: members are destroyed in reverse order, so the
    // installation ends while the answers still exist.
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(RtfListLabelsTest, OldStyleNumberingBecomesSharedLists)
{
    // The prefix leaves the \rtf1 group open; the last brace of each body closes it.
    const std::string fonts = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}}";
    const std::string bullet = "{\\pn\\pnlvlblt\\pnf3{\\pntxtb \\'b7}}";
    struct Case
    {
        const char *name;
        std::string body;
        std::vector<int> listOf; // paragraphs with equal numbers share a list; 0 none
        std::vector<std::string> shown;
    } cases[] = {
        {"numbered paragraphs in a row",
         "\\pard{\\pn\\pnlvl1{\\pntxta .}}one\\par\\pard{\\pn\\pnlvl1{\\pntxta .}}two\\par}",
         {1, 1},
         {"1. one", "2. two"}},
        {"an equal bullet list later",
         "\\pard" + bullet + "a\\par\\pard plain\\par\\pard" + bullet + "b\\par}",
         {1, 0, 1},
         {"\u00b7 a", "plain", "\u00b7 b"}},
        {"texts around the number and the levels above",
         "\\pard{\\pn\\pnlvl1{\\pntxtb (}{\\pntxta )}}a\\par"
         "\\pard{\\pn\\pnlvl2\\pnprev{\\pntxta .}}b\\par"
         "\\pard{\\pn\\pnlvl2\\pnprev{\\pntxta .}}c\\par}",
         {1, 1, 1},
         {"(1) a", "(1)1. b", "(1)2. c"}},
        {"a bullet after a number takes none of its texts",
         "\\pard{\\pn\\pnlvl1{\\pntxta .}}one\\par\\pard" + bullet + "dot\\par}",
         {1, 2},
         {"1. one", "\u00b7 dot"}},
        {"a number without texts makes no list",
         "\\pard{\\pn\\pnlvl1\\pnstart4}a\\par}",
         {0},
         {"a"}},
    };
    for (const Case &c : cases) {
        const auto doc = LoadMemory(fonts + c.body);
        const auto lists = Lists(*doc);
        ASSERT_EQ(lists.size(), c.shown.size()) << c.name;
        std::map<int, ObjectHandle> handles;
        for (size_t i = 0; i < lists.size(); ++i) {
            EXPECT_EQ(lists[i].second, c.shown[i]) << c.name << " " << i;
            if (c.listOf[i] == 0) {
                EXPECT_EQ(lists[i].first, kNoHandle) << c.name << " " << i;
                continue;
            }
            // The first paragraph with a number stores its handle, and later ones with that number
            // must match it. For {1, 0, 1}, paragraph 0 stores under 1, paragraph 1 must have no
            // list, and paragraph 2 must have the handle of paragraph 0.
            const auto [entry, added] = handles.try_emplace(c.listOf[i], lists[i].first);
            EXPECT_EQ(entry->second, lists[i].first) << c.name << " " << i;
            EXPECT_NE(lists[i].first, kNoHandle) << c.name << " " << i;
        }
    }
}

TEST_F(RtfListLabelsTest, OverrideNumbersReachParagraphsAndStyles)
{
    // The style sheet stands before the list tables, so \s1 names override 2 before that override
    // has been read. The style and its paragraph must still end up with the list.
    const auto doc = LoadMemory("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\ls2 Listed;}}"
                                "{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0"
                                "{\\leveltext \\'02\\'00.;}}\\listid7}}"
                                "{\\*\\listoverridetable{\\listoverride\\listid7\\ls2}}"
                                "\\pard\\s1 styled\\par\\pard\\ls2 direct\\par\\ls7 kept\\par}");
    const ObjectHandle list = doc->ParagraphAt(1)->Attrs().List;
    ASSERT_NE(list, kNoHandle);
    EXPECT_EQ(doc->List(list)->OverrideNumbers, std::vector<int32_t>{2});
    EXPECT_EQ(doc->List(list)->ListId, 7);
    EXPECT_EQ(doc->Styles()[doc->ParagraphAt(0)->Attrs().Style].ParAttrs.List, list);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().List, list);
    // \ls7 names no override: the paragraph keeps the list it had.
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().List, list);
    // All three paragraphs count in one list, so "kept" gets 3: the unknown \ls7 neither leaves
    // the list nor restarts it.
    const auto lists = Lists(*doc);
    EXPECT_EQ(lists[0].second, "1. styled");
    EXPECT_EQ(lists[2].second, "3. kept");
}

TEST_F(RtfListLabelsTest, LevelsKeepPicturesByIndex)
{
    // The text has no \listpicture group, so index 3 has no picture behind it; the level keeps the
    // number all the same.
    const auto doc =
        LoadMemory("{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23"
                   "\\levelpicture3{\\leveltext \\'01\\u8226 ?;}}\\listid1}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 a\\par}");
    const TListLevel &level = doc->List(doc->ParagraphAt(0)->Attrs().List)->Levels[0];
    EXPECT_EQ(level.HasPictureIndex, 1);
    EXPECT_EQ(level.PictureIndex, 3);
}

} // namespace
