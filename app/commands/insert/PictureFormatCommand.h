#pragma once
// Picture format (15000): the Picture dialog on the selected pictures and floating shapes;
// the ones whose properties it changed take them as one undoable step.
#include "app/core/CommandIds.h"
#include "document/shapes/TShapeProps.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

bool PictureFormatCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecutePictureFormatCommand(TDoc &doc, TCommandId id);
// Gives each shape its edited properties where they differ from its own, all in one step;
// false (and no step) when none differs.
bool ApplyEditedPictureProps(TDoc &doc, const std::vector<ObjectHandle> &shapes,
                             const std::vector<TShapeProps> &edited);
