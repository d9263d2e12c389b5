/*
 * Puts a field's begin and end codes into paragraph text or takes them out, and swaps a field's
 * stored text or type with the live one. Each Apply leaves the record holding what the next Apply
 * needs, so one method serves both undo and redo. Taking a code out notes how many field codes
 * stood before it at its position, and putting it in reads that count to restore the order.
 */
#include "document/undo/FieldUndoRecords.h"

#include "document/EditFollowUps.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"

#include <utility>

namespace {

// The run of codes between the character before pos and the character at it.
struct CodeRun
{
    int32_t From;
    int32_t To;
};

// With both ends at the same offset the cut helpers span just the codes standing there, so the run
// is empty when there are none.
CodeRun CodesAt(const TPar &par, int32_t offset)
{
    return {CutStartByteOffset(par, offset), CutEndByteOffset(par, offset)};
}

} // namespace

TInsDelFieldOperation::TInsDelFieldOperation(TDoc *doc, ObjectHandle field, bool present)
    : TSubOperation(doc), Field(field), Present(present)
{
    if (doc->ShapeOfField(field) != kNoHandle)
        Options |= HidesObject;
}

// A floating shape is in the document exactly while its anchor field is in the text.
void TInsDelFieldOperation::ShowShape(bool shown)
{
    TShape *shape = (Options & HidesObject) ? Doc->Shape(Doc->ShapeOfField(Field)) : nullptr;
    if (!shape)
        return;
    shape->SetRemoved(!shown);
    // The anchor is set only on showing; a hidden shape keeps its old one.
    if (TPar *par = shown ? Doc->ParagraphAt(Begin.Par) : nullptr) {
        shape->AnchorPar = par;
        shape->AnchorOffset = Begin.Offset;
        shape->AnchorField = Field;
    }
}

void TInsDelFieldOperation::TakeOut(uint8_t code, const TTextPos &pos, int32_t &codesBefore)
{
    TPar *par = Doc->ParagraphAt(pos.Par);
    if (!par)
        return;
    CodeRun run = CodesAt(*par, pos.Offset);
    const TMemory &text = par->Text();
    codesBefore = 0;
    for (int32_t at = run.From; at < run.To && IsCodeAt(text, at); at += kInlineCodeSize) {
        if (!IsFieldCode(CodeAt(text, at)))
            continue;
        // Returning here leaves codesBefore at the number of field codes ahead of this one;
        // attribute codes are not counted. For field codes A, B with B taken out it is 1, and
        // PutIn later steps over A before inserting.
        if (CodeAt(text, at) == code && static_cast<ObjectHandle>(CodeValueAt(text, at)) == Field) {
            par->MutableText().Delete(at, kInlineCodeSize);
            return;
        }
        ++codesBefore;
    }
}

void TInsDelFieldOperation::PutIn(uint8_t code, const TTextPos &pos, int32_t codesBefore)
{
    TPar *par = Doc->ParagraphAt(pos.Par);
    if (!par)
        return;
    CodeRun run = CodesAt(*par, pos.Offset);
    const TMemory &text = par->Text();
    int32_t at = run.From;
    for (int32_t passed = 0; at < run.To && IsCodeAt(text, at) && passed < codesBefore;
         at += kInlineCodeSize) {
        if (IsFieldCode(CodeAt(text, at)))
            ++passed;
    }
    InsertInlineCode(par->MutableText(), at, code, static_cast<uint32_t>(Field));
}

void TInsDelFieldOperation::Apply()
{
    TDoc &doc = *Doc;
    bool begin = Part & BeginCode;
    bool end = Part & EndCode;
    NoteChangedPar(doc, begin ? Begin.Par : End.Par);
    if (Present) {
        // The end goes out first and comes back last. In an empty field both codes share a
        // position: the end is counted with the begin still ahead of it, so the begin must be back
        // before the end is put in.
        if (end)
            TakeOut(icFieldEnd, End, CodesBeforeEnd);
        if (begin)
            TakeOut(icFieldBegin, Begin, CodesBeforeBegin);
        if (Part == WholeField)
            doc.FieldRegistry().RemoveField(Field);
    } else {
        if (begin)
            PutIn(icFieldBegin, Begin, CodesBeforeBegin);
        if (end)
            PutIn(icFieldEnd, End, CodesBeforeEnd);
        if (Part == WholeField)
            doc.FieldRegistry().AddField(Field);
    }
    Present = !Present;
    if (Part == WholeField)
        ShowShape(Present);
    int32_t first = begin ? Begin.Par : End.Par;
    // A whole field from paragraph 2 to 5 resets all four; a single code resets just its own
    // paragraph.
    int32_t last = Part == WholeField || !begin ? End.Par : Begin.Par;
    for (int32_t i = first; i <= last; ++i) {
        if (TPar *par = doc.ParagraphAt(i))
            par->ResetSpellState();
    }
    GetEditFollowUps().ScheduleSpellRecheck(doc);
    doc.SetStateFlag(sfFieldPositionsStale, true);
}

void TEditFieldOperation::Apply()
{
    if (TField *field = Doc->Field(Field))
        std::swap(field->CodeText, Text);
    Doc->SetStateFlag(sfFieldPositionsStale, true);
}

void TChangeFieldPropsOperation::Apply()
{
    if (TField *field = Doc->Field(Field)) {
        std::swap(field->Type, Type);
        std::swap(field->CodeText, Text);
    }
}
