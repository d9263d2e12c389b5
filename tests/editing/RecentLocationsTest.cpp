// Last-edit positions over several documents, fast-navigation marks and their return
// point, and the default language of ocChangeDefaultLanguage, with a test clock.
#include "TextOpsFixture.h"

#include "document/EditPositions.h"
#include "document/FastNavigation.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "editing/NavigationMarks.h"
#include "editing/RecentLocations.h"
#include "editing/fields/BookmarkOperations.h"
#include "platform/Unicode.h"
#include "tests/support/ManualClock.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The position table and the mark slots are reached without a document, so they outlive the
// documents that fill them. The fixture therefore empties them around each test, and a manual
// clock gives every recorded position a known time.
class RecentLocationsTest : public TextOpsTest
{
protected:
    RecentLocationsTest()
    {
        // The handlers must be registered before a test performs a mark request. The start at 1000
        // leaves At free to move forward to the times the tests expect.
        RegisterNavigationMarkOperations();
        ClearEditPositions();
        ForgetFastNavigationReturn();
        At(1000);
    }
    ~RecentLocationsTest() override
    {
        // The slots hold field handles of documents that end with the test, so they are reset
        // here, or the next test would begin with marks already set.
        ClearEditPositions();
        for (FastNavigationSlot &slot : FastNavigationSlots())
            slot = {};
    }

    // A document of one paragraph with text typed at its end (an edit recorded there).
    std::unique_ptr<TDoc> Edited(const char16_t *typed)
    {
        // Par, Caret and Type work on the fixture's doc, so that one is parked in spare while the
        // new document takes its place. The second swap brings it back and leaves spare empty
        // again.
        std::swap(doc, spare);
        doc = NewDocumentWithWindow();
        Par("text{23=2}");
        // The caret goes behind "text", so typing n characters leaves the edit at 4 + n: "A" gives
        // 5 and "CCC" gives 7.
        Caret(0, 4);
        Type(typed);
        std::unique_ptr<TDoc> made = std::move(doc);
        std::swap(doc, spare);
        return made;
    }
    std::vector<std::string> Table() const
    {
        // Rows come out in table order as paragraph:offset@time. A Serial of 0 marks an unused
        // row, shown as "-".
        std::vector<std::string> out;
        for (const EditPositionEntry &e : EditPositions())
            out.push_back(e.Serial ? std::to_string(e.Pos.Par) + ":" +
                                         std::to_string(e.Pos.Offset) + "@" + std::to_string(e.Time)
                                   : "-");
        return out;
    }

    // The program clock moved forward to the time.
    void At(int64_t ms) { clock.Advance(ms - clock.NowMs()); }

    ManualClock clock;
    std::unique_ptr<TDoc> spare;
};

TEST_F(RecentLocationsTest, NavigationVisitsTheEditsOfOpenDocumentsInTurn)
{
    std::unique_ptr<TDoc> a = Edited(u"A");
    std::unique_ptr<TDoc> b = Edited(u"BB");
    std::unique_ptr<TDoc> c = Edited(u"CCC");
    int32_t filled = 0;
    for (const EditPositionEntry &e : EditPositions())
        filled += e.Serial != 0;
    EXPECT_EQ(filled, 3) << "each document's edit is recorded";
    b.reset();
    GoToLastEditPosition(*a);
    EXPECT_EQ(c->Caret.Offset, 7) << "b is closed: c comes next";
    // Taking the caret off c's edit makes that edit the next stop; with the caret already on it,
    // the following call moves on to a.
    c->Caret = {0, 0};
    GoToLastEditPosition(*c);
    EXPECT_EQ(c->Caret.Offset, 7) << "c's own edit after its caret";
    GoToLastEditPosition(*c);
    EXPECT_EQ(a->Caret.Offset, 5) << "wrapping round to the first";
}

