// ocInsertField (insert a field) and ocRemoveFields (remove fields) through the dispatcher: where
// the codes go among the codes already standing there, and that undo and redo give back the very
// bytes of the paragraph.
#include "TextOpsFixture.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TOperationHistory.h"
#include "editing/fields/FieldOperations.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class FieldOperationsTest : public TextOpsTest
{
protected:
    ObjectHandle NewField(TFieldKind kind = fkCode)
    {
        return doc->AddField(std::make_unique<TField>(kind));
    }
    // The begin or end code of a field in notation.
    static std::string B(ObjectHandle field) { return "{28=" + std::to_string(field) + "}"; }
    static std::string E(ObjectHandle field) { return "{29=" + std::to_string(field) + "}"; }

    void Text(const std::string &notation)
    {
        Par(notation);
        doc->SetStateFlag(sfFieldPositionsStale, true);
    }
    bool Insert(ObjectHandle field) { return Perform(*doc, TInsertFieldRequest{field}); }
    bool Remove(std::vector<ObjectHandle> fields)
    {
        return Perform(*doc, TRemoveFieldsRequest{fields});
    }
    // The field's range as "par:offset-par:offset"; "none" when it is not in the text.
    std::string Range(ObjectHandle field)
    {
        TTextRange range;
        if (!GetFieldRange(*doc, field, range))
            return "none";
        return std::to_string(range.Start.Par) + ":" + std::to_string(range.Start.Offset) + "-" +
               std::to_string(range.End.Par) + ":" + std::to_string(range.End.Offset);
    }
    int32_t Steps() const { return doc->History().Index() + 1; }

    // Undo gives back before and redo after, byte for byte.
    void ExpectUndoRedo(const std::vector<std::string> &before,
                        const std::vector<std::string> &after)
    {
        Undo();
        EXPECT_EQ(Texts(), before);
        Redo();
        EXPECT_EQ(Texts(), after);
    }
};

TEST_F(FieldOperationsTest, InsertedFieldIsEmptyAtTheCaretBeforeTheCodesStandingThere)
{
    const ObjectHandle bookmark = NewField(fkBookmark);
    Text("a" + B(bookmark) + "bc" + E(bookmark) + "d{23=2}");
    const std::vector<std::string> before = Texts();
    Caret(0, 3);
    const ObjectHandle field = NewField();

    ASSERT_TRUE(Insert(field));
    const std::vector<std::string> after = Texts();
    EXPECT_EQ(after[0], "a" + B(bookmark) + "bc" + B(field) + E(field) + E(bookmark) + "d{23=2}");
    EXPECT_EQ(Range(field), "0:3-0:3");
    EXPECT_EQ(Range(bookmark), "0:1-0:3");
    EXPECT_EQ(doc->Caret.Offset, 3);
    EXPECT_EQ(doc->History().UndoEntry()->Name, onInsertField);

    ExpectUndoRedo(before, after);
    EXPECT_EQ(Range(field), "0:3-0:3");

    // A field already in the text is not put in a second time.
    const int32_t steps = Steps();
    Caret(0, 1);
    Insert(field);
    EXPECT_EQ(Texts(), after);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(FieldOperationsTest, RemovedFieldsLeaveTheirTextAndComeBackInTheirOrder)
{
    const ObjectHandle outer = NewField(fkBookmark);
    const ObjectHandle inner = NewField();
    const ObjectHandle empty = NewField();
    // The empty field and the inner field's end share one position, and so do the outer
    // field's end and the next character.
    Text("a" + B(outer) + "b" + B(inner) + "c" + B(empty) + E(empty) + E(inner) + "d" + E(outer) +
         "e{23=2}");
    const std::vector<std::string> before = Texts();
    Select(0, 1, 0, 3);

    ASSERT_TRUE(Remove({outer, empty}));
    const std::vector<std::string> after = Texts();
    EXPECT_EQ(after[0], "ab" + B(inner) + "c" + E(inner) + "de{23=2}");
    EXPECT_EQ(Range(outer), "none");
    EXPECT_EQ(Range(inner), "0:2-0:3");
    EXPECT_EQ(doc->History().UndoEntry()->Name, onRemoveFields);
    const TTextRange &selected = *doc->Selection().Active();
    EXPECT_EQ(selected.Start.Offset, 1);
    EXPECT_EQ(selected.End.Offset, 3);

    ExpectUndoRedo(before, after);
    Undo();
    EXPECT_EQ(Range(outer), "0:1-0:4");
    EXPECT_EQ(Range(empty), "0:3-0:3");
}

TEST_F(FieldOperationsTest, RemovingFieldsThatAreNotInTheTextRecordsNothing)
{
    const ObjectHandle placed = NewField();
    Text("a" + B(placed) + "b" + E(placed) + "{23=2}");
    const std::vector<std::string> before = Texts();
    const ObjectHandle loose = NewField();

    for (const std::vector<ObjectHandle> &list :
         {std::vector<ObjectHandle>{}, {loose}, {kNoHandle}, {loose, 999}}) {
        Remove(list);
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(Steps(), 0);
    }
    // Listed twice: the second finds it gone.
    Remove({placed, placed});
    EXPECT_EQ(Texts()[0], "ab{23=2}");
    EXPECT_EQ(Steps(), 1);
}

} // namespace
