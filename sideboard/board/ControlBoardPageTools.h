#pragma once
// The commands of each page's tool bar at the foot of the board, in order.
#include "embedded/CommandIds.h"

#include <span>

// Empty for a page without a tool bar.
std::span<const TCommandId> ControlBoardPageTools(int32_t page);
