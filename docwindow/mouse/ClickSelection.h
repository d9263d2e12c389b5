#pragma once
// The caret placements and selections a mouse click makes. One selection state serves
// the whole click, so that a selection remembered first carries over to the range the
// click adds to it.
#include "document/TTextPos.h"
#include "docwindow/FormCaretMover.h"

#include <cstdint>

class TDoc;
class TDocForm;

constexpr int32_t kMouseModeMagnifier = 3;

// The units a drag selection grows by (TDocForm::SelectionUnit).
enum : uint8_t
{
    UnitCharacters = 0,
    UnitSentences = 1,
    UnitLines = 2,
    UnitParagraphs = 3,
    UnitWords = 4,
    UnitCells = 5,
    UnitColumns = 6,
    UnitRows = 7,
};

// Easy Hand (1), the magnifying glass and picking a format (6): mouse modes whose clicks
// select nothing.
constexpr int32_t kMouseModeEasyHand = 1;
constexpr int32_t kMouseModePickFormat = 6;
inline bool IsModeWithoutSelection(int32_t mode)
{
    return mode == kMouseModeEasyHand || mode == kMouseModeMagnifier ||
           mode == kMouseModePickFormat;
}

class ClickSelection
{
public:
    ClickSelection(TDocForm &form, TDoc &doc) : form_(form), doc_(doc), mover_(form, doc) {}

    DocSelection &Selection() { return mover_.selection; }
    bool HasSelection() const;

    // Makes the located position the caret, keeping or removing the selection, and
    // shows it.
    void PlaceCaret(const TTextPos &pos, bool keepSelection);
    // The caret to a position not yet located, removing the selection.
    void MoveCaretTo(int32_t par, int32_t offset);
    // Shows the caret at a position not yet located, keeping the selection.
    void ShowAt(TTextPos pos);
    // The range becomes the selection, or with add a further range of the selection as
    // it was remembered; the anchor is the range start, where the caret shows.
    void Select(const TTextRange &range, bool add);
    // The ranges become the selection, normalised; the caret stays.
    void SelectRanges(const TCompoundFragment &ranges);

    // Collapses or expands the heading and lays the document out again.
    void ToggleHeading(const TTextPos &heading);

    // The line of a located position, its paragraph, the sentence around it and the
    // story being edited.
    TTextRange LineRange(const TTextPos &pos) const;
    TTextRange ParagraphRange(int32_t par) const;
    TTextRange SentenceRange(const TTextPos &pos);
    TTextRange StoryRange();

private:
    TDocForm &form_;
    TDoc &doc_;
    FormCaretMover mover_;
};
