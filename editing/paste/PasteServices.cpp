/*
 * Keeps the clipboard source and the loaders in two slots, each created with a fallback that does
 * nothing. The accessors expose a slot itself, while the Get functions return the service it
 * currently yields.
 */
#include "editing/paste/PasteServices.h"

#include "platform/ServiceSlotListing.h"

namespace {

NoClipboard noClipboard;
NoPasteLoaders noLoaders;
ServiceSlot<ClipboardSource> clipboardSlot =
    ServiceSlot<ClipboardSource>::Optional("ClipboardSource", noClipboard);
ServiceSlot<PasteLoaders> loadersSlot =
    ServiceSlot<PasteLoaders>::Optional("PasteLoaders", noLoaders);

} // namespace

ServiceSlot<ClipboardSource> &ClipboardSourceSlot()
{
    return clipboardSlot;
}
QM_LIST_SLOT(ClipboardSourceSlot)

ServiceSlot<PasteLoaders> &PasteLoadersSlot()
{
    return loadersSlot;
}
QM_LIST_SLOT(PasteLoadersSlot)

ClipboardSource &GetClipboardSource()
{
    return clipboardSlot.Get();
}

PasteLoaders &GetPasteLoaders()
{
    return loadersSlot.Get();
}
