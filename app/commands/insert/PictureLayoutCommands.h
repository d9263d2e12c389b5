#pragma once
// Picture layout and order of the Format menu: the wrap styles, wrap-point editing, the
// position presets and the stacking order of the selected pictures and shapes, each an
// undoable change of their properties.
#include "app/core/CommandIds.h"
#include "foundation/HandleTable.h"

#include <vector>

#include <cstdint>

class TDoc;

// The pictures of the selection and the selected floating shapes, each once.
std::vector<ObjectHandle> SelectedPictureObjects(const TDoc &doc);
bool PictureLayoutCommandCarried(TCommandId id);
// False for other commands.
bool ExecutePictureLayoutCommand(TDoc &doc, TCommandId id);
// 0 when the picture command can act on the selected pictures of doc, else why not: none
// floating for the order and anchoring commands, several for Edit Wrap Points, none with
// wrap points of its own for Reset Wrap Points, none with more colours than a colour
// reduction keeps.
uint8_t PictureCommandDisabledReason(TDoc &doc, TCommandId id);
// The checked state of a wrap style, Edit Wrap Points, Move with Text, Fix Position on Page
// or a position preset over the selected pictures of doc: 1 when all of them are in it, 2
// when they differ, 0 otherwise or without any (or without doc); -1 for other commands.
int PictureLayoutCommandState(const TDoc *doc, TCommandId id);
