/*
 * Answers a paragraph's questions about its document with fixed values, so paragraphs and layout
 * can run without a real one. The answers are stateless: queries return zero, false, null or an
 * empty kind, apart from the border group and the resolution, and notifications are dropped.
 */
#pragma once
// A document stand-in for paragraph and layout tests and benchmarks: no paragraphs of its
// own, no fields, notes, lists or shapes, plain fonts, every paragraph its own border group.
#include "document/ParagraphOwner.h"

class PlainParagraphOwner : public ParagraphOwner
{
public:
    int32_t ParagraphCount() const override { return 0; }
    // Null for each index, in keeping with the count of 0, so a test has to hold its own
    // paragraphs.
    TPar *ParagraphAt(int32_t) const override { return nullptr; }
    TStyle *StyleAt(int32_t) const override { return nullptr; }
    void GetBorderGroup(int32_t index, int32_t &first, int32_t &last) const override
    {
        // A group of one: index 3 gives first = last = 3, so no border joins a neighbour's.
        first = last = index;
    }
    int32_t ViewMode() const override { return 0; }
    int32_t ScreenDpi() const override { return 96; }
    int32_t LayoutFormatIndex() const override { return 0; }
    bool IsSymbolFont(ObjectHandle) const override { return false; }
    void NoteFontInUse(ObjectHandle) override {}
    FieldKind KindOfField(ObjectHandle) const override { return {}; }
    ObjectHandle ShapeOfField(ObjectHandle) const override { return kNoHandle; }
    bool IsHorizontalRule(ObjectHandle) const override { return false; }
    void AnchorShape(ObjectHandle, TPar &, int32_t, ObjectHandle) override {}
    bool CustomMarkOfNoteAt(const TPar &, WideString &) const override { return false; }
    // False whatever the text, which is dropped; the same goes for renumbering a note reference
    // below.
    bool SetNoteMarkText(ObjectHandle, const WideString &) override { return false; }
    NoteReferenceKind KindOfNoteReference(ObjectHandle) const override { return {}; }
    bool RenumberNoteReference(ObjectHandle, const TPar &, int32_t) override { return false; }
    void SetNoteReferenceNumber(ObjectHandle, int32_t) override {}
    bool IsNumberedLevel(ObjectHandle, int32_t) const override { return false; }
    int32_t ListFollowChar(ObjectHandle, int32_t) const override { return 0; }
    void UpdateListLabelsIfStale() override {}
    int32_t SpellStateCounter() const override { return 0; }
    int32_t LoadedCheckerCount() const override { return 0; }
};
