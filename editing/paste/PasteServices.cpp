#include "editing/paste/PasteServices.h"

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

ServiceSlot<PasteLoaders> &PasteLoadersSlot()
{
    return loadersSlot;
}

ClipboardSource &GetClipboardSource()
{
    return clipboardSlot.Get();
}

PasteLoaders &GetPasteLoaders()
{
    return loadersSlot.Get();
}
