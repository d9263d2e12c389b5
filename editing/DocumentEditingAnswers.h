#pragma once
// The answers to what a document asks of editing from outside the object, installed by
// the program and by the tool that renders documents, so that both lay out alike.
// Fields are answered from the document's field registry, labels by the list label
// pass, note numbers by the numbering pass, border groups by the paragraph groups,
// shapes from the document's shape table.
#include "document/DocumentEditing.h"

class DocumentEditingAnswers : public DocumentEditing
{
public:
    void ToggleSplitView(TDoc &doc) override;
    void EndFlashEffect(TDoc &doc) override;
    void LeaveHeaderFooterEditing(TDoc &doc) override;
    void UpdateMainTextFields(TDoc &doc) override;
    void UpdateFieldsBeforeOutput(TDoc &doc) override;
    void UpdatePageFields(TDoc &doc, int32_t page, TTextRange &range) override;

    bool GetFieldRange(const TDoc &doc, ObjectHandle field, TTextRange &range) override;
    ObjectHandle FindFieldAt(const TDoc &doc, const TTextPos &pos, TFieldKind kind) override;
    FieldTextSnapshot SnapshotFieldTexts(TDoc &doc) override;
    void RestoreFieldTexts(TDoc &doc, const FieldTextSnapshot &texts) override;

    bool CustomMarkOfNoteAt(const TDoc &, const TPar &, WideString &) override { return false; }
    bool SetNoteMarkText(TDoc &, ObjectHandle, const WideString &) override { return false; }
    NoteReferenceKind KindOfNoteReference(const TDoc &doc, ObjectHandle reference) override;
    bool RenumberNoteReference(TDoc &, ObjectHandle, const TPar &, int32_t) override
    {
        return false;
    }
    void SetNoteReferenceNumber(TDoc &, ObjectHandle, int32_t) override {}
    std::vector<int32_t> NumberNotes(TDoc &doc) override;

    bool IsHorizontalRule(const TDoc &doc, ObjectHandle shape) override;
    void AnchorShape(TDoc &doc, ObjectHandle shape, TPar &par, int32_t offset,
                     ObjectHandle field) override;
    ObjectHandle CopyShape(const TDoc *source, ObjectHandle shape, TDoc &target) override;
    WideString PictureName(const TDoc *doc, ObjectHandle shape) override;

    void GetBorderGroup(const TDoc &doc, int32_t index, int32_t &first, int32_t &last) override;
    void UpdateListLabelsIfStale(TDoc &doc) override;
    // Without sentence rules the paragraph is the sentence.
    TTextRange GetSentenceAt(const TDoc &doc, const TTextPos &pos) override;
};
