/*
 * Deletes text around field codes and checks which codes go, stay or move, and that undoing gives
 * back the same text. DeleteWithFixup puts one recorded deletion between BeginFieldFixup and
 * EndFieldFixup and returns the whole operation for the undo. Texts are written in a notation
 * where F gives a field's begin code with 28 and its end code with 29, and they are read back in
 * the same form. The last test queries fields by range and type instead.
 */
#include "document/fields/DocumentFields.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/TInsDelOperation.h"
#include "document/undo/UndoRedo.h"

#include "DocTestFixture.h"

namespace {

class FieldFixupTest : public DocTestFixture
{
protected:
    FieldFixupTest() : doc(NewDoc()) {}

    std::string F(int code, ObjectHandle field)
    {
        return "{" + std::to_string(code) + "=" + std::to_string(field) + "}";
    }
    std::string Text(int32_t par) { return ToNotation(doc.ParagraphAt(par)->Text()); }

    // Deletes the range inside the fix-up brackets, as the deletion operation does;
    // returns the operation that recorded it.
    std::unique_ptr<TOperation> DeleteWithFixup(TTextPos start, TTextPos end)
    {
        BeginOperation(doc, onDeleteText);
        // The fix-up needs the range as it is before the deletion, because the codes it has to
        // save or remove are gone from the text afterwards.
        BeginFieldFixup(doc, start, end, false);
        auto record = std::make_unique<TInsDelOperation>(&doc);
        record->Direction = 1;
        record->Start = start;
        record->End = end;
        record->Breaks = end.Par - start.Par;
        RunSubOperation(std::move(record));
        // Start is passed twice because the deleted range has shrunk to a single position.
        EndFieldFixup(doc, start, start);
        return EndOperationLevel(doc);
    }

    TDoc &doc;
};

TEST_F(FieldFixupTest, AFieldTheRangeHoldsExactlyIsDeleted)
{
    ObjectHandle mark = doc.AddField(NewCodeField(u"m"));
    std::string original = "a" + F(28, mark) + "bc" + F(29, mark) + "d{23=2}";
    AddPar(doc, spMain, original);
    doc.SetStateFlag(sfFieldPositionsStale, true);
    std::unique_ptr<TOperation> deletion = DeleteWithFixup({0, 1}, {0, 3});
    EXPECT_EQ(Text(0), "ad{23=2}");
    // The removal of the field is recorded ahead of the text deletion, so it is the first item.
    auto *removal = dynamic_cast<TInsDelFieldOperation *>(deletion->Item(0));
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->Part, TInsDelFieldOperation::WholeField);
    UpdateFieldPositions(doc);
    EXPECT_TRUE(doc.FieldRegistry().Fields().empty());
    deletion->UndoItems([] {}, [](int32_t) {});
    EXPECT_EQ(Text(0), original);
}

TEST_F(FieldFixupTest, AnEndCodeInTheRangeComesBackAfterTheEdit)
{
    ObjectHandle mark = doc.AddField(NewCodeField(u"m"));
    // The range 1 to 3 takes "b" and "c" with the end code between them, while the begin code at 0
    // stays; without its end code the bookmark would be left open.
    std::string original = F(28, mark) + "ab" + F(29, mark) + "cd{23=2}";
    AddPar(doc, spMain, original);
    doc.SetStateFlag(sfFieldPositionsStale, true);
    std::unique_ptr<TOperation> deletion = DeleteWithFixup({0, 1}, {0, 3});
    EXPECT_EQ(Text(0), F(28, mark) + "a" + F(29, mark) + "d{23=2}");
    UpdateFieldPositions(doc);
    EXPECT_EQ(doc.FieldRegistry().Fields(), std::vector<ObjectHandle>{mark});
    EXPECT_EQ(doc.FieldRegistry().FixupDepth, 0);
    deletion->UndoItems([] {}, [](int32_t) {});
    EXPECT_EQ(Text(0), original);
}

TEST_F(FieldFixupTest, EndCodesThatWouldStartAParagraphEndThePreviousOne)
{
    ObjectHandle mark = doc.AddField(NewCodeField(u"m"));
    ObjectHandle entry = doc.AddField(NewTypedMarker(4));
    AddPar(doc, spMain, F(28, mark) + F(28, entry) + "ab{23=2}");
    AddPar(doc, spMain, "cd" + F(29, mark) + F(29, entry) + "e{23=2}");
    doc.SetStateFlag(sfFieldPositionsStale, true);
    // Only "cd" goes, and both end codes would then stand first in paragraph 1.
    DeleteWithFixup({1, 0}, {1, 2});
    // The bookmark's end goes back to its first paragraph; the index entry's stays.
    EXPECT_EQ(Text(0), F(28, mark) + F(28, entry) + "ab" + F(29, mark) + "{23=2}");
    EXPECT_EQ(Text(1), F(29, entry) + "e{23=2}");
}

TEST_F(FieldFixupTest, FieldsOfRangesAndOfTheHeaderFooterStory)
{
    ObjectHandle link = doc.AddField(NewTypedMarker(88));
    ObjectHandle page = doc.AddField(NewTypedMarker(33));
    ObjectHandle mark = doc.AddField(NewCodeField(u"m"));
    AddPar(doc, spMain,
           "a" + F(28, link) + "b" + F(29, link) + F(28, mark) + "c" + F(29, mark) + "{23=2}");
    TFieldTypeSet pages;
    pages.Add(33);
    doc.SetStateFlag(sfFieldPositionsStale, true);
    EXPECT_FALSE(HasHeaderFooterFieldsOfTypes(doc, pages));
    AddPar(doc, spHeadersFooters, "x" + F(28, page) + "1" + F(29, page) + "{23=2}");
    // The header paragraph came after the first query, so the positions have to be found anew.
    doc.SetStateFlag(sfFieldPositionsStale, true);
    EXPECT_TRUE(HasHeaderFooterFieldsOfTypes(doc, pages));

    std::vector<ObjectHandle> found;
    TTextRange range;
    // Offsets are a 0, b 1, c 2: the range stops where the bookmark starts, and its end is
    // exclusive, so just the link is met.
    MakeRange(0, 0, 0, 2, range);
    CollectFieldsOfRanges(doc, nullptr, range, kAnyFieldKind, kAnyFieldType, found);
    EXPECT_EQ(found, std::vector<ObjectHandle>{link});
    // The list is not cleared here, so the bookmark is added behind the link from the first call.
    MakeRange(0, 1, 0, 3, range);
    CollectFieldsOfRanges(doc, nullptr, range, fkBookmark, kAnyFieldType, found);
    EXPECT_EQ(found, (std::vector<ObjectHandle>{link, mark}));
    MakeRange(0, 2, 0, 2, range); // an empty range meets nothing
    found.clear();
    CollectFieldsOfRanges(doc, nullptr, range, kAnyFieldKind, kAnyFieldType, found);
    EXPECT_TRUE(found.empty());
}

} // namespace
