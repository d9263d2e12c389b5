#pragma once
// Favourites: links to documents kept in a folder tree under "Favorites" in the user data
// folder. The links are the symbolic links CreateShortcut makes ("<file name>.lnk"); the
// favourites folder never holds documents themselves, so tidying it never touches one.
#include "platform/StringTypes.h"

#include <vector>

class QListWidget;
class QLineEdit;
class QPushButton;

// The root, with a trailing separator.
WideString FavoritesFolder();

// The root (an empty entry) and every folder below it as paths relative to the root, each
// with a trailing separator, sorted.
std::vector<WideString> ListFavoritesFolders();

// The rows "Add to Favorites" shows for those folders: the root by its own name, then each
// folder's last name indented by five spaces per level.
std::vector<WideString> FavoritesFolderRows(const std::vector<WideString> &folders);

// What command 200600 does: a link to file in the sub-folder (relative, may be empty),
// made with the folders it needs. False when the link could not be made.
bool AddFavorite(const WideString &file, const WideString &subfolder);

// Every link below the root whose target no longer exists, as paths.
std::vector<WideString> ObsoleteFavorites();
// Deletes those links (never what they pointed at); how many went.
int32_t RemoveObsoleteFavorites();

// Every link below the root and every empty folder (with a trailing separator): the
// favourites menu's list.
std::vector<WideString> FavoritesMenuEntries();

// "Add to Favorites": the folder chosen goes into "FavSubfolder"; true on OK.
bool AddToFavoritesDialog();

// What "Organize Favorites" needs of the program.
class FavoritesHost
{
public:
    virtual ~FavoritesHost() = default;
    // The open-document dialog with the title given, several files at once; false on Cancel.
    virtual bool ChooseDocuments(const WideString &title, std::vector<WideString> &files) = 0;
    // Command 200600 for one file.
    virtual void AddToFavorites(const WideString &file, const WideString &subfolder) = 0;
    // The favourites menu is rebuilt.
    virtual void FavoritesChanged() = 0;
};

// "&Add Documents...": the chosen files go into the root, or into the folder chosen with
// AddToFavoritesDialog when the root has sub-folders (nothing on Cancel).
void AddDocumentsToFavorites(FavoritesHost &host);

void ShowOrganizeFavoritesDialog(FavoritesHost &host);
