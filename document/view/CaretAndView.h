#pragma once
// The caret and the view as layout places them: locating a position in its line, the
// caret's shape and place, the scroll origin that shows a rectangle, and repaints.
// Callers: the document's zoom, view and scrolling, the dispatcher, the post-edit update,
// paragraph splitting, typing and the caret keys. Required; installed with the rest of
// the page layout.
#include "document/TTextPos.h"
#include "foundation/Geometry.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

class CaretAndView
{
public:
    virtual ~CaretAndView() = default;

    virtual void LocatePosition(TDoc &doc, TTextPos &pos) = 0;
    virtual void ApplyCaretState(TDoc &doc) = 0;
    virtual void MoveCaretToLineStart(TDoc &doc, const TTextPos &pos) = 0;
    // The scroll origin that shows rect (document pixels); nothing is scrolled.
    virtual TPoint ComputeScrollToShow(const TDoc &doc, const TRect &rect, int32_t mode) const = 0;
    virtual void Repaint(TDoc &doc) = 0;
};

ServiceSlot<CaretAndView> &CaretAndViewSlot();
CaretAndView &GetCaretAndView();
