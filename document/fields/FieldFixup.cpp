// The field fix-up around an edit (DocumentFields.h).
#include "document/fields/DocumentFields.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/FieldFixupFlags.h"
#include "document/fields/FieldNames.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/FieldUndoRecords.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"

namespace {

// Lift takes out the one code at hand and queues it in FixupPending, so that EndFieldFixup puts it
// back after the edit. Delete queues nothing, so the field does not return.
enum class FixupAction
{
    None,
    Lift,
    Delete
};

struct CodeSeen
{
    ObjectHandle Field;
    uint8_t End; // 0 begin code, 1 end code
};

// The field codes of the range in text order, marking each field's place with what was
// seen (1 begin, 2 end) and refreshing the stored position of each code.
std::vector<CodeSeen> ScanRange(TDoc &doc, const TTextPos &start, const TTextPos &end)
{
    std::vector<CodeSeen> seen;
    TFieldRegistry &registry = doc.FieldRegistry();
    for (int32_t p = start.Par; p <= end.Par && p < doc.ParagraphCount(); ++p) {
        TPar &par = *doc.ParagraphAt(p);
        int32_t from = p == start.Par ? CutStartByteOffset(par, start.Offset) : 0;
        int32_t to = p == end.Par ? CutEndByteOffset(par, end.Offset) : par.Text().Size();
        // Two counters run side by side: pos and to are byte offsets into the stored text, offset
        // is the character offset that a TTextPos holds.
        int32_t offset = p == start.Par ? std::max(start.Offset, 0) : 0;
        ParTextItem item;
        for (int32_t pos = from; pos < to && NextTextItem(par.Text(), pos, item);) {
            if (!item.IsCode || IsCharCode(item.Code)) {
                // A character code counts as one character and plain text as one per two bytes, so
                // a text item of 10 bytes moves offset by 5. Field codes do not move it, so
                // several can share one offset.
                offset += item.IsCode ? 1 : item.Bytes / 2;
                continue;
            }
            if (!IsFieldCode(item.Code))
                continue;
            auto field = static_cast<ObjectHandle>(item.Value);
            uint8_t isEnd = item.Code == icFieldEnd;
            FieldPlace &place = registry.Place(field);
            place.ScanMark |= isEnd ? 2 : 1;
            SetPos(p, offset, isEnd ? place.End : place.Begin);
            seen.push_back({field, isEnd});
        }
    }
    return seen;
}

FixupAction DecidePicture(TDoc &doc, const FieldPlace &place, const TTextPos &start,
                          const TTextPos &end, bool empty)
{
    // At a mere caret position a shape stays where it is, unless a structure or a fragment is
    // being inserted there.
    if (empty && !doc.StateFlag(sfInsertingStructure) && !doc.StateFlag(sfInsertingFragment))
        return FixupAction::None;
    if (doc.StateFlag(sfDeletingOnePicture))
        return FixupAction::None;
    bool wholeParagraph = place.Begin.Par == start.Par && start.Offset == 0 &&
                          place.End.Par == end.Par &&
                          doc.ParagraphAt(end.Par)->Length() <= start.Offset;
    return wholeParagraph ? FixupAction::None : FixupAction::Lift;
}

// Chooses for one code when text goes in. End codes stay put, except those of a bookmark or index
// entry whose two codes were both seen during a fragment insertion. Outside a fragment insertion,
// bookmarks and index entries stay altogether.
FixupAction DecideInserting(TDoc &doc, const TField &field, uint8_t isEnd, bool both)
{
    bool fragment = doc.StateFlag(sfInsertingFragment);
    bool marker = field.Kind == fkBookmark || (field.Kind == fkCode && field.Type == ftIndexEntry);
    if (!(isEnd == 0 || (marker && fragment && both)) || (marker && !fragment))
        return FixupAction::None;
    if (doc.StateFlag(sfInsertingStructure))
        return FixupAction::Lift;
    switch (field.Kind) {
    case fkCode:
    case fkNoteReference:
    case fkNoteMark:
        return FixupAction::Lift;
    case fkBookmark:
    case fkDropCap:
        return fragment ? FixupAction::Lift : FixupAction::None;
    default:
        return FixupAction::None;
    }
}

FixupAction Decide(TDoc &doc, ObjectHandle handle, uint8_t isEnd, const TTextPos &start,
                   const TTextPos &end, bool inserting)
{
    const TField *field = doc.Field(handle);
    // The pointer can be followed without a test because ScanRange has already made a place for
    // each field it reports.
    const FieldPlace &place = *doc.FieldRegistry().FindPlace(handle);
    bool atStart = PosEqual(place.Begin, start);
    bool atEnd = PosEqual(place.End, end);
    bool both = place.ScanMark == 3;
    // A field with both codes in the range and neither on its edge needs no fix-up. When
    // characters 3 to 9 are deleted, a field over 4 to 8 is left alone here, one over 3 to 7 is
    // deleted, and one over 1 to 5 has only its end code lifted.
    if (!field || (both && !atStart && !atEnd))
        return FixupAction::None;
    if (field->Kind == fkShape)
        return DecidePicture(doc, place, start, end, PosEqual(start, end));
    FixupAction action;
    // In a deletion every code is lifted at first. While paragraphs are moved, only the containers
    // of notes and of headers or footers are.
    if (inserting)
        action = DecideInserting(doc, *field, isEnd, both);
    else if (!doc.StateFlag(sfMovingPars))
        action = FixupAction::Lift;
    else
        action = field->Kind == fkNote || field->Kind == fkHeaderFooter ? FixupAction::Lift
                                                                        : FixupAction::None;
    // An empty field also counts as filled when it stands at the very start of a range that begins
    // a paragraph and runs into another one.
    bool filled =
        !PosEqual(place.Begin, place.End) || (atStart && start.Offset == 0 && start.Par != end.Par);
    if (action != FixupAction::Lift || !both || !filled)
        return action;
    // A field that spans exactly the range goes with its contents, except while a link's text is
    // inserted, when its codes are lifted so that they can enclose the new text.
    if (atStart && atEnd)
        return doc.StateFlag(sfInsertingLinkText) ? FixupAction::Lift : FixupAction::Delete;
    return atStart || atEnd ? FixupAction::Delete : FixupAction::Lift;
}

// Field codes standing between the character before pos and the character at it.
int32_t FieldCodesAt(const TDoc &doc, const TTextPos &pos)
{
    const TPar &par = *doc.ParagraphAt(pos.Par);
    int32_t count = 0;
    // The two cut offsets for the same character position lie on either side of the zero-width
    // codes standing there, so the bytes between them hold just those codes.
    int32_t to = CutEndByteOffset(par, pos.Offset);
    for (int32_t at = CutStartByteOffset(par, pos.Offset); at < to; at += kInlineCodeSize) {
        if (IsCodeAt(par.Text(), at) && IsFieldCode(CodeAt(par.Text(), at)))
            ++count;
    }
    return count;
}

// Where a lifted end code goes back: not at the start of a paragraph, unless its field
// needs it there.
TTextPos EndCodeTarget(TDoc &doc, const TField &field, const FieldPlace &place, TTextPos target)
{
    int32_t last = doc.ParagraphCount() - 1;
    bool beyond = target.Par > last;
    bool keeps = (field.Kind == fkBookmark && place.Begin.Par == target.Par) ||
                 (field.Kind == fkCode && field.Type == ftIndexEntry) || field.Kind == fkShape;
    // A target of (5, 0) moves to paragraph 4, and with a Length of 12 there to offset 11, in
    // front of the last character. A target past the last paragraph is moved whatever the field's
    // kind, and (0, 0) stays because no paragraph precedes it.
    if (beyond || (target.Offset == 0 && target.Par > 0 && !keeps)) {
        int32_t par = std::min(target.Par - 1, last);
        SetPos(par, std::max(doc.ParagraphAt(par)->Length() - 1, 0), target);
    }
    return target;
}

} // namespace

