#pragma once
// What the document object asks of the editing operations and of the field, note, shape
// and sentence routines that work on a document from outside the object. The editing
// layer installs one instance at start-up.
#include "document/ParagraphOwner.h"
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TPar;

class DocumentEditing
{
public:
    virtual ~DocumentEditing() = default;

    // View and output.
    virtual void ToggleSplitView(TDoc &doc) = 0;
    virtual void EndFlashEffect(TDoc &doc) = 0;
    virtual void LeaveHeaderFooterEditing(TDoc &doc) = 0;
    virtual void UpdateMainTextFields(TDoc &doc) = 0;
    virtual void UpdateFieldsBeforeOutput(TDoc &doc) = 0;

    // Fields. The range runs from the begin code to the end code; false when the field
    // is not in the text.
    virtual bool GetFieldRange(const TDoc &doc, ObjectHandle field, TTextRange &range) = 0;
    // The innermost field of the kind enclosing pos; kNoHandle when none does.
    virtual ObjectHandle FindFieldAt(const TDoc &doc, const TTextPos &pos, TFieldKind kind) = 0;

    // Notes, as paragraphs number them (see ParagraphOwner).
    virtual bool CustomMarkOfNoteAt(const TDoc &doc, const TPar &par, WideString &text) = 0;
    virtual bool SetNoteMarkText(TDoc &doc, ObjectHandle mark, const WideString &text) = 0;
    virtual NoteReferenceKind KindOfNoteReference(const TDoc &doc, ObjectHandle reference) = 0;
    virtual bool RenumberNoteReference(TDoc &doc, ObjectHandle reference, const TPar &par,
                                       int32_t number) = 0;
    virtual void SetNoteReferenceNumber(TDoc &doc, ObjectHandle reference, int32_t number) = 0;

    // Shapes. A null document holds no shapes.
    virtual bool IsHorizontalRule(const TDoc &doc, ObjectHandle shape) = 0;
    virtual void AnchorShape(TDoc &doc, ObjectHandle shape, TPar &par, int32_t offset,
                             ObjectHandle field) = 0;
    // A copy owned by target of a shape of source; returns its handle in target.
    virtual ObjectHandle CopyShape(const TDoc *source, ObjectHandle shape, TDoc &target) = 0;
    virtual WideString PictureName(const TDoc *doc, ObjectHandle shape) = 0;

    // Paragraph groups.
    // The run of neighbouring paragraphs (same cell, section, note or story) sharing the
    // paragraph's border set.
    virtual void GetBorderGroup(const TDoc &doc, int32_t index, int32_t &first, int32_t &last) = 0;
    virtual void UpdateListLabelsIfStale(TDoc &doc) = 0;
    // The sentence around pos.
    virtual TTextRange GetSentenceAt(const TDoc &doc, const TTextPos &pos) = 0;
};

// Required.
ServiceSlot<DocumentEditing> &DocumentEditingSlot();
DocumentEditing &GetDocumentEditing();
