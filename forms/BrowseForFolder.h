#pragma once
// The folder browser: the user picks an existing folder, starting at start.
#include "platform/StringTypes.h"

class QWidget;

// The chosen folder; empty when cancelled.
WideString BrowseForFolder(QWidget *owner, const char *prompt, const WideString &start);
