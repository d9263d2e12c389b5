#pragma once
// The windows of the eBook export in the program: the program's file dialogs (the save
// dialog with an ePub filter), the form's view, message boxes and the desktop.
#include "output/EbookUi.h"

class ProgramEbookUi : public EbookUi
{
public:
    std::optional<WideString> AskEbookFileName(TDoc &doc, const WideString &proposed) override;
    std::optional<WideString> AskPictureFile() override;
    bool RunEbookForm(TEbookForm &form) override;
    void ShowMessage(const UserMessage &message) override;
    bool OpenOnDesktop(const WideString &file) override;
};
