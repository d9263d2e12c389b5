// Bullets and numbering of DOC files: list definitions and overrides of Word 97, the
// numbering that Word 6 paragraphs carry themselves.
#include "tests/wordformats/DocTestFiles.h"

#include "document/TAutoList.h"
#include "editing/lists/ListLabels.h"

namespace {

// Each test describes a DOC file as a `DocFileSpec`, has it built and loaded, then inspects the
// `TAutoList` its paragraphs point to.
class DocListsTest : public DocFileTest
{
protected:
    // The one-character string is built by count because a literal would end at its NUL. That NUL
    // is the slot for the level's number, so start 5 gives the label "5.". The two SPRMs indent by
    // 720 and hang the first line by 360.
    static DocLevelSpec Numbered(int32_t start = 1)
    {
        return {start, nfDecimal,
                0,     Sprm(0x840F, Le16(720)) + Sprm(0x8411, Le16(static_cast<uint16_t>(-360))),
                {},    std::u16string(1, u'\0') + u"."};
    }

    // Paragraphs "a", "b", "c" with the given paragraph SPRMs.
    static DocFileSpec ThreeParagraphs(const std::string &a, const std::string &b,
                                       const std::string &c, bool word97 = true)
    {
        // Every paragraph takes two characters, letter and mark, so the half-open runs must end at
        // 2, 4 and 6.
        DocFileSpec spec = OnePiece("a\rb\rc\r", word97);
        spec.parRuns = {{0, 2, a}, {2, 4, b}, {4, 6, c}};
        return spec;
    }

    // `n` counts the entries of `spec.overrides` from 1; 0 takes the paragraph out of any list.
    static std::string Ilfo(uint16_t n) { return Sprm(0x460B, Le16(n)); }

    // Null when the paragraph has no list; the paragraph itself must exist.
    static const TAutoList *ListOf(const TDoc &doc, int32_t par)
    {
        return doc.List(doc.ParagraphAt(par)->Attrs().List);
    }
};

TEST_F(DocListsTest, DefinitionsAndOverrides)
{
    DocFileSpec spec = ThreeParagraphs(Ilfo(1), Ilfo(2), Ilfo(3));
    DocListSpec multi{7, false, {}};
    // A list that is not simple carries a record for every level, so all of them are filled.
    for (int i = 0; i < kListLevelCount; ++i)
        multi.levels.push_back(Numbered());
    DocLevelSpec bullet = Numbered();
    bullet.format = nfFirstBullet;
    bullet.text = u"\uF0B7";
    spec.lists = {{5, true, {bullet}}, multi};
    // All three overrides name list 7. Only the third gives level 0 a start of 5, which forces a
    // list of its own.
    spec.overrides = {{7, {}}, {7, {}}, {7, {{0, true, 5, {}}}}};
    auto doc = Load(spec);
    const TAutoList *first = ListOf(*doc, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, ListOf(*doc, 1)); // two overrides without start-at share one list
    EXPECT_EQ(first->OverrideNumbers, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(first->SingleLevel, 0);
    const TAutoList *restarted = ListOf(*doc, 2);
    ASSERT_TRUE(restarted);
    EXPECT_NE(first, restarted);
    EXPECT_EQ(restarted->Levels[0].StartNumber, 5);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().LeftIndent, 720);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().FirstIndent, -360);
    // The dump shows numbers and labels, so they have to be computed first.
    UpdateListLabels(*doc);
    const std::string dump = DumpDocumentModel(*doc);
    EXPECT_NE(dump.find("number=5 label=\"5."), std::string::npos) << dump;
}

