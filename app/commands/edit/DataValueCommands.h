#pragma once
// The file and edit commands that carry a value: 202500 opens a link target (a wide
// string), 204000 converts the selection between two keyboard layouts (the given pair),
// 204500 inserts the pictures chosen in the open dialog (a wide string naming the folder
// it starts in, or null for the pictures folder). The other ids of the two sub-bands go on
// to the favourites and Go To handlers.
#include "app/core/CommandIds.h"

class TCommandManager;

constexpr TCommandId kCmdConvertLayoutValue = 204000;
constexpr TCommandId kCmdInsertPicturesValue = 204500;

void InstallDataValueCommands(TCommandManager &manager);
void ExecuteFileValueCommand(TCommandId id, void *data);
void ExecuteEditValueCommand(TCommandId id, void *data);
