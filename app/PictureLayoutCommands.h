#pragma once
// Picture layout and order of the Format menu: the wrap styles, wrap-point editing, the
// position presets and the stacking order of the selected pictures and shapes, each an
// undoable change of their properties.
#include "app/CommandIds.h"

class TDoc;

bool PictureLayoutCommandCarried(TCommandId id);
// False for other commands.
bool ExecutePictureLayoutCommand(TDoc &doc, TCommandId id);
