#pragma once
// The Hyperlink dialog's link to the program: the program's file dialog, and the open
// document of a file or the file read without a window.
#include "dialogs/insert/HyperlinkDialogHost.h"

class ProgramHyperlinkDialogHost : public HyperlinkDialogHost
{
public:
    bool ChooseFile(const AnsiString &title, const WideString &start, WideString &chosen) override;
    TDoc *DocumentOfFile(const WideString &path, std::unique_ptr<TDoc> &loaded) override;
};
