#include "services/clipboard/MadeRevoveZedu.h"

#include "services/clipboard/TClipboardManager.h"

TRevoveZedu *MadeRevoveZedu()
{
    if (!ClipboardManagerSlot().Installed() || !GetClipboardManager().HasRevoveZedu())
        return nullptr;
    return &GetClipboardManager().GetRevoveZedu();
}
