/*
 * Builds the library's root path anew from the user data folder on each call.
 */
#include "services/cliplibrary/ClipLibraryRoot.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"

WideString ClipLibraryRoot()
{
    return IncludeTrailingBackslash(GetUserDataPath(u"Clip Library"));
}
