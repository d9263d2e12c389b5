#pragma once
// Which tile of the toolbar image strip shows which command: the image-command table
// (the command of every tile, tile 0 unused), the commands that borrow another's tile, and
// the commands whose button gets a drop-down arrow part. Fixed for the program's life.
#include "embedded/CommandIds.h"

// The position of the command's tile, after following its alias; -1 when it has none.
// Callers treat values <= 0 as no image.
int32_t GetCommandImageIndex(TCommandId id);
// The number of tiles the table names (tile 0 included).
int32_t ToolbarImageCount();
// The command of a tile; 0 for tile 0 and past the end.
TCommandId ToolbarImageCommand(int32_t tile);
bool IsSplitButtonCommand(TCommandId id);