TEST_F(DocListsTest, SimpleListsAndSymbolBullets)
{
    DocFileSpec spec = ThreeParagraphs(Ilfo(1), Ilfo(2), Ilfo(0));
    DocLevelSpec bullet = Numbered();
    bullet.format = nfFirstBullet;
    bullet.text = u"\uF0B7";
    DocListSpec second{9, true, {Numbered(3)}};
    spec.lists = {{5, true, {bullet}}, second};
    spec.overrides = {{5, {}}, {9, {}}};
    auto doc = Load(spec);
    const TAutoList *bullets = ListOf(*doc, 0);
    ASSERT_TRUE(bullets);
    EXPECT_EQ(bullets->SingleLevel, 1);
    // Symbol bullets arrive in the private range: 0xF0B7 less 0xF000 is 0xB7.
    EXPECT_EQ(bullets->Levels[0].LevelText, u"\u00B7");
    // The second simple list's level follows the first one's directly.
    const TAutoList *numbers = ListOf(*doc, 1);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->Levels[0].StartNumber, 3);
    EXPECT_EQ(ListOf(*doc, 2), nullptr); // ilfo 0 names no list
}

TEST_F(DocListsTest, OverrideLevelsAndDamagedBlocks)
{
    DocFileSpec spec = ThreeParagraphs(Ilfo(1), Sprm(0x260A, Byte(1)) + Ilfo(1), {});
    DocListSpec multi{7, false, {}};
    for (int i = 0; i < kListLevelCount; ++i)
        multi.levels.push_back(Numbered());
    DocLevelSpec roman = Numbered(4);
    roman.format = nfLowerRoman;
    // With its own indents gone, the overriding level must fall back on those of list 7.
    roman.parSprms.clear();
    spec.lists = {multi};
    spec.overrides = {{7, {{1, false, 0, roman}}}};
    auto doc = Load(spec);
    const TAutoList *list = ListOf(*doc, 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().ListLevel, 1);
    EXPECT_EQ(list->Levels[1].NumberFormat, nfLowerRoman);
    EXPECT_EQ(list->Levels[1].StartNumber, 4);
    EXPECT_EQ(list->Levels[1].ParFormat.LeftIndent, 720); // no paragraph list: kept

    // Level records that claim more text than the block holds end the table.
    DocFileSpec cut = ThreeParagraphs(Ilfo(1), {}, {});
    DocLevelSpec level = Numbered();
    cut.lists = {{3, true, {level}}};
    cut.overrides = {{3, {}}};
    std::string file = BuildDocFile(cut);
    // A count of 2, the NUL slot and the full stop, each as 16 bits. The explicit length 6 keeps
    // the embedded zeros in the search string.
    const size_t text = file.find(std::string("\x02\x00\x00\x00.\x00", 6));
    ASSERT_NE(text, std::string::npos);
    // The count now claims 100 characters, or 200 bytes. The list is lost, but the text must still
    // load.
    file[text] = 100;
    bool ok = false;
    TDocOpeningOptions options;
    options.Format = dfDetect;
    auto damaged = LoadFile(WriteFile(file), options, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ListOf(*damaged, 0), nullptr);
    EXPECT_EQ(DumpDocumentText(*damaged), "a\nb\nc\n");
}

TEST_F(DocListsTest, Word6NumberingFromAnld)
{
    // nfc 0, one character before ("("), one after (")"), start 3, bold set.
    std::string anld(20, '\0');
    anld[1] = 1;
    anld[2] = 1;
    anld[3] = static_cast<char>(1 << 4);
    // Bold needs two bits: the one in byte 3 says that it is given, this one holds its value.
    anld[4] = static_cast<char>(1 << 3);
    anld[10] = 3;
    anld += "()";
    const std::string numbered = Sprm(13, Byte(1), false) + Var(12, anld, false);
    DocFileSpec spec = ThreeParagraphs(numbered, numbered,
                                       Sprm(13, Byte(12), false) + Var(12, anld, false), false);
    auto doc = Load(spec);
    UpdateListLabels(*doc);
    const std::string dump = DumpDocumentModel(*doc);
    EXPECT_NE(dump.find("number=3 label=\"(3)"), std::string::npos) << dump;
    // The second paragraph repeats the first one's record and still counts on from 3 to 4, so
    // equal records in sequence form one list.
    EXPECT_NE(dump.find("number=4 label=\"(4)"), std::string::npos) << dump;
    EXPECT_EQ(ListOf(*doc, 2), nullptr); // numbering switched off by level 12
    const TAutoList *list = ListOf(*doc, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Levels[0].LabelFormat[caBold], 1);
}

} // namespace
