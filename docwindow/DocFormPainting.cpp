/*
 * Holds and lists the required slot for document window painting, and hands out the instance
 * installed in it.
 */
#include "docwindow/DocFormPainting.h"

#include "platform/ServiceSlotListing.h"

namespace {

ServiceSlot<DocFormPainting> slot =
    ServiceSlot<DocFormPainting>::Required("document window painting");

} // namespace

ServiceSlot<DocFormPainting> &DocFormPaintingSlot()
{
    return slot;
}
QM_LIST_SLOT(DocFormPaintingSlot)

DocFormPainting &GetDocFormPainting()
{
    return slot.Get();
}
