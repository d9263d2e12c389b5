#include "app/HotKeysCommand.h"

#include "app/UIUpdate.h"
#include "docwindow/THotKeyManager.h"
#include "docwindow/THotKeysForm.h"
#include "services/TClipboardManager.h"

void RunHotKeysDialog()
{
    auto copyText = [](const WideString &text) { GetClipboardManager().SetText(text); };
    if (ShowHotKeysDialog(GetHotKeyManager(), copyText))
        RequestUIUpdate();
}
