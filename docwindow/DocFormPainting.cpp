#include "docwindow/DocFormPainting.h"

namespace {

ServiceSlot<DocFormPainting> slot =
    ServiceSlot<DocFormPainting>::Required("document window painting");

} // namespace

ServiceSlot<DocFormPainting> &DocFormPaintingSlot()
{
    return slot;
}

DocFormPainting &GetDocFormPainting()
{
    return slot.Get();
}
