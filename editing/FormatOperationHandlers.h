#pragma once
// Installs the dispatcher's handlers of the formatting codes: page settings (0, 5),
// character and paragraph formats (1-4, 6-8), styles (9-11) and sections (27, 82).
#include "document/TOperationCode.h"

void RegisterFormatOperationHandlers();
