#pragma once
// The install command (portable or installed copies) and the "-ui" start that removes an
// installed copy.
#include <functional>

void RunInstallWizard();
// The "-ui" switch: asks, removes what the installer made and reports; returns at once
// when other instances run.
void RunUninstallFromCommandLine();
