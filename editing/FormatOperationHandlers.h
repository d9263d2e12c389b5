#pragma once
// Installs the dispatcher's handlers of the formatting codes: page settings, character
// and paragraph formats, styles and sections.
#include "document/TOperationCode.h"

void RegisterFormatOperationHandlers();
