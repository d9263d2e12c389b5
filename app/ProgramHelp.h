#pragma once
// The program's help manager, made on first use: it opens pages of the product web
// server in the desktop's browser and answers F1 in the dialogs.
#include "services/THelpManager.h"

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

// The support page of the product web server.
void OpenSupportPage();
