#pragma once
// The folder browser: the user picks an existing folder, starting at start.
#include "platform/StringTypes.h"

class QWidget;

// The chosen folder; empty when cancelled.
WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start);

// The program puts its own folder dialog here (the extended file dialog in folder mode);
// without one a plain Qt folder dialog is shown.
using FolderBrowser = WideString (*)(QWidget *owner, const char *prompt, const WideString &start);
void InstallFolderBrowser(FolderBrowser browser);
