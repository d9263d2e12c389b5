#pragma once
// The program's folder browser: the extended file dialog in folder mode.
#include "forms/BrowseForFolder.h"
#include "services/dialogs/TExOpenDialog.h"

#include <QString>

class ProgramFolderBrowser final : public FolderBrowser
{
public:
    WideString Browse(QWidget *owner, const char *prompt, const WideString &start) override
    {
        return BrowseForFolderDialog(owner, QString::fromUtf8(prompt), start);
    }
};
