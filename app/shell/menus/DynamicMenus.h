#pragma once
// The lists of the main menu that change at run time (recent documents, the window
// list): each lives between a start and an end placeholder item and is rebuilt when the
// command manager's run-state flags mark it stale.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

// The numbered items of the window list.

bool IsListPlaceholder(TCommandId id);

// Removes each separator with nothing but list placeholders before it, after it, or
// between it and the separator before it.
void RemoveRedundantSeparators(QMenu &menu);

// Inserts a list into a menu at an index.
using TMenuListBuilder = std::function<void(QMenu &parent, int index)>;
// Under the menu, for each start placeholder: deletes the items after it up to and
// including the end placeholder (nothing when there is none), then builds the list anew
// after the start placeholder.
void RebuildMenuList(QWidget &menu, TCommandId startId, TCommandId endId,
                     const TMenuListBuilder &build);

// What the lists ask of the program, one small interface per list. A list left out
// (nullptr in TDynamicMenuServices) is empty, and the recent documents and favourites stay
// stale until their source exists.

class RecentDocumentsSource
{
public:
    virtual ~RecentDocumentsSource() = default;
    virtual std::vector<WideString> RecentFiles() = 0;
    virtual void OpenRecentDocument(int index) = 0;
};

class FavoritesMenuSource
{
public:
    virtual ~FavoritesMenuSource() = default;
    // The favourites' links and empty folders (with a trailing separator), under their root.
    virtual std::vector<WideString> Favorites() = 0;
    virtual WideString FavoritesFolder() = 0;
    virtual void OpenFavorite(const WideString &link) = 0;
};

class WindowListSource
{
public:
    virtual ~WindowListSource() = default;
    // Captions of the open documents' windows in window-list order.
    virtual std::vector<QString> WindowCaptions() = 0;
    virtual int ActiveWindowIndex() = 0; // -1 when none
};

// The path or caption made to fit the menu's width; without it the text stays whole.
class MenuWidthFitting
{
public:
    virtual ~MenuWidthFitting() = default;
    virtual QString FitToMenuWidth(const QString &text) = 0;
};

struct TDynamicMenuServices
{
    RecentDocumentsSource *recent = nullptr;
    FavoritesMenuSource *favorites = nullptr;
    WindowListSource *windows = nullptr;
    MenuWidthFitting *fitting = nullptr;
};

void BuildRecentDocumentsMenu(QMenu &parent, int index, const TDynamicMenuServices &services);
// A path as a menu item shows it: fitted to the menu's width, its "&" doubled.
QString MenuFileCaption(const TDynamicMenuServices &services, const WideString &path);
void BuildFavoritesMenu(QMenu &parent, int index, const TDynamicMenuServices &services);
void BuildWindowListMenu(QMenu &parent, int index, const TDynamicMenuServices &services);

// Rebuilds the lists of the main menu whose stale flags are set, and clears those flags.
void RefreshDynamicMenus(QWidget &mainMenu, uint32_t &runState,
                         const TDynamicMenuServices &services);
