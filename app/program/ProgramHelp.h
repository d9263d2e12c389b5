#pragma once
// The program's help manager, made on first use: it opens pages of the product web
// server in the desktop's browser and answers F1 in the dialogs.
#include "services/THelpManager.h"

#include <optional>

THelpManager &GetHelpManager();
// Installs the help manager as the opener of the dialogs' help topics for the lifetime of
// the result.
class ProgramHelp
{
public:
    ProgramHelp();

private:
    ScopedService<HelpTopics> installed_;
};

// The address of a web page command's page from the authored table: a path there is a
// page of the given web server. Empty when no page is set (or the server is needed and
// none is); nullopt for a command the table does not list.
std::optional<AnsiString> WebPageAddress(int32_t commandId, const AnsiString &server);
// Opens the command's page in the desktop's browser, or says that no page is set.
void OpenWebPage(int32_t commandId);
