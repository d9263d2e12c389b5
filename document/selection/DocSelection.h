#pragma once
// The selection state of one document beyond the selection fragment TDoc holds: the
// remembered selection of a multi-range addition (TDoc keeps it), the extended selection
// (hidden paragraphs under collapsed headings included), the typing formats and the
// collapsed headings; and the routines that set the selection and recompute its derived
// state.
#include "document/TTextPos.h"
#include "document/selection/SelectionFormats.h"
#include "document/view/CollapsedHeadings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;
class TCompoundFragment;

// Flags of DocSelection::SetSelection.
enum : int
{
    ssNoUIUpdate = 1,
    ssNoOldRepaint = 2, // also ignores ssAddRange
    ssAddRange = 4,     // adds the range to the remembered selection
    ssNoStateUpdate = 8,
};

// State flags read here.
constexpr uint8_t sfCrossCellRows = 143;

class DocSelection
{
public:
    explicit DocSelection(TDoc &doc);
    ~DocSelection();
    DocSelection(const DocSelection &) = delete;
    DocSelection &operator=(const DocSelection &) = delete;

    TDoc &Doc() { return doc_; }
    TCompoundFragment &Remembered();
    TCompoundFragment &Extended() { return *extended_; }
    CollapsedHeadings Collapsed;
    TypingFormats Formats;

    // The only routine that replaces the selection.
    void SetSelection(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset,
                      int flags);
    void SetSelectionRange(const TTextRange &range, int flags);
    void SelectInPar(int32_t par, int32_t offset, int32_t length, int flags);
    void SelectAll();
    void CollapseSelection(int flags);
    void InvertSelection();
    void RememberSelection();
    void ForgetRememberedSelection();
    void SnapAnchorToSelection();
    void UpdateSelectionState();
    void ExtendSelectionToCells();

    // Whole-paragraph ranges run on over the hidden paragraphs after them.
    bool ExtendRangesOverCollapsed(TCompoundFragment &fragment);
    // Removes hidden paragraphs from fragment.
    void ExcludeCollapsedText(TCompoundFragment &fragment);
    bool SameSelection(const TCompoundFragment &a, const TCompoundFragment &b) const;
    bool IsSelectionOneRangeNormalized() const;
    // Flips a heading's collapsed state and drops what is now hidden from the selection.
    void ToggleCollapsedHeading(const TTextPos &heading);
    void UpdateTypingFormat(const TTextPos &pos, int flag);
    void ScrollSelectionIntoView();

    // A note paragraph whose reference a collapsed heading hides.
    bool IsNoteHiddenByCollapse(int32_t par);

private:
    std::vector<int32_t> HiddenNotePars(const TCompoundFragment &fragment);

    void PlaceNewRange(const TTextRange &range, int flags);
    void Repaint(const TCompoundFragment &old);

    TDoc &doc_;
    std::unique_ptr<TCompoundFragment> extended_;
};
