// The work spent on a document: editing time from the gaps between editing actions, the
// per-file record written on saving and read on opening, and the main language.
#include "DocTestFixture.h"

#include "foundation/settings/FileStatisticsTable.h"
#include "foundation/text/IsoDateTime.h"
#include "foundation/text/LocalDateTime.h"
#include "tests/support/ManualClock.h"

namespace {

// Each document made by NewDoc stays alive in the fixture's list, so a test can compare a saved
// document with a later opened one while the clock and the statistics table are shared between
// them.
class EditingTimeTest : public DocTestFixture
{
protected:
    // The clock starts at 1000000 ms rather than zero, so a test that needs an absolute time must
    // subtract NowMs() first, as the wrap test does.
    EditingTimeTest() { clock.Advance(1000000); }
    // The statistics table is reached through a global accessor and outlives the fixture; without
    // clearing, a record stored by one test could be found by the next.
    ~EditingTimeTest() override { GetFileStatisticsTable().Clear(); }

    ManualClock clock;
};

// The first action counts a flat 1000 ms. A later gap counts in full up to and including 30000 ms,
// and a longer one counts as 1000 again, so the totals are 6000, 2000 and 31000.
TEST_F(EditingTimeTest, GapsBetweenActionsAddUp)
{
    struct Case
    {
        const char *name;
        int64_t gap;
        double added;
    } cases[] = {
        {"five seconds apart", 5000, 5000},
        {"thirty-one seconds apart", 31000, 1000},
        {"exactly thirty seconds", 30000, 30000},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        doc.AccumulateEditingTime(); // the first action after creation
        EXPECT_EQ(doc.EditingTime, 1000) << c.name;
        clock.Advance(c.gap);
        doc.AccumulateEditingTime();
        EXPECT_EQ(doc.EditingTime, 1000 + c.added) << c.name;
    }
}

TEST_F(EditingTimeTest, TheTickWrapsAfter31Bits)
{
    TDoc &doc = NewDoc();
    // Setting the last tick by hand makes the next action a later one, so no flat 1000 ms is added
    // for a first action.
    doc.LastActivityTick = 0x7FFFFFFF - 1000;
    // Of the new time only the low 31 bits remain, giving tick 2000. The gap is 1000 up to
    // 0x7FFFFFFF, 1 for the step to zero and 2000 after it: 3001.
    clock.Advance(0x80000000LL - clock.NowMs() + 2000); // tick 2000
    doc.AccumulateEditingTime();
    EXPECT_EQ(doc.EditingTime, 3001);
}

// Times are kept in milliseconds but stored as whole seconds, so 1400 comes back as 1000 and 1600
// as 2000. A time of zero still makes a record. The path is the same in each case, so every save
// must replace the record before it.
TEST_F(EditingTimeTest, SavingStoresRoundedSecondsAndOpeningReadsThemBack)
{
    struct Case
    {
        double time;
        int32_t seconds;
    } cases[] = {{1400, 1}, {1600, 2}, {0, 0}};
    for (const Case &c : cases) {
        TDoc &saved = NewDoc();
        saved.SetPath(u"/tmp/a.rtf");
        saved.EditingTime = c.time;
        saved.TypedCharacters = 7;
        saved.StoreEditingTime();
        const TFileStatistics *record = GetFileStatisticsTable().Find(u"/tmp/a.rtf");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Seconds, c.seconds);
        EXPECT_EQ(record->TypedCharacters, 7);
        EXPECT_EQ(record->DayIndex, DateToDayIndex(CurrentDateTime()));

        TDoc &opened = NewDoc();
        opened.SetPath(u"/tmp/a.rtf");
        opened.RestoreEditingTime();
        EXPECT_EQ(opened.EditingTime, c.seconds * 1000.0);
        EXPECT_EQ(opened.TypedCharacters, 7);
        opened.AccumulateEditingTime(); // the first character after opening
        EXPECT_EQ(opened.EditingTime, c.seconds * 1000.0 + 1000);
    }
}

// Records belong to the path held at the time of storing, so changing the path leaves the old
// record at 5 seconds.
TEST_F(EditingTimeTest, ANameWithoutRecordKeepsZeroAndAnotherNameKeepsItsRecord)
{
    TDoc &doc = NewDoc();
    doc.SetPath(u"/tmp/old.rtf");
    doc.EditingTime = 5000;
    doc.StoreEditingTime();
    doc.SetPath(u"/tmp/new.rtf"); // Save As
    doc.EditingTime = 9000;
    doc.StoreEditingTime();
    EXPECT_EQ(GetFileStatisticsTable().Find(u"/tmp/old.rtf")->Seconds, 5);
    EXPECT_EQ(GetFileStatisticsTable().Find(u"/tmp/new.rtf")->Seconds, 9);

    TDoc &other = NewDoc();
    other.SetPath(u"/tmp/never-saved.rtf");
    other.RestoreEditingTime();
    EXPECT_EQ(other.EditingTime, 0);
    EXPECT_EQ(other.TypedCharacters, 0);
}

class MainLanguageTest : public DocTestFixture
{
};

constexpr int32_t kFrench = 0x040C;
constexpr int32_t kGerman = 0x0407;
constexpr int32_t kEnglish = 0x0409;

// The language goes into the notation in decimal: French, 0x040C, gives "{22=1036}text{23=2}".
std::string InLanguage(int32_t language)
{
    return "{22=" + std::to_string(language) + "}text{23=2}";
}

// French wins the first case with 4 paragraphs against 3 German and 3 English. In the tie, English
// ends at index 2 and German at 3. In the last case, counting headers would make English win 2 to
// 1.
TEST_F(MainLanguageTest, MostParagraphsWinAndATieGoesToTheEarlierLastParagraph)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<TStoryPart, int32_t>> pars;
        int32_t expected;
    } cases[] = {
        {"French with German and English minorities",
         {{spMain, kFrench},
          {spMain, kGerman},
          {spMain, kFrench},
          {spMain, kGerman},
          {spMain, kGerman},
          {spMain, kFrench},
          {spMain, kFrench},
          {spFootnotes, kEnglish},
          {spFootnotes, kEnglish},
          {spEndnotes, kEnglish}},
         kFrench},
        {"tie: the language whose last paragraph is earlier",
         {{spMain, kGerman}, {spMain, kEnglish}, {spMain, kEnglish}, {spMain, kGerman}},
         kEnglish},
        {"headers and footers ignored",
         {{spMain, kGerman}, {spHeadersFooters, kEnglish}, {spHeadersFooters, kEnglish}},
         kGerman},
    };
    for (const Case &c : cases) {
        TDoc &doc = NewDoc();
        for (const auto &[story, language] : c.pars)
            AddPar(doc, story, InLanguage(language));
        EXPECT_EQ(doc.GetMainLanguage(), c.expected) << c.name;
        // Finding the language must leave no entries behind on the document's flag stack.
        EXPECT_EQ(doc.FlagStackDepth(), 0) << c.name;
    }
}

} // namespace
