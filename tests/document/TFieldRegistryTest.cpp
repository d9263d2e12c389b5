/*
 * Tests a registry that locates fields by their begin and end codes, written {28=h} and {29=h}, in
 * the paragraphs' text. The fixture's maps give each handle its kind and each bookmark its name,
 * the notation strings give the places, and Refresh() brings the two together, so both must be set
 * up before it runs. One test edits random text and compares a registry refreshed one paragraph at
 * a time with one built afresh from the same text.
 */
#include "document/fields/TFieldRegistry.h"
#include "document/undo/ParTextSplice.h"

#include "ParTestFixture.h"

#include <map>
#include <random>

namespace {

struct FakeBookmarks : BookmarkFacts
{
    // at() throws for a handle that has no name, so a bookmark field has to be set up through
    // Bookmark() and not through Field() alone.
    WideString BookmarkName(ObjectHandle field) const override { return names.at(field); }
    bool IsHiddenBookmark(ObjectHandle field) const override { return hidden.count(field) > 0; }

    std::map<ObjectHandle, WideString> names;
    std::set<ObjectHandle> hidden;
};

class TFieldRegistryTest : public ParTestFixture
{
protected:
    void Field(ObjectHandle h, TFieldKind kind, uint8_t type = 0)
    {
        owner.fields[h] = FieldKind{kind, type};
    }
    void Bookmark(ObjectHandle h, const char16_t *name, bool hidden = false)
    {
        Field(h, fkBookmark);
        bookmarks.names[h] = name;
        if (hidden)
            bookmarks.hidden.insert(h);
    }
    TTextPos Pos(int32_t par, int32_t offset)
    {
        TTextPos pos;
        SetPos(par, offset, pos);
        return pos;
    }
    // Asks for a field of any type with no types excluded and no range wanted; closed set to true
    // lets a field's end position count as inside it.
    ObjectHandle Find(int32_t par, int32_t offset, uint8_t kind = kAnyFieldKind,
                      bool closed = false)
    {
        return registry.FindField(owner, Pos(par, offset), nullptr, kind, kAnyFieldType, nullptr,
                                  closed);
    }

