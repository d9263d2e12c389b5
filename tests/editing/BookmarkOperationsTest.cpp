// Bookmarks and index entries through the dispatcher (ocInsertBookmark, ocRemoveBookmark,
// ocMarkIndexEntry, ocMarkAllIndexEntries and ocRenameBookmark): names over several ranges,
// case-blind clashes, suggested names, navigation in document order and marking every occurrence of
// a word; each change undone and redone to the same bytes.
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "editing/fields/BookmarkOperations.h"
#include "platform/Unicode.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Drives bookmark and index-entry requests through Perform on a real document and compares the
// outcome as readable strings. Select or SelectRanges must come first, because a request takes its
// ranges from the document's selection; Insert then sends the name. Bookmarks and Range read the
// positions back from the field registry, so a failed check shows names and offsets. Texts() taken
// before a change is handed to ExpectUndoRedo afterwards, which checks both directions and leaves
// the change in place.
class BookmarkOperationsTest : public TextOpsTest
{
protected:
    BookmarkOperationsTest()
    {
        RegisterBookmarkOperations();
        // The sort setting belongs to no document, so it would carry over into the next test; it
        // is reset here and again in the destructor.
        SetBookmarksSortedByName(false);
    }
    ~BookmarkOperationsTest() override { SetBookmarksSortedByName(false); }

    bool Insert(const std::u16string &name)
    {
        WideString arg = name;
        return Perform(*doc, TInsertBookmarkRequest{arg});
    }
    // Each bookmark as "name par:offset-par:offset", in document order.
    std::vector<std::string> Bookmarks()
    {
        std::vector<std::string> out;
        // Positions are brought up to date before the registry is read, because the edits under
        // test move the fields.
        UpdateFieldPositions(*doc);
        for (const BookmarkEntry &entry : doc->FieldRegistry().Bookmarks())
            out.push_back(platform::WideToUtf8(entry.Name) + " " + Range(entry.Field));
        return out;
    }
    // A field over the first two characters reads "0:0-0:2" and an empty one repeats its place,
    // "0:3-0:3". A field without a range gives "none", so it fails a comparison instead of showing
    // zeros.
    std::string Range(ObjectHandle field)
    {
        TTextRange range;
        if (!GetFieldRange(*doc, field, range))
            return "none";
        return std::to_string(range.Start.Par) + ":" + std::to_string(range.Start.Offset) + "-" +
               std::to_string(range.End.Par) + ":" + std::to_string(range.End.Offset);
    }
    void SelectRanges(const std::vector<std::array<int32_t, 4>> &ranges)
    {
        TCompoundFragment &selection = doc->Selection();
        // The count is set first so that GetRange(i) has a range to fill for each i.
        selection.SetCount(static_cast<int32_t>(ranges.size()));
        for (size_t i = 0; i < ranges.size(); ++i)
            MakeRange(ranges[i][0], ranges[i][1], ranges[i][2], ranges[i][3],
                      *selection.GetRange(static_cast<int32_t>(i)));
        // The ranges are written directly into the selection, so the caret has to be moved along
        // by hand to the end of the active one.
        doc->Caret = selection.Active()->End;
    }
    // The change, then undo and redo give back the very bytes before and after it.
    void ExpectUndoRedo(const std::vector<std::string> &before)
    {
        // The changed state is captured here, so this has to be called straight after the change,
        // with nothing else performed in between.
        const std::vector<std::string> after = Texts();
        Undo();
        EXPECT_EQ(Texts(), before);
        Redo();
        EXPECT_EQ(Texts(), after);
    }
};

