#pragma once
// What the web-page export asks of the program's windows: the save dialog ("Save
// Document As Web Page...", an HTML filter), the picture open dialog, the form itself, an
// error message and the desktop that opens a preview. The composition root installs the
// file dialogs the program has; tests install stand-ins. Required.
#include "foundation/OpenUrlOrFile.h"
#include "platform/ServiceSlot.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>

class TDoc;
class TSaveAsWebForm;

class WebPageUi
{
public:
    virtual ~WebPageUi() = default;

    // The confirmed file name; nothing when cancelled.
    virtual std::optional<WideString> AskWebPageFileName(TDoc &doc, const WideString &proposed) = 0;
    virtual std::optional<WideString> AskPictureFile(const WideString &start) = 0;
    // Shows the form until Save (true) or Cancel (false).
    virtual bool RunSaveAsWebForm(TSaveAsWebForm &form) = 0;
    virtual void ShowError(const UserMessage &message) = 0;
    // How a preview page reaches the desktop's browser.
    virtual LinkOpeningServices Desktop() = 0;
};

ServiceSlot<WebPageUi> &WebPageUiSlot();
WebPageUi &GetWebPageUi();
