/*
 * Passes what a document asks of editing on to the free functions that do the work, adding the
 * little some questions need first, such as a range, a check of state or a default. Several
 * methods share the name of the function they call; the leading :: is what reaches that function,
 * and without it the method would call itself.
 */
#include "editing/DocumentEditingAnswers.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/SelectionFormats.h"
#include "editing/SplitView.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/lists/ListLabels.h"
#include "editing/notes/NoteNumbering.h"
#include "editing/paragraphs/ParagraphBorderGroups.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "editing/text/TypingFlash.h"

void DocumentEditingAnswers::ToggleSplitView(TDoc &doc)
{
    ::ToggleSplitView(doc);
}

void DocumentEditingAnswers::LeaveHeaderFooterEditing(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        EditHeaderFooter(doc, kNoHandle, doc.EditedPage, nullptr);
}

void DocumentEditingAnswers::UpdateMainTextFields(TDoc &doc)
{
    TTextRange main;
    // Covers paragraphs 0 to MainCount() - 1, the last one up to its full length; with a count of
    // 3 that is 0 to 2. There must be at least one main paragraph.
    MakeRange(0, 0, doc.MainCount() - 1, doc.ParagraphAt(doc.MainCount() - 1)->Length(), main);
    UpdateFieldsOfKinds(doc, nullptr, &main);
}

void DocumentEditingAnswers::UpdateFieldsBeforeOutput(TDoc &doc)
{
    RefreshHeaderFooterFields(doc, true, 0);
}

void DocumentEditingAnswers::UpdatePageFields(TDoc &doc, int32_t page, TTextRange &range)
{
    ::UpdatePageFields(doc, page, range);
}

// The registry refreshes its positions on a lookup, which is why the lookups take a
// document that may change.
bool DocumentEditingAnswers::GetFieldRange(const TDoc &doc, ObjectHandle field, TTextRange &range)
{
    // The cast is valid as long as the document itself was not created const.
    return ::GetFieldRange(const_cast<TDoc &>(doc), field, range);
}

ObjectHandle DocumentEditingAnswers::FindFieldAt(const TDoc &doc, const TTextPos &pos,
                                                 TFieldKind kind)
{
    return ::FindFieldAt(const_cast<TDoc &>(doc), pos, kind);
}

FieldTextSnapshot DocumentEditingAnswers::SnapshotFieldTexts(TDoc &doc)
{
    return ::SnapshotFieldTexts(doc);
}

void DocumentEditingAnswers::RestoreFieldTexts(TDoc &doc, const FieldTextSnapshot &texts)
{
    ::RestoreFieldTexts(doc, texts);
}

NoteReferenceKind DocumentEditingAnswers::KindOfNoteReference(const TDoc &doc,
                                                              ObjectHandle reference)
{
    const TField *field = doc.Field(reference);
    if (!field)
        return {};
    // The reference's field points to the note's own field, whose type tells whether it is an
    // endnote. A missing note counts as no endnote, while the numbering flag still comes from the
    // reference.
    const TField *note = doc.Field(field->Note);
    return {note && note->Type == kEndnoteClass, (field->NoteFlags & kNoteAutoNumbered) != 0};
}

std::vector<int32_t> DocumentEditingAnswers::NumberNotes(TDoc &doc)
{
    return ::NumberNotes(doc);
}

// The groups are cached nowhere, so asking never changes the document.
void DocumentEditingAnswers::GetBorderGroup(const TDoc &doc, int32_t index, int32_t &first,
                                            int32_t &last)
{
    ::GetBorderGroup(const_cast<TDoc &>(doc), index, first, last);
}

TTextRange DocumentEditingAnswers::GetSentenceAt(const TDoc &doc, const TTextPos &pos)
{
    TTextRange range{};
    MakeParRange(doc, range, pos.Par);
    return range;
}

void DocumentEditingAnswers::UpdateListLabelsIfStale(TDoc &doc)
{
    // The flag spares the label pass when nothing has marked the labels stale.
    if (doc.StateFlag(sfListLabelsStale))
        UpdateListLabels(doc);
}

void DocumentEditingAnswers::EndFlashEffect(TDoc &doc)
{
    EndFlash(doc);
}
