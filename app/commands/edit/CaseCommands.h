#pragma once
// The case and keyboard-layout commands (3940-4035): ocChangeCase on the selection, the
// selection kept. Returns false for an id it does not run.
#include "app/core/CommandIds.h"

class TDoc;

bool CaseCommandCarried(TCommandId id);
bool ExecuteCaseCommand(TDoc &doc, TCommandId id);