void BeginFieldFixup(TDoc &doc, TTextPos start, TTextPos end, bool inserting)
{
    TFieldRegistry &registry = doc.FieldRegistry();
    // The level is opened even when the document has no fields and the function returns early, so
    // each call needs its EndFieldFixup.
    ++registry.FixupDepth;
    registry.FixupPending.clear();
    UpdateFieldPositions(doc);
    if (registry.Fields().empty())
        return;
    // ScanRange only adds bits to ScanMark, so marks left from an earlier fix-up would make a
    // field look as if both its codes were in this range.
    for (ObjectHandle field : registry.Fields())
        registry.Place(field).ScanMark = 0;
    // An end behind the last character of a paragraph is the same place as the start of the next
    // one: (3, 12) with a Length of 12 becomes (4, 0). Codes at that start are then scanned too,
    // and comparisons with end match them. The step is not taken across a story border.
    if (end.Par < doc.ParagraphCount() - 1 && end.Offset == doc.ParagraphAt(end.Par)->Length() &&
        doc.StoryOfPar(end.Par + 1) == doc.StoryOfPar(end.Par))
        SetPos(end.Par + 1, 0, end);
    // The scan is complete before the first code is taken out, as removal would shift the byte
    // offsets it walks by. The stored positions still fit during the loop because field codes have
    // no character width.
    for (const CodeSeen &code : ScanRange(doc, start, end)) {
        FieldPlace &place = registry.Place(code.Field);
        // A mark of 0 means that the field was deleted when its first code came up, so its second
        // code must not produce another record.
        if (place.ScanMark == 0)
            continue;
        FixupAction action = Decide(doc, code.Field, code.End, start, end, inserting);
        if (action == FixupAction::None)
            continue;
        auto record = std::make_unique<TInsDelFieldOperation>(&doc, code.Field, true);
        record->Begin = place.Begin;
        record->End = place.End;
        if (action == FixupAction::Lift) {
            registry.FixupPending.emplace_back(code.Field, code.End);
            record->Part =
                code.End ? TInsDelFieldOperation::EndCode : TInsDelFieldOperation::BeginCode;
        } else {
            place.ScanMark = 0;
        }
        RunSubOperation(std::move(record));
    }
}

