#pragma once
// Kept for the callers in this folder; the helper lives with the platform layer.
#include "platform/HookCall.h"
