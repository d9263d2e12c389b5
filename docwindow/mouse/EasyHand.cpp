// The Easy Hand mouse mode: the left button grabs the document and the view follows the
// mouse, as if the page were pushed by hand.
#include "document/TDoc.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/mouse/HoverCursor.h"
#include "foundation/ProgramEvents.h"

namespace {

constexpr int32_t kEasyHandCaptureEvent = 10040;

} // namespace

void TDocForm::StartEasyHand(int32_t x, int32_t y)
{
    StateFlags |= dfsEasyHand;
    easyHandOrigin_ = doc_->ScrollPos();
    easyHandPress_ = {x, y};
    easyHandPanned_ = false;
    SetPointer(crEasyHandPanning);
    grabMouse();
    FireProgramEvent(kEasyHandCaptureEvent);
}

void TDocForm::EasyHandMove(int32_t x, int32_t y)
{
    if (!(StateFlags & dfsEasyHand) || TPoint{x, y} == easyHandPress_)
        return;
    TPoint scroll{easyHandOrigin_.x + easyHandPress_.x - x,
                  easyHandOrigin_.y + easyHandPress_.y - y};
    doc_->ClampScrollPosition(scroll);
    if (scroll == doc_->ScrollPos())
        return;
    easyHandPanned_ = true;
    doc_->SetScrollPos(scroll);
}
