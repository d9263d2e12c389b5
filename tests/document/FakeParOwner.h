/*
 * Lets TPar be tested without a document by standing in for its owner. Paragraphs are made by
 * AddPar, which passes them this object, and their questions about fields, fonts, notes and lists
 * come back here. Tests fill the public tables before calling the paragraph and read the recorded
 * anchors, numbers and mark texts afterwards. The owner must outlive the use of its paragraphs, as
 * it holds them.
 */
#pragma once
// A document stand-in for paragraph tests: it answers from tables the test fills in
// and records what the paragraph tells it.
#include "document/ParagraphOwner.h"
#include "document/TPar.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

// One AnchorShape call as it arrived. Par is not owned and is valid as long as the FakeParOwner
// that made the paragraph.
struct ShapeAnchor
{
    ObjectHandle Shape;
    const TPar *Par;
    int32_t Offset;
    ObjectHandle Field;
};

class FakeParOwner : public ParagraphOwner
{
public:
    // A paragraph of this document, kept in its list.
    TPar &AddPar()
    {
        // Each paragraph is allocated separately, so references returned earlier stay valid when
        // the list grows.
        pars_.push_back(std::make_unique<TPar>(this));
        // The cached index must match the place in the list: the first paragraph gets 0, the
        // second 1.
        pars_.back()->IndexCache = static_cast<int32_t>(pars_.size()) - 1;
        return *pars_.back();
    }

    int32_t ParagraphCount() const override { return static_cast<int32_t>(pars_.size()); }
    // An index outside the list throws instead of returning null.
    TPar *ParagraphAt(int32_t index) const override { return pars_.at(index).get(); }
    TStyle *StyleAt(int32_t) const override { return nullptr; }
    // Neighbours join while their border set number is the same.
    void GetBorderGroup(int32_t index, int32_t &first, int32_t &last) const override
    {
        // With border sets 1, 2, 2, 3 and index 1 the group is 1 to 2. Zero is not special:
        // neighbours that both have 0 join as well.
        int16_t set = pars_[index]->Attrs().BorderSet;
        for (first = index; first > 0 && pars_[first - 1]->Attrs().BorderSet == set;)
            --first;
        for (last = index;
             last + 1 < ParagraphCount() && pars_[last + 1]->Attrs().BorderSet == set;)
            ++last;
    }
    int32_t ViewMode() const override { return viewMode; }
    int32_t ScreenDpi() const override { return 96; }
    int32_t LayoutFormatIndex() const override { return 7; }

    bool IsSymbolFont(ObjectHandle font) const override { return symbolFonts.count(font) > 0; }
    void NoteFontInUse(ObjectHandle font) override { fontsInUse.push_back(font); }

    FieldKind KindOfField(ObjectHandle field) const override
    {
        auto it = fields.find(field);
        return it == fields.end() ? FieldKind{} : it->second;
    }
    // The shape is derived from the field, so to make field 5 a horizontal rule a test puts 1005
    // in rules.
    ObjectHandle ShapeOfField(ObjectHandle field) const override { return field + 1000; }
    bool IsHorizontalRule(ObjectHandle shape) const override { return rules.count(shape) > 0; }
    void AnchorShape(ObjectHandle shape, TPar &par, int32_t offset, ObjectHandle field) override
    {
        anchors.push_back({shape, &par, offset, field});
    }

    bool CustomMarkOfNoteAt(const TPar &, WideString &text) const override
    {
        // The same mark answers for every paragraph; an empty one means there is no custom mark,
        // and text is emptied too.
        text = customMark;
        return !customMark.empty();
    }
    bool SetNoteMarkText(ObjectHandle mark, const WideString &text) override
    {
        // A mark not seen before starts as empty text, so setting it to empty first reports no
        // change.
        bool changed = markTexts[mark] != text;
        markTexts[mark] = text;
        return changed;
    }
    NoteReferenceKind KindOfNoteReference(ObjectHandle reference) const override
    {
        // Throws for a reference that the test has not entered.
        return noteReferences.at(reference);
    }
    bool RenumberNoteReference(ObjectHandle reference, const TPar &, int32_t number) override
    {
        // An unseen reference starts at 0, so number 1 reports a change the first time and none
        // the second.
        bool changed = shownNumbers[reference] != number;
        shownNumbers[reference] = number;
        return changed;
    }
    void SetNoteReferenceNumber(ObjectHandle reference, int32_t number) override
    {
        // Shares the table with RenumberNoteReference, so renumbering to the same value afterwards
        // reports no change.
        shownNumbers[reference] = number;
    }

    bool IsNumberedLevel(ObjectHandle list, int32_t) const override
    {
        return numberedLists.count(list) > 0;
    }
    int32_t ListFollowChar(ObjectHandle, int32_t) const override { return followChar; }
    void UpdateListLabelsIfStale() override { ++labelUpdates; }

    int32_t SpellStateCounter() const override { return spellCounter; }
    int32_t LoadedCheckerCount() const override { return 2; }

    int32_t viewMode = 0;
    std::set<ObjectHandle> symbolFonts;
    std::vector<ObjectHandle> fontsInUse;
    std::map<ObjectHandle, FieldKind> fields;
    std::set<ObjectHandle> rules;
    std::vector<ShapeAnchor> anchors;
    WideString customMark;
    std::map<ObjectHandle, WideString> markTexts;
    std::map<ObjectHandle, NoteReferenceKind> noteReferences;
    std::map<ObjectHandle, int32_t> shownNumbers;
    std::set<ObjectHandle> numberedLists;
    int32_t followChar = 0;
    int labelUpdates = 0;
    int32_t spellCounter = 1;

private:
    // Declared last and so destroyed first, while the tables above still exist for any call a
    // paragraph makes on its way out.
    std::vector<std::unique_ptr<TPar>> pars_;
};
