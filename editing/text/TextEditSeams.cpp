/*
 * Holds the slot for the text edit seams, with noSeams as the fallback while nothing else is
 * installed.
 */
#include "editing/text/TextEditSeams.h"

#include "platform/ServiceSlotListing.h"

namespace {

TextEditSeams noSeams;
ServiceSlot<TextEditSeams> slot = ServiceSlot<TextEditSeams>::Optional("text edit seams", noSeams);

} // namespace

ServiceSlot<TextEditSeams> &TextEditSeamsSlot()
{
    return slot;
}
QM_LIST_SLOT(TextEditSeamsSlot)

TextEditSeams &GetTextEditSeams()
{
    return slot.Get();
}
