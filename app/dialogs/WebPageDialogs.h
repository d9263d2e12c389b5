#pragma once
// The windows of the web-page export in the program: the program's file dialogs (the
// save dialog with an HTML filter), the form's view, message boxes and the desktop.
#include "output/WebPageUi.h"

class ProgramWebPageUi : public WebPageUi
{
public:
    std::optional<WideString> AskWebPageFileName(TDoc &doc, const WideString &proposed) override;
    std::optional<WideString> AskPictureFile(const WideString &start) override;
    bool RunSaveAsWebForm(TSaveAsWebForm &form) override;
    void ShowError(const UserMessage &message) override;
    LinkOpeningServices Desktop() override;
};
