/*
 * Candidate fields come from CollectFieldsOfRanges, their places from GetFieldRange, and the
 * file-local tests then compare paragraph numbers or the note's mark position with the range. A
 * field for which no place is found is passed over, and the first hit settles the answer. No text
 * is changed here.
 */
#include "document/fields/FieldEdgeQueries.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldKind.h"

#include <vector>

namespace {

// The position of the closing paragraph mark of the note text the field encloses.
bool NoteEndMark(TDoc &doc, ObjectHandle note, TTextPos &mark)
{
    TTextRange text;
    if (!GetFieldRange(doc, note, text))
        return false;
    mark = {text.End.Par, doc.ParagraphAt(text.End.Par)->Length() - 1};
    return true;
}

bool CutsField(const TTextRange &field, const TTextRange &range, TFieldCutTest test)
{
    if (field.Start.Par == field.End.Par)
        return false;
    // Only paragraph numbers count here, not offsets. For a field over paragraphs 2 to 8, a range
    // in 3 to 5 is strictly inside and cuts nothing, while a range in 2 to 5 goes on to the test
    // below.
    const bool strictlyInside = field.Start.Par < range.Start.Par && range.End.Par < field.End.Par;
    if (strictlyInside)
        return false;
    // With PartlyCoveredField, a field over paragraphs 2 to 4 is cut by a range over 3 to 5, since
    // 3 > 2, but not by one over 2 to 4.
    return test == TFieldCutTest::AnyMultiParagraphField || range.Start.Par > field.Start.Par ||
           range.End.Par < field.End.Par;
}

} // namespace

bool RangeCutsField(TDoc &doc, const TTextRange &range, TFieldCutTest test)
{
    UpdateFieldPositions(doc);
    std::vector<ObjectHandle> fields;
    CollectFieldsOfRanges(doc, nullptr, range, kAnyFieldKind, kAnyFieldType, fields);
    for (ObjectHandle field : fields) {
        TTextRange place;
        if (GetFieldRange(doc, field, place) && CutsField(place, range, test))
            return true;
    }
    return false;
}

bool RangeTouchesNoteEnd(TDoc &doc, const TTextRange &range)
{
    if (!doc.IsNotePar(range.Start.Par) && !doc.IsNotePar(range.End.Par))
        return false;
    std::vector<ObjectHandle> notes;
    CollectFieldsOfRanges(doc, nullptr, range, fkNote, kAnyFieldType, notes);
    for (ObjectHandle note : notes) {
        TTextPos mark;
        if (NoteEndMark(doc, note, mark) && IsPosInRange(mark, range))
            return true;
    }
    return false;
}

bool IsNoteEndPos(TDoc &doc, const TTextPos &pos)
{
    return RangeTouchesNoteEnd(doc, {pos, {pos.Par, pos.Offset + 1}});
}