    FakeBookmarks bookmarks;
    TFieldRegistry registry;
};

TEST_F(TFieldRegistryTest, RebuildRecordsPositionsNestingAndLists)
{
    Bookmark(1, u"Zeta");
    Bookmark(2, u"alpha");
    Bookmark(3, u"nav", true);
    Field(4, fkLock);
    Field(5, fkCode, 88);
    // Codes take up no offset, so field 1 begins at 2, after "ab", and field 5 covers 4 to 6.
    // Field 1 ends only in the next paragraph, at offset 4 after "ghij", which makes it enclose
    // fields 5, 3 and 2.
    Par("ab{28=1}cd{28=5}ef{29=5}{23=2}");
    Par("{28=3}g{29=3}h{28=2}ij{29=2}{29=1}{28=4}k{29=4}{23=2}");
    registry.Refresh(owner, bookmarks);

    // The order is that of the begin codes in the text, not of the handles: 5 comes before 3
    // because it begins a paragraph earlier.
    EXPECT_EQ(registry.Fields(), (std::vector<ObjectHandle>{1, 5, 3, 2, 4}));
    const FieldPlace &link = registry.Place(5);
    EXPECT_TRUE(PosEqual(link.Begin, Pos(0, 4)));
    EXPECT_TRUE(PosEqual(link.End, Pos(0, 6)));
    EXPECT_EQ(link.EnclosingAtBegin, 1);
    EXPECT_EQ(link.EnclosingAtEnd, 1);
    EXPECT_EQ(registry.Place(1).EnclosingAtEnd, kNoHandle);
    EXPECT_TRUE(PosEqual(registry.Place(1).End, Pos(1, 4)));

    ASSERT_EQ(registry.Bookmarks().size(), 2u); // the hidden one is only in the field list
    EXPECT_EQ(registry.Bookmarks()[0].Field, 1);
    // By code unit 'Z' (0x5A) would come before 'a' (0x61), so "alpha" in first place shows that
    // the sorting ignores case, as the search for "ZETA" does.
    EXPECT_EQ(registry.SortedBookmarks()[0].Name, u"alpha");
    EXPECT_EQ(registry.FindBookmark(u"ZETA"), 1);
    EXPECT_EQ(registry.FindBookmark(u"nav"), kNoHandle);
    EXPECT_EQ(registry.FindBookmark(u"beta"), kNoHandle);

    ASSERT_EQ(registry.LockFields(), std::vector<ObjectHandle>{4});
    EXPECT_TRUE(PosEqual(registry.LockedRanges().GetRange(0)->Start, Pos(1, 4)));
    EXPECT_TRUE(PosEqual(registry.LockedRanges().GetRange(0)->End, Pos(1, 5)));
}

TEST_F(TFieldRegistryTest, FindFieldRules)
{
    Field(1, fkCode, 88); // hyperlink over "bcd"
    Field(2, fkNote);     // note text over the whole paragraph
    Bookmark(3, u"mark"); // over "c"
    Field(4, fkNoteReference);
    Field(5, fkCode, 13); // same range as 6, earlier in the list
    Field(6, fkCode, 33);
    // Each letter is one offset: field 1 covers 1 to 4, field 3 covers 2 to 3, field 4 covers 5 to
    // 6, and fields 5 and 6 both cover 6 to 7. The end code of field 2 stands after the paragraph
    // mark, so that field covers 0 to 8.
    Par("{28=2}a{28=1}b{28=3}c{29=3}d{29=1}e{28=4}f{29=4}{28=5}{28=6}g{29=6}{29=5}{23=2}{29=2}");
    registry.Refresh(owner, bookmarks);

    EXPECT_EQ(Find(0, 2), 1);         // the bookmark inside is never found by any kind
    // Field 2 also covers offset 4, so this result shows too that a note text is not returned when
    // any kind is asked for.
    EXPECT_EQ(Find(0, 4), kNoHandle); // the hyperlink's end lies outside it
    EXPECT_EQ(Find(0, 4, kAnyFieldKind, true), 1);
    EXPECT_EQ(Find(0, 8, fkNote), 2); // a note text holds its end position
    EXPECT_EQ(Find(0, 5), 4);         // a note reference mark is found
    EXPECT_EQ(Find(0, 6), 6);         // identical ranges: the later one
    EXPECT_EQ(Find(0, 2, fkBookmark), 3);
    // The set names types to pass over: with 88 in it the hyperlink is skipped, and nothing else
    // at offset 2 qualifies.
    TFieldTypeSet links;
    links.Add(88);
    EXPECT_EQ(
        registry.FindField(owner, Pos(0, 2), nullptr, kAnyFieldKind, kAnyFieldType, &links, false),
        kNoHandle);
    TTextRange range;
    EXPECT_EQ(registry.FindField(owner, Pos(0, 3), &range, fkCode, 88, nullptr, false), 1);
    EXPECT_TRUE(PosEqual(range.Start, Pos(0, 1)) && PosEqual(range.End, Pos(0, 4)));
}

TEST_F(TFieldRegistryTest, PartialAndFullRefreshAgreeAfterRandomEdits)
{
    std::mt19937 random(20240611);
    constexpr int kParCount = 8;
    constexpr int kFieldCount = 40;
    // One slot of codes for each place in a paragraph: slot o goes before the letter 'a' + o, and
    // slot 8 goes between 'h' and the paragraph mark.
    std::vector<std::vector<std::string>> codes(kParCount, std::vector<std::string>(9));
    for (ObjectHandle h = 1; h <= kFieldCount; ++h) {
        int kind = std::uniform_int_distribution<int>(0, 3)(random);
        // Only seven different names are shared out among the bookmarks, so duplicates can occur,
        // and each bookmark whose handle is divisible by 5 is hidden.
        if (kind == 1)
            Bookmark(h, (u"bm" + std::u16string(1, char16_t(u'A' + h % 7))).c_str(), h % 5 == 0);
        else
            Field(h, kind == 2 ? fkLock : kind == 3 ? fkNoteReference : fkCode, 4);
        // Slots are numbered through the whole text, so 25 is paragraph 2, slot 7. Drawing b from
        // a upwards and appending the begin code first keeps each begin code before its end code,
        // even when both fall into one slot and the field is empty.
        int a = std::uniform_int_distribution<int>(0, kParCount * 9 - 1)(random);
        int b = std::uniform_int_distribution<int>(a, std::min(a + 20, kParCount * 9 - 1))(random);
        codes[a / 9][a % 9] += "{28=" + std::to_string(h) + "}";
        codes[b / 9][b % 9] += "{29=" + std::to_string(h) + "}";
    }
    for (int p = 0; p < kParCount; ++p) {
        std::string text;
        for (int o = 0; o < 8; ++o)
            text += codes[p][o] + char('a' + o);
        Par(text + codes[p][8] + "{23=2}");
    }
    registry.Refresh(owner, bookmarks);

    for (int round = 0; round < 200; ++round) {
        int p = std::uniform_int_distribution<int>(0, kParCount - 1)(random);
        TPar &par = *owner.ParagraphAt(p);
        // Length() counts the paragraph mark, so the highest offset drawn is the place just before
        // it.
        int32_t offset = std::uniform_int_distribution<int32_t>(0, par.Length() - 1)(random);
        if (random() % 2) {
            const uint8_t units[] = {'x', 0, 'y', 0};
            // Cuts one character of two bytes, and only where no code starts. This keeps the field
            // codes and the paragraph mark whole, so a paragraph can lose all its letters but
            // never its mark.
            InsertParText(par, par.ByteOffsetOfChar(offset), units, 4);
        } else if (int32_t pos = par.ByteOffsetOfChar(offset); !IsCodeAt(par.Text(), pos)) {
            TMemory store;
            CutParText(par, pos, pos + 2, {}, store);
        }
        // Only paragraph p has changed, so the dirty range is narrowed to it for this refresh.
        // DirtyFrom is then set back to kFullRebuild, which the refresh after the field codes are
        // deleted relies on.
        registry.DirtyFrom = p;
        registry.DirtyTo = p;
        registry.Refresh(owner, bookmarks);
        registry.DirtyFrom = TFieldRegistry::kFullRebuild;
    }
    TFieldRegistry fresh;
    fresh.Refresh(owner, bookmarks);
    // Normalisation may reorder codes that came to stand together: positions only.
    auto sorted = [](std::vector<ObjectHandle> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // An assertion, because the loop below looks up every handle of one registry in the other.
    ASSERT_EQ(sorted(registry.Fields()), sorted(fresh.Fields()));
    for (ObjectHandle h : fresh.Fields()) {
        EXPECT_TRUE(PosEqual(registry.Place(h).Begin, fresh.Place(h).Begin)) << h;
        EXPECT_TRUE(PosEqual(registry.Place(h).End, fresh.Place(h).End)) << h;
    }
    EXPECT_TRUE(FragmentsEqual(registry.LockedRanges(), fresh.LockedRanges()));

    // Fields taken out of the text and a full rebuild of the old registry.
    for (int p = 0; p < kParCount; p += 2) {
        TPar &par = *owner.ParagraphAt(p);
        // After a deletion pos stays where it is, since the next item has moved down to it;
        // otherwise the step is nine bytes for a code and two for a character. Only even
        // paragraphs are stripped, so a field may lose just one of its two codes.
        for (int32_t pos = 0; pos < par.Text().Size();) {
            if (IsCodeAt(par.Text(), pos) && IsFieldCode(CodeAt(par.Text(), pos)))
                par.MutableText().Delete(pos, kInlineCodeSize);
            else
                pos += IsCodeAt(par.Text(), pos) ? kInlineCodeSize : 2;
        }
    }
    registry.Refresh(owner, bookmarks);
    TFieldRegistry rebuilt;
    rebuilt.Refresh(owner, bookmarks);
    // Both registries have now read the same text in full, so here the order must agree as well.
    EXPECT_EQ(registry.Fields(), rebuilt.Fields());
    EXPECT_EQ(registry.LockFields(), rebuilt.LockFields());
    ASSERT_EQ(registry.SortedBookmarks().size(), rebuilt.SortedBookmarks().size());
    for (size_t i = 0; i < rebuilt.SortedBookmarks().size(); ++i)
        EXPECT_EQ(registry.SortedBookmarks()[i].Field, rebuilt.SortedBookmarks()[i].Field);

    // Every field that touches a range is among its candidates.
    for (int round = 0; round < 300; ++round) {
        int p = std::uniform_int_distribution<int>(0, kParCount - 1)(random);
        int32_t o = std::uniform_int_distribution<int32_t>(0, 8)(random);
        TTextRange range;
        MakeRange(p, o, std::min(p + int(random() % 2), kParCount - 1), o + int(random() % 3),
                  range);
        if (ComparePos(range.End, range.Start) < 0)
            range.End = range.Start;
        // The candidates may hold more fields than needed, but must not miss one. Touching
        // includes a shared end point: a field from 1 to 4 touches a range that starts at 4.
        std::vector<ObjectHandle> candidates = rebuilt.CollectCandidates(range);
        for (ObjectHandle h : rebuilt.Fields()) {
            const FieldPlace &place = rebuilt.Place(h);
            bool touches =
                ComparePos(place.Begin, range.End) <= 0 && ComparePos(place.End, range.Start) >= 0;
            if (touches) {
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), h), candidates.end())
                    << h;
            }
        }
    }
}

TEST_F(TFieldRegistryTest, IndexEntriesInTextOrderOrSorted)
{
    Field(1, fkCode, 4);
    Field(2, fkCode, 88);
    Field(3, fkCode, 4);
    Par("a{28=1}{29=1}b{28=2}c{29=2}{28=3}{29=3}{23=2}");
    registry.Refresh(owner, bookmarks);
    // Without a comparison the entries keep their text order. Field 2 is left out because its type
    // is 88 and not 4, while the empty fields 1 and 3 still count.
    registry.BuildIndexEntries(owner, nullptr);
    EXPECT_EQ(registry.IndexEntries(), (std::vector<ObjectHandle>{1, 3}));
    registry.BuildIndexEntries(owner, [](ObjectHandle a, ObjectHandle b) { return a > b; });
    EXPECT_EQ(registry.IndexEntries(), (std::vector<ObjectHandle>{3, 1}));
}

} // namespace
