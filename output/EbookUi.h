#pragma once
// What the Save as eBook command asks of the program's windows: the save dialog ("Save
// Document As eBook...", an ePub filter), the picture open dialog, the form itself,
// messages, and the desktop that opens a preview. The composition root installs the
// program's; tests install stand-ins. Required.
#include "platform/ServiceSlot.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>

class TDoc;
class TEbookForm;

class EbookUi
{
public:
    virtual ~EbookUi() = default;

    // The confirmed file name; nothing when cancelled.
    virtual std::optional<WideString> AskEbookFileName(TDoc &doc, const WideString &proposed) = 0;
    virtual std::optional<WideString> AskPictureFile() = 0;
    // Shows the form until Save (true) or Cancel (false).
    virtual bool RunEbookForm(TEbookForm &form) = 0;
    virtual void ShowMessage(const UserMessage &message) = 0;
    // Opens the file with the desktop's program for it; false when none could.
    virtual bool OpenOnDesktop(const WideString &file) = 0;
};

ServiceSlot<EbookUi> &EbookUiSlot();
EbookUi &GetEbookUi();
