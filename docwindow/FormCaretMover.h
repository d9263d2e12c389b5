#pragma once
// Caret moves on a window's document: the window shows the moved caret (scrolled into
// view with the mode the key asks for) and the document's selection state is the one
// the mover works on.
#include "document/selection/DocSelection.h"
#include "layout/ScrollToShow.h"
#include "layout/caret/CaretMoves.h"

class TDocForm;

class FormCaretDisplay : public CaretDisplay
{
public:
    explicit FormCaretDisplay(TDocForm &form) : form_(form) {}

    bool IsCaretInView(TDoc &doc) override;
    void UpdateCaretDisplay(TDoc &doc, bool keepContext) override;

    int32_t ScrollMode = smMinimal;

private:
    TDocForm &form_;
};

struct FormCaretMover
{
    FormCaretMover(TDocForm &form, TDoc &doc)
        : selection(doc), display(form), context{doc, selection, &display}
    {
    }

    DocSelection selection;
    FormCaretDisplay display;
    CaretMoveContext context;
};
