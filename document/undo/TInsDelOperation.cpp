/*
 * Runs the text insert/delete record by moving its content between the store and the document.
 * Apply picks the work by Direction and by whether the content has paragraph breaks, then flips
 * Direction so that the next call does the reverse. Edits inside one paragraph are done here, and
 * those that span paragraphs in InsertPars and DeletePars. ReattachObjects reads the store to
 * bring sections, shapes and fields back or take them out, so it must run while the store is
 * filled: before an insertion empties it, and after a deletion fills it.
 */
#include "document/undo/TInsDelOperation.h"

#include "document/EditFollowUps.h"
#include "document/EditPositions.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"
#include "document/view/SplitViewPanes.h"

namespace {

bool HasBreakIn(const TPar &par, int32_t from, int32_t to)
{
    for (int32_t i = from; i < to && i < par.Length(); ++i) {
        char16_t c = par.CharAt(i);
        if (c == scColumnBreak || c == scPageBreak)
            return true;
    }
    return false;
}

// sfListLabelsStale and sfStructureChanged after text of the paragraph changed.
void NoteParContent(TDoc &doc, const TPar &par)
{
    if (par.Attrs().List != 0 && par.HasBreakChar(false))
        doc.SetStateFlag(sfListLabelsStale, true);
    if (par.Attrs().OutlineLevel != kBodyTextOutlineLevel)
        doc.SetStateFlag(sfStructureChanged, true);
}

} // namespace

void TInsDelOperation::Apply()
{
    TDoc &doc = *Doc;
    size_t fieldCount = doc.FieldRegistry().Fields().size();
    const bool deleting = Direction == 1;
    // Taken before the edit, because an insertion sets End anew. For an insertion the removed
    // range is empty.
    const TTextRange removed = {Start, deleting ? End : Start};
    if (deleting)
        Breaks == 0 ? DeleteInPar() : DeletePars();
    else
        Breaks == 0 ? InsertInPar() : InsertPars();
    // Flipped before ResultPos is asked, which reads Direction as the state after the edit: 1
    // gives the end of the inserted text.
    Direction ^= 1;
    // The pane of a split window that is not live keeps to its text.
    MoveInactivePaneWithText(doc, removed, {Start, deleting ? Start : End});
    if (!doc.StateFlag(sfFieldPositionsStale)) {
        // If the content stayed in one paragraph and no field came or went, only that paragraph's
        // positions need refreshing; otherwise all are marked stale.
        if (Breaks == 0 && fieldCount == doc.FieldRegistry().Fields().size())
            RefreshFieldPositions(doc, Start.Par, Start.Par);
        else
            doc.SetStateFlag(sfFieldPositionsStale, true);
    }
    GetEditFollowUps().ScheduleSpellRecheck(doc);
    NoteEditPosition();
    TTextPos result = ResultPos();
    const TPar *resultPar = doc.ParagraphAt(result.Par);
    if (Breaks > 0 || (resultPar && resultPar->Attrs().InTable))
        ClearTableCaches(doc);
}

void TInsDelOperation::NoteEditPosition()
{
    // Counts runs, not directions: the first run is the edit itself, so undoing a deletion forgets
    // a position although it inserts text.
    done_ = !done_;
    if (!RecordEditPosition)
        return;
    if (done_) {
        editPosition_ = ResultPos();
        ::RecordEditPosition(*Doc, editPosition_);
    } else {
        ForgetEditPosition(*Doc, editPosition_);
    }
}

TTextPos TInsDelOperation::ResultPos() const
{
    return Direction == 1 ? End : Start;
}

void TInsDelOperation::InsertInPar()
{
    TDoc &doc = *Doc;
    bool floating = ReattachObjects(true).FloatingFields;
    TPar &par = *doc.ParagraphAt(Start.Par);
    par.NormalizeCodes();
    par.ResetSpellState();
    Fields.clear();
    int32_t pos = InsertionByteOffset(par, Start.Offset, Fields);
    // The store's size is in bytes, while offsets count characters, so End comes from the growth
    // in length. With Start at 5 and a length going from 20 to 23, End is 8.
    int32_t before = par.Length();
    InsertParText(par, pos, Store.Data(), Store.Size());
    End = Start;
    End.Offset = Start.Offset + par.Length() - before;
    if (floating)
        par.SetFlags(par.Flags() | kParFlowsAroundObjects);
    ReflowParagraph(doc, Start.Par);
    Store.Clear();
    NoteParContent(doc, par);
}

void TInsDelOperation::DeleteInPar()
{
    TDoc &doc = *Doc;
    TPar &par = *doc.ParagraphAt(Start.Par);
    par.NormalizeCodes();
    // Checked before the cut, since the break characters leave with the text.
    bool relayout = HasBreakIn(par, Start.Offset, End.Offset) || par.ContainsNoteNumber();
    int32_t from = CutStartByteOffset(par, Start.Offset);
    int32_t to = CutEndByteOffset(par, End.Offset);
    Store.Clear();
    // Must follow the clearing and precede the cut: it reads formats from the uncut text and may
    // put codes at the head of the store.
    TakeEndFormats(par, from, par, to);
    int32_t seam = CutParText(par, from, to, Fields, Store);
    // The cut may take format codes with it, so the codes leading from the start format to the end
    // format are put at the seam. If the cut begins in plain text and ends in bold, the text after
    // it stays bold.
    TMemory codes;
    AppendCharFormatCodes(codes, endFormat_, &startFormat_);
    InsertParText(par, seam, codes.Data(), codes.Size());
    if (relayout) {
        NoteChangedPar(doc, Start.Par);
        par.ResetLayout(false, 0);
    } else {
        ReflowParagraph(doc, Start.Par);
    }
    NoteParContent(doc, par);
    ReattachObjects(false);
}

void TInsDelOperation::TakeEndFormats(const TPar &first, int32_t from, const TPar &last, int32_t to)
{
    CharFormatAtByte(first.Text(), from, startFormat_);
    CharFormatAtByte(last.Text(), to, endFormat_);
    if (Start.Offset == 0)
        AppendCharFormatCodes(Store, startFormat_, &endFormat_);
}

TInsDelOperation::Reattached TInsDelOperation::ReattachObjects(bool inserting)
{
    Reattached result;
    // Content that was only copied into the record has no sections or fields to list.
    if (!OwnsObjects)
        return result;
    TDoc &doc = *Doc;
    for (const StoredPar &stored : SplitStoredPars(Store)) {
        ParTextItem item;
        for (int32_t pos = stored.TextStart;
             pos < stored.TextEnd && NextTextItem(Store, pos, item);) {
            auto handle = static_cast<ObjectHandle>(item.Value);
            if (!item.IsCode)
                continue;
            if (item.Code == icSectionBreak) {
                inserting ? doc.RelistSection(handle) : doc.UnlistSection(handle);
                result.Sections = true;
            } else if (item.Code == icObject) {
                if (TShape *shape = doc.Shape(handle))
                    shape->SetRemoved(!inserting);
            } else if (item.Code == icFieldBegin) {
                // A field can have a shape of its own, which is brought back or taken out together
                // with it.
                inserting ? doc.FieldRegistry().AddField(handle)
                          : doc.FieldRegistry().RemoveField(handle);
                TFieldKind kind = doc.KindOfField(handle).Kind;
                if (TShape *shape = doc.Shape(doc.ShapeOfField(handle)))
                    shape->SetRemoved(!inserting);
                result.FloatingFields |= kind == fkShape || kind == fkDropCap;
            }
        }
    }
    if (result.Sections && inserting)
        doc.UpdateSectionPixelMetrics();
    return result;
}