void EndFieldFixup(TDoc &doc, const TTextPos &startAfter, const TTextPos &caretAfter)
{
    TFieldRegistry &registry = doc.FieldRegistry();
    // Codes go back in the order in which they were queued, which is their text order.
    for (auto [handle, isEnd] : registry.FixupPending) {
        const TField *field = doc.Field(handle);
        const FieldPlace &place = *registry.FindPlace(handle);
        const TTextPos &stored = isEnd ? place.End : place.Begin;
        // With startAfter at offset 3 and caretAfter at offset 7, a code stored at 3 returns to 3,
        // and one stored at 5 goes to 7.
        TTextPos target = PosEqual(stored, startAfter) ? startAfter : caretAfter;
        if (isEnd && field)
            target = EndCodeTarget(doc, *field, place, target);
        // The count of codes at the target is taken after the earlier records have run, so codes
        // returning to the same spot are counted by those that follow and keep their order.
        auto record = std::make_unique<TInsDelFieldOperation>(&doc, handle, false);
        record->Part = isEnd ? TInsDelFieldOperation::EndCode : TInsDelFieldOperation::BeginCode;
        (isEnd ? record->End : record->Begin) = target;
        (isEnd ? record->CodesBeforeEnd : record->CodesBeforeBegin) = FieldCodesAt(doc, target);
        RunSubOperation(std::move(record));
    }
    registry.FixupPending.clear();
    CurrentPostActions(doc).Caret = doc.Caret;
    --registry.FixupDepth;
}
