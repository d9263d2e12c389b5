#pragma once
// The picture commands of the Edit menu: select the pictures of the selection, delete
// them, and save them as picture files.
#include "app/core/CommandIds.h"

class TDoc;

bool PictureCommandCarried(TCommandId id);
// False for other commands.
bool ExecutePictureCommand(TDoc &doc, TCommandId id);
