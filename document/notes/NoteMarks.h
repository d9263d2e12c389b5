#pragma once
// The marks and reference numbers of footnotes and endnotes, as paragraphs number them
// through the document (see ParagraphOwner). Required; the editing layer installs it.
#include "document/ParagraphOwner.h"
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;
class TPar;

class NoteMarks
{
public:
    virtual ~NoteMarks() = default;

    virtual bool CustomMarkOfNoteAt(const TDoc &doc, const TPar &par, WideString &text) = 0;
    virtual bool SetNoteMarkText(TDoc &doc, ObjectHandle mark, const WideString &text) = 0;
    virtual NoteReferenceKind KindOfNoteReference(const TDoc &doc, ObjectHandle reference) = 0;
    virtual bool RenumberNoteReference(TDoc &doc, ObjectHandle reference, const TPar &par,
                                       int32_t number) = 0;
    virtual void SetNoteReferenceNumber(TDoc &doc, ObjectHandle reference, int32_t number) = 0;
    // Gives every automatic note its number before pages are made and returns the
    // paragraphs whose number text changed; without a numbering pass the marks keep what
    // they show.
    virtual std::vector<int32_t> NumberNotes(TDoc &) { return {}; }
};

ServiceSlot<NoteMarks> &NoteMarksSlot();
NoteMarks &GetNoteMarks();
