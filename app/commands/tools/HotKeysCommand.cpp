#include "app/commands/tools/HotKeysCommand.h"

#include "app/core/UIUpdate.h"
#include "dialogs/TChooseHotKeyForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeysForm.h"
#include "services/clipboard/TClipboardManager.h"

void RunHotKeysDialog()
{
    auto copyText = [](const WideString &text) { GetClipboardManager().SetText(text); };
    auto chooseKey = [](THotKeyValue &key) { return ChooseHotKeyDialog(key, true); };
    if (ShowHotKeysDialog(GetHotKeyManager(), copyText, chooseKey))
        RequestUIUpdate();
}
