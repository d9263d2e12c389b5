/*
 * Gives access to an optional host service, a wrapping millisecond tick and a repaint that does
 * nothing without a window.
 */
#include "editing/ViewMarksHost.h"

#include "document/TDoc.h"
#include "document/view/CaretAndView.h"
#include "platform/Clock.h"
#include "platform/ServiceSlotListing.h"

namespace {

ViewMarksHost noHost;
ServiceSlot<ViewMarksHost> hostSlot =
    ServiceSlot<ViewMarksHost>::Optional("view marks host", noHost);

} // namespace

ServiceSlot<ViewMarksHost> &ViewMarksHostSlot()
{
    return hostSlot;
}
QM_LIST_SLOT(ViewMarksHostSlot)

ViewMarksHost &GetViewMarksHost()
{
    return hostSlot.Get();
}

int32_t ViewMarksTick()
{
    return static_cast<int32_t>(platform::ProgramClock().NowMs() & 0x7FFFFFFF);
}

int32_t ViewMarksTicksSince(int32_t then)
{
    // The mask carries the difference over the wrap: from 0x7FFFFFF0 to 0x10 is 0x20, or 32 ms.
    return (ViewMarksTick() - then) & 0x7FFFFFFF;
}

void RepaintView(TDoc &doc)
{
    if (doc.Window())
        GetCaretAndView().Repaint(doc);
}