TEST_F(BookmarkOperationsTest, InsertNamesEachRangeAndReplacesACaseOnlyClash)
{
    struct Case
    {
        const char16_t *existing; // a bookmark over "zz" at the end, or none
        std::vector<std::array<int32_t, 4>> ranges;
        std::vector<std::string> bookmarks;
    };
    // Ranges after the first get a number from _2 on, skipping names in use: with Intro_2 taken,
    // the second range becomes Intro_3. INTRO over 6-8 clashes with Intro when case is ignored, so
    // the old bookmark goes. An empty range still gets a bookmark.
    const Case cases[] = {
        {nullptr,
         {{0, 0, 0, 1}, {0, 2, 0, 3}, {0, 4, 0, 5}},
         {"Intro 0:0-0:1", "Intro_2 0:2-0:3", "Intro_3 0:4-0:5"}},
        {u"Intro_2",
         {{0, 0, 0, 1}, {0, 2, 0, 3}},
         {"Intro 0:0-0:1", "Intro_3 0:2-0:3", "Intro_2 0:6-0:8"}},
        {u"INTRO", {{0, 0, 0, 1}}, {"Intro 0:0-0:1"}},
        {nullptr, {{0, 3, 0, 3}}, {"Intro 0:3-0:3"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("a b c zz{23=2}");
        if (c.existing) {
            Select(0, 6, 0, 8);
            ASSERT_TRUE(Insert(c.existing));
        }
        // Taken after the existing bookmark was inserted, so the single Undo in ExpectUndoRedo has
        // only the Intro insertion to take back.
        const std::vector<std::string> before = Texts();
        SelectRanges(c.ranges);
        ASSERT_TRUE(Insert(u"Intro"));
        EXPECT_EQ(Bookmarks(), c.bookmarks) << c.bookmarks.front();
        ExpectUndoRedo(before);
    }
}

TEST_F(BookmarkOperationsTest, RenameKeepsTheBookmarkOnACaseOnlyChangeAndTakesAnotherName)
{
    Par("ab cd{23=2}");
    Select(0, 0, 0, 2);
    Insert(u"Intro");
    Select(0, 3, 0, 5);
    Insert(u"Other");
    // Looked up once for both cases: the field must answer to this handle even after its rename
    // has been undone.
    const ObjectHandle intro = FindBookmark(*doc, u"Intro");
    struct Case
    {
        const char16_t *name;
        std::vector<std::string> bookmarks;
    };
    // INTRO meets only the bookmark being renamed, so both bookmarks stay. "other" matches Other
    // when case is ignored, so that one is dropped and only 0:0-0:2 is left.
    const Case cases[] = {
        {u"INTRO", {"INTRO 0:0-0:2", "Other 0:3-0:5"}},
        {u"other", {"other 0:0-0:2"}},
    };
    for (const Case &c : cases) {
        const std::vector<std::string> before = Texts();
        const std::vector<std::string> names = Bookmarks();
        ObjectHandle field = intro;
        WideString name = c.name;
        ASSERT_TRUE(Perform(*doc, TRenameBookmarkRequest{field, name}));
        EXPECT_EQ(Bookmarks(), c.bookmarks);
        ExpectUndoRedo(before);
        // ExpectUndoRedo ends with the rename redone; this takes it back so that the next case
        // starts from Intro and Other again.
        Undo();
        EXPECT_EQ(Bookmarks(), names);
    }
}

TEST_F(BookmarkOperationsTest, SuggestedNamesAreValidAndUnused)
{
    struct Case
    {
        const char *text;
        int32_t from, to;
        const char16_t *existing;
        const char16_t *name;
    };
    // Characters a name cannot hold turn into underscores: the colon, blank and quote of the first
    // case give x___y. A leading digit gets an underscore in front, while trailing punctuation is
    // dropped. An empty range takes the word at its place, here "world" at 6. Used names are
    // counted up, again ignoring case: hello leads to Hello_1.
    const Case cases[] = {
        {"x: \"y{23=2}", 0, 5, nullptr, u"x___y"},
        {"12 apples!{23=2}", 0, 10, nullptr, u"_12_apples"},
        {"Hello world. Next{23=2}", 6, 6, nullptr, u"world"},
        {"Hello{23=2}", 0, 5, u"hello", u"Hello_1"},
        {"{23=2}", 0, 0, nullptr, u"Bookmark_1"},
        {"{23=2}", 0, 0, u"Bookmark_1", u"Bookmark_2"},
        {"`Quoted'{23=2}", 0, 8, nullptr, u"_Quoted"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.text);
        // The existing bookmark goes into a paragraph of its own, so it clashes by name only and
        // never touches the range being named.
        Par("zz{23=2}");
        if (c.existing) {
            Select(1, 0, 1, 2);
            Insert(c.existing);
        }
        TTextRange range;
        MakeRange(0, c.from, 0, c.to, range);
        EXPECT_EQ(SuggestBookmarkName(*doc, range), c.name) << c.text;
    }
}

TEST_F(BookmarkOperationsTest, NextAndPreviousWalkTheDocumentOrderWhateverTheSort)
{
    Par("abcdefghij{23=2}");
    for (auto [name, from, to] : {std::tuple{u"zeta", 1, 2}, {u"alpha", 5, 6}, {u"mid", 8, 9}}) {
        Select(0, from, 0, to);
        Insert(name);
    }
    SetBookmarksSortedByName(true);
    struct Case
    {
        int32_t caret;
        bool next;
        int32_t target;
    };
    // The bookmarks start at 1, 5 and 8. Both directions wrap: next from 9 gives 1, previous from
    // 1 gives 8. The caret at 9 stands at the end of "mid", and going back from there leads to 5,
    // not to the start of "mid" at 8.
    const Case cases[] = {
        {0, true, 1},  {1, true, 5},  {5, true, 8},  {9, true, 1},
        {9, false, 5}, {5, false, 1}, {1, false, 8}, {0, false, 8},
    };
    for (const Case &c : cases) {
        Caret(0, c.caret);
        c.next ? GoToNextBookmark(*doc) : GoToPreviousBookmark(*doc);
        EXPECT_EQ(doc->Caret.Offset, c.target) << c.caret << (c.next ? " next" : " previous");
    }
    // Confirms that sorting by name was really on during the walk: alpha heads the list although
    // zeta comes first in the text.
    EXPECT_EQ(platform::WideToUtf8(GetBookmarkNames(*doc).front().Name), "alpha");
}

TEST_F(BookmarkOperationsTest, MarkAllFindsWholeWordsOncePerParagraph)
{
    // The first paragraph holds the whole word twice, at 16 and at 20; only the first gets an
    // entry.
    Pars({"category bobcat cat cat{23=2}", "the cat{23=2}", "cat{23=2}", "Cat cats{23=2}"});
    std::vector<WideString> texts = {u"cat"};
    std::vector<WideString> codes = {u"XE \"cat\""};
    const std::vector<std::string> before = Texts();
    ASSERT_TRUE(Perform(*doc, TMarkAllIndexEntriesRequest{texts, codes}));
    // The registry's index entries are read only after this call has built their list.
    BuildIndexEntryList(*doc);
    std::vector<std::string> places;
    for (ObjectHandle entry : doc->FieldRegistry().IndexEntries())
        places.push_back(Range(entry));
    // "Cat" differs in case; "cats", "bobcat" and "category" are other words.
    EXPECT_EQ(places, (std::vector<std::string>{"0:16-0:16", "1:4-1:4", "2:0-2:0"}));
    ExpectUndoRedo(before);

    // Marked places are not marked again.
    const std::vector<std::string> marked = Texts();
    ASSERT_TRUE(Perform(*doc, TMarkAllIndexEntriesRequest{texts, codes}));
    // Equal text also means that the second "cat" at 20 is still passed over, although the first
    // one already has its entry.
    EXPECT_EQ(Texts(), marked);
}

TEST_F(BookmarkOperationsTest, IndexEntryStandsEmptyAtEachRangeStart)
{
    Par("abc def{23=2}");
    SelectRanges({{0, 0, 0, 3}, {0, 4, 0, 7}});
    const std::vector<std::string> before = Texts();
    WideString code = u"XE \"abc\"";
    ASSERT_TRUE(Perform(*doc, TMarkIndexEntryRequest{code}));
    BuildIndexEntryList(*doc);
    std::vector<std::string> places;
    for (ObjectHandle entry : doc->FieldRegistry().IndexEntries())
        places.push_back(Range(entry));
    // The second entry is still at offset 4 although another one now stands before it, so the
    // inserted field does not shift these positions. The selected words are not enclosed.
    EXPECT_EQ(places, (std::vector<std::string>{"0:0-0:0", "0:4-0:4"}));
    ExpectUndoRedo(before);
}

TEST_F(BookmarkOperationsTest, RemoveTakesTheNamedBookmarkOnly)
{
    Par("abc{23=2}");
    Select(0, 0, 0, 2);
    Insert(u"Keep");
    Select(0, 1, 0, 3);
    Insert(u"Gone");
    const std::vector<std::string> before = Texts();
    // The name is matched without regard to case, and Keep must survive although it overlaps Gone
    // at offset 1.
    WideString name = u"GONE";
    ASSERT_TRUE(Perform(*doc, TRemoveBookmarkRequest{name}));
    EXPECT_EQ(Bookmarks(), std::vector<std::string>{"Keep 0:0-0:2"});
    ExpectUndoRedo(before);
    WideString unknown = u"nothing";
    const std::vector<std::string> after = Texts();
    // Only the text is checked for an unknown name; the return value is left open.
    Perform(*doc, TRemoveBookmarkRequest{unknown});
    EXPECT_EQ(Texts(), after);
}

} // namespace
