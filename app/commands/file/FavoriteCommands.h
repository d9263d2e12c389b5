#pragma once
// The favourites commands: add the active document (or the open project) to the
// favourites, organise them, and the data command that makes one link.
#include "embedded/CommandIds.h"
#include "platform/StringTypes.h"

#include <vector>

// The record of command 200600.
struct TAddToFavorites_Options
{
    WideString FileName;
    WideString Subfolder; // relative to the favourites root; empty for the root
};

constexpr TCommandId kCmdAddToFavoritesData = 200600;

bool FavoriteCommandCarried(TCommandId id);
bool ExecuteFavoriteCommand(TCommandId id);
// The data commands of 200000-202999 that the program carries.
void ExecuteGeneralDataCommand(TCommandId id, void *data);

// What a click on a link of the favourites menu does.
void OpenFavorite(const WideString &link);
