#pragma once
// One press of a caret movement key (PgUp, PgDn, End, Home and the arrows) in a
// document window: where the move starts when text is selected, the target the key
// gives, and the move itself, collapsing the selection or extending it (Shift). The
// horizontal keys are in CaretKeys.cpp, Up and Down in CaretKeysVertical.cpp, the page
// keys in CaretKeysPage.cpp.
#include "docwindow/FormCaretMover.h"

#include "document/TTextPos.h"

#include <cstdint>

class TDoc;
class TDocForm;
class TLine;

class CaretKeys
{
public:
    CaretKeys(TDocForm &form, TDoc &doc, uint8_t shift, uint8_t key);

    void Run();

private:
    bool Ctrl() const;
    void TakeStartingPosition();
    void Move(TTextPos target);
    void NavigableRange(bool wholeDocument, TTextRange &range);
    bool IsHidden(int32_t par);

    void LeftRight();
    bool StepBack(TTextPos &target);
    bool StepForward(TTextPos &target);
    void Home();
    void End();
    void CtrlHome();
    void CtrlEnd();
    TTextPos LastPageEnd();
    // Moves to a document end, scrolling the view to that end first when it is not in
    // view; mode is the caret scroll mode.
    void MoveToDocumentEnd(const TTextPos &target, bool bottom, int32_t mode);

    // Tables (CaretKeysCells.cpp).
    bool IsCellBlockSelection() const;
    // Shift+arrow on a cell block or leaving a table's rows; whether the key was used.
    bool ArrowInTable();
    bool CellBlockKey();
    void SelectBlock(int32_t rowA, int32_t rowB, int32_t columnA, int32_t columnB, bool edgeBefore);
    void LeaveTableBlock(const TTextRange &table, bool up);
    bool LeaveTableExtending();
    int32_t MergedCellJump(int32_t par, bool back);

    void UpDown();
    void CtrlUpDown();
    // The line above or below the caret's and its paragraph; nil when none.
    TLine *NeighbourLine(bool up, int32_t &par);
    TLine *CaretLine();
    // At the first (up) or last line of the header or footer edited in place: the
    // previous or next page's one becomes edited (CaretKeysHeaderFooter.cpp); whether the
    // caret was at that edge.
    bool CrossHeaderFooter(bool up);

    void PageKey();
    void BrowseWholePages(bool up);
    bool AtViewEnd(bool up, int32_t margin) const;
    void JumpToHitLine(TPoint clientPoint);

    TDocForm &form_;
    TDoc &doc_;
    FormCaretMover mover_;
    uint8_t shift_;
    uint8_t key_;
    bool extend_;
    int mode_;
    bool cellBlock_ = false;
};
