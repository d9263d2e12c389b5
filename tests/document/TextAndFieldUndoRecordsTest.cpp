/*
 * Checks undo records, which work by exchange: Execute writes the record's content into the
 * document and keeps what stood there, so Apply on the same record puts the old state back.
 * Paragraph texts are written and compared in a notation where {code=value} stands for one special
 * character. Records that move field codes also affect the field registry and the flag for stale
 * field positions. The last test covers two records that are just executed, to set or clear
 * document state.
 */
#include "document/fields/DocumentFields.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/TextUndoRecords.h"

#include "DocTestFixture.h"

namespace {

class UndoRecordsTest : public DocTestFixture
{
protected:
    // The base fixture is built before this member, so NewDoc can already be called here.
    UndoRecordsTest() : doc(NewDoc()) {}

    TPar &Par(const std::string &notation) { return AddPar(doc, spMain, notation); }
    std::string Text(int32_t par = 0) { return ToNotation(doc.ParagraphAt(par)->Text()); }
    // Writes a field code in the paragraph notation; 28 begins a field and 29 ends it, with the
    // handle as the value.
    std::string F(const char *code, ObjectHandle field)
    {
        return std::string("{") + code + "=" + std::to_string(field) + "}";
    }

    TDoc &doc;
};

// The three new characters replace b, c and d, starting at offset 1. The code {2=1} between b and
// c is stepped over and stays where it is, and the record then holds "bcd" for the way back.
TEST_F(UndoRecordsTest, FastReplaceExchangesUnitsAroundCodes)
{
    Par("ab{2=1}cd{23=2}");
    TFastReplaceTextOperation replace(&doc);
    replace.Par = 0;
    replace.Offset = 1;
    replace.Text = u"XYZ";
    replace.Execute();
    EXPECT_EQ(Text(), "aX{2=1}YZ{23=2}");
    EXPECT_EQ(replace.Text, u"bcd");
    replace.Apply();
    EXPECT_EQ(Text(), "ab{2=1}cd{23=2}");
}

TEST_F(UndoRecordsTest, ParagraphEndKindsExchangeInPlace)
{
    Par("ab{23=2}");
    TFastReplaceTextOperation2 mark(&doc);
    mark.Par = 0;
    mark.Offset = 2;
    mark.Kind = 4; // a cell end
    // The mark {23=2} turns into {25=0}, and its former kind, 2, moves into the record. The
    // paragraph keeps its length, as one mark takes the place of another.
    mark.Execute();
    EXPECT_EQ(Text(), "ab{25=0}");
    EXPECT_EQ(mark.Kind, 2);
    mark.Apply();
    EXPECT_EQ(Text(), "ab{23=2}");
    EXPECT_EQ(doc.ParagraphAt(0)->Length(), 3);
    TFastReplaceTextOperation2 text(&doc); // a plain character is never turned
    text.Par = 0;
    text.Offset = 0;
    text.Kind = 8;
    text.Execute();
    EXPECT_EQ(Text(), "ab{23=2}");
}

// Positions in these records count the text without field codes: a is 0, b 1, c 2 and d 3. As
// several codes can stand at one position, the record also counts those in front of its own, which
// is how nested fields come back in the right order.
TEST_F(UndoRecordsTest, FieldCodesLeaveAndComeBackInTheirOrder)
{
    ObjectHandle outer = doc.AddField(NewCodeField(u"outer"));
    ObjectHandle inner = doc.AddField(NewCodeField(u"inner"));
    std::string original =
        "a" + F("28", outer) + F("28", inner) + "bc" + F("29", inner) + F("29", outer) + "d{23=2}";
    Par(original);
    doc.SetStateFlag(sfFieldPositionsStale, true);
    UpdateFieldPositions(doc);
    ASSERT_EQ(doc.FieldRegistry().Fields().size(), 2u);

    TInsDelFieldOperation remove(&doc, inner, true);
    // The inner field encloses "bc", so it begins before offset 1 and ends before offset 3.
    SetPos(0, 1, remove.Begin);
    SetPos(0, 3, remove.End);
    remove.Execute();
    EXPECT_EQ(Text(), "a" + F("28", outer) + "bc" + F("29", outer) + "d{23=2}");
    EXPECT_EQ(remove.CodesBeforeBegin, 1); // the outer begin code stands before it
    // The inner end code comes first at its position, with the outer one behind it, so nothing has
    // to be skipped there.
    EXPECT_EQ(remove.CodesBeforeEnd, 0);
    EXPECT_EQ(doc.FieldRegistry().Fields(), std::vector<ObjectHandle>{outer});
    EXPECT_TRUE(doc.StateFlag(sfFieldPositionsStale));
    remove.Apply();
    EXPECT_EQ(Text(), original);
    // The registry is rebuilt from the text, and both fields must be listed again in the order of
    // their begin codes.
    UpdateFieldPositions(doc);
    EXPECT_EQ(doc.FieldRegistry().Fields(), (std::vector<ObjectHandle>{outer, inner}));

    TInsDelFieldOperation end(&doc, outer, true); // only the end code moves
    end.Part = TInsDelFieldOperation::EndCode;
    SetPos(0, 3, end.End);
    end.Execute();
    EXPECT_EQ(Text(), "a" + F("28", outer) + F("28", inner) + "bc" + F("29", inner) + "d{23=2}");
    // Moving the stored position from 3 to 4 before Apply puts the outer end code behind d instead
    // of in front of it.
    SetPos(0, 4, end.End);
    end.Apply();
    EXPECT_EQ(Text(), "a" + F("28", outer) + F("28", inner) + "bc" + F("29", inner) + "d" +
                          F("29", outer) + "{23=2}");
}

// Type and code text are exchanged together, so the old type 33 is back after Apply.
TEST_F(UndoRecordsTest, FieldTextsAndTypesAreExchanged)
{
    ObjectHandle field = doc.AddField(NewTypedMarker(33));
    TChangeFieldPropsOperation props(&doc);
    props.Field = field;
    props.Type = 88;
    props.Text = u"HYPERLINK x";
    props.Execute();
    EXPECT_EQ(doc.Field(field)->Type, 88);
    EXPECT_EQ(doc.Field(field)->CodeText, u"HYPERLINK x");
    props.Apply();
    EXPECT_EQ(doc.Field(field)->Type, 33);

    TEditFieldOperation rename(&doc);
    rename.Field = field;
    rename.Text = u"new";
    // Lowered first, so that finding it raised afterwards proves the rename did it.
    doc.SetStateFlag(sfFieldPositionsStale, false);
    rename.Execute();
    EXPECT_EQ(doc.Field(field)->CodeText, u"new");
    EXPECT_TRUE(doc.StateFlag(sfFieldPositionsStale));
}

TEST_F(UndoRecordsTest, MarkerRecordsSetTheirState)
{
    TNullOperation null(&doc);
    null.Page = 4;
    // Planted so that the reset of the repaint range by the record can be seen.
    doc.PostActions().RepaintRange.End.Par = 3;
    null.Execute();
    EXPECT_EQ(doc.PostActions().FirstPage, 4);
    EXPECT_EQ(doc.PostActions().RepaintRange.End.Par, 0);

    doc.SetStateFlag(sfOvertypeMultiSelection, true);
    TDeactivate_OvertypeMulSelection_Operation overtype(&doc);
    overtype.Execute();
    EXPECT_FALSE(doc.StateFlag(sfOvertypeMultiSelection));
}

} // namespace