TEST_F(RecentLocationsTest, TheTableKeepsFivePositionsOnceEach)
{
    Pars({"0123456789{23=2}"});
    for (int32_t i = 0; i < 5; ++i) {
        At(1000 + i);
        RecordEditPosition(*doc, {0, i});
    }
    // A new position enters at the front, so the rows run from the latest to the earliest.
    EXPECT_EQ(Table(), (std::vector<std::string>{"0:4@1004", "0:3@1003", "0:2@1002", "0:1@1001",
                                                 "0:0@1000"}));
    At(2000);
    RecordEditPosition(*doc, {0, 2});
    // Only the time of 0:2 changes, from 1002 to 2000; its row stays the third.
    EXPECT_EQ(Table(), (std::vector<std::string>{"0:4@1004", "0:3@1003", "0:2@2000", "0:1@1001",
                                                 "0:0@1000"}))
        << "the same position twice: one entry";
    At(2001);
    RecordEditPosition(*doc, {0, 9});
    // 0:9 takes over the row of 0:0@1000 instead of entering at the front.
    EXPECT_EQ(Table(), (std::vector<std::string>{"0:4@1004", "0:3@1003", "0:2@2000", "0:1@1001",
                                                 "0:9@2001"}))
        << "the sixth replaces the oldest";
    Undo(); // nothing recorded here; the table stays
    ForgetEditPosition(*doc, {0, 3});
    // A forgotten position leaves a hole in its row; the rows behind it do not move up.
    EXPECT_EQ(Table()[1], "-");
}

TEST_F(RecentLocationsTest, AMarkJumpReturnsOnceThenTheHistoryIsVisited)
{
    std::unique_ptr<TDoc> a = Edited(u"A");
    std::unique_ptr<TDoc> c = Edited(u"CCC");
    // Mark 3 set twice in c: two mark bookmarks, the slot on the second.
    std::swap(doc, c);
    for (int32_t offset : {1, 2}) {
        Select(0, offset, 0, offset + 1);
        int32_t slot = 3;
        doc->History().PendingName = onFastNavigation;
        ASSERT_TRUE(Perform(*doc, TSetFastNavigationMarkRequest{slot}));
    }
    UpdateFieldPositions(*doc);
    std::vector<std::string> names;
    ObjectHandle second = kNoHandle;
    for (ObjectHandle field : doc->FieldRegistry().Fields()) {
        if (doc->Field(field)->Kind != fkBookmark)
            continue;
        names.push_back(platform::WideToUtf8(doc->Field(field)->CodeText));
        second = field;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"__fastnav1", "__fastnav2"}));
    EXPECT_EQ(doc->Field(second)->Flags, kFastNavigationMarkFlags);
    // Setting mark 3 again points the slot at the new bookmark alone, while the first bookmark
    // stays in the document.
    EXPECT_EQ(FastNavigationSlots()[3].Marks, std::vector<ObjectHandle>{second});
    std::swap(doc, c);

    // Offset 2 differs from a's edit at 5, so the checks below can tell the return point from the
    // edit history.
    a->Caret = {0, 2};
    ASSERT_TRUE(GoToFastNavigationSlot(*a, 3));
    EXPECT_EQ(c->Caret.Offset, 2);
    EXPECT_FALSE(GoToFastNavigationSlot(*a, 4)) << "an empty slot";
    // The first call uses up the return point, which the failed jump to slot 4 left in place.
    GoToLastEditPosition(*c);
    EXPECT_EQ(a->Caret.Offset, 2) << "back where the jump started";
    GoToLastEditPosition(*a);
    EXPECT_EQ(a->Caret.Offset, 5) << "then the edit history: a's own edit";
}

TEST_F(RecentLocationsTest, TheSameDefaultLanguageRecordsNothing)
{
    Par("text{23=2}");
    const int32_t before = doc->History().Index();
    int32_t same = doc->DefaultLanguage;
    Perform(*doc, TChangeDefaultLanguageRequest{same});
    EXPECT_EQ(doc->History().Index(), before);
    // The test needs a document whose default is not already 0x0407, or no step would be recorded.
    int32_t german = 0x0407;
    Perform(*doc, TChangeDefaultLanguageRequest{german});
    EXPECT_EQ(doc->DefaultLanguage, german);
    EXPECT_EQ(doc->History().Index(), before + 1);
    Undo();
    EXPECT_EQ(doc->DefaultLanguage, same);
}

} // namespace
