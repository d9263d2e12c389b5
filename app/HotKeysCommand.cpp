/*
 * Opens the hot key dialog on the shared manager, lends it clipboard and key-choosing callbacks,
 * and requests an interface update only when it returns true.
 */
#include "app/HotKeysCommand.h"

#include "app/UIUpdate.h"
#include "dialogs/TChooseHotKeyForm.h"
#include "docwindow/THotKeyManager.h"
#include "docwindow/THotKeysForm.h"
#include "services/TClipboardManager.h"

void RunHotKeysDialog()
{
    auto copyText = [](const WideString &text) { GetClipboardManager().SetText(text); };
    auto chooseKey = [](THotKeyValue &key) { return ChooseHotKeyDialog(key, true); };
    if (ShowHotKeysDialog(GetHotKeyManager(), copyText, chooseKey))
        RequestUIUpdate();
}
