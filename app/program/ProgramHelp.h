#pragma once
// The program's help manager, made on first use: it opens pages of the product web
// server in the desktop's browser and answers F1 in the dialogs.
#include "services/THelpManager.h"

#include <optional>

THelpManager &GetHelpManager();

// The address of a web page command's page from the authored table: a path there is a
// page of the given web server. Empty when no page is set (or the server is needed and
// none is); nullopt for a command the table does not list.
std::optional<AnsiString> WebPageAddress(int32_t commandId, const AnsiString &server);
// Opens the command's page in the desktop's browser, or says that no page is set.
void OpenWebPage(int32_t commandId);
