#pragma once
// The undo entry of find and replace, named by operation name index 23 ("Find/Replace").
#include "document/TOperationCode.h"

constexpr TOperationName onFindReplace = 23;
