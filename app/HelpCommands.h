#pragma once
// The help band of commands: the online help's start page, the topics of help ids and the
// support page. Without a web server address the band is disabled.
#include "app/CommandIds.h"

bool HelpCommandCarried(TCommandId id);
bool IsHelpAvailable();
bool ExecuteHelpCommand(TCommandId id);
