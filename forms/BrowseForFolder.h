#pragma once
// The folder browser: the user picks an existing folder, starting at start.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

class QWidget;

// The chosen folder; empty when cancelled.
WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start);

// The program installs its own folder dialog (the extended file dialog in folder mode).
// Optional: the null object shows a plain Qt folder dialog.
class FolderBrowser
{
public:
    virtual ~FolderBrowser() = default;
    virtual WideString Browse(QWidget *owner, const char *prompt, const WideString &start) = 0;
};
ServiceSlot<FolderBrowser> &FolderBrowserSlot();
