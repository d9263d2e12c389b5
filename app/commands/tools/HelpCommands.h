#pragma once
// The help band of commands: the online help's start page, the topics of help ids, and
// the product's web pages (the support page, the home site, news, tips and the product's
// pages elsewhere). Without a web server address the help topics are disabled; a web page
// command without its page says so.
#include "app/core/CommandIds.h"

bool HelpCommandCarried(TCommandId id);
// The carried commands that need the web server's address: the online help and the update
// check.
bool HelpCommandNeedsServer(TCommandId id);
bool IsHelpAvailable();
bool ExecuteHelpCommand(TCommandId id);
