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

struct TDynamicMenuHooks
{
    // Empty until the document dispatcher exists.
    std::function<std::vector<WideString>()> recentFiles;
    std::function<void(int index)> openRecentDocument;
    // Captions of the open documents' windows in window-list order.
    std::function<std::vector<QString>()> windowCaptions;
    std::function<int()> activeWindowIndex; // -1 when none
    // The favourites' links and empty folders (with a trailing separator), under their root.
    std::function<std::vector<WideString>()> favorites;
    std::function<WideString()> favoritesFolder;
    std::function<void(const WideString &link)> openFavorite;
    // The path or caption made to fit the menu's width.
    std::function<QString(const QString &)> fitToMenuWidth;
};

void BuildRecentDocumentsMenu(QMenu &parent, int index, const TDynamicMenuHooks &hooks);
// A path as a menu item shows it: fitted to the menu's width, its "&" doubled.
QString MenuFileCaption(const TDynamicMenuHooks &hooks, const WideString &path);
void BuildFavoritesMenu(QMenu &parent, int index, const TDynamicMenuHooks &hooks);
void BuildWindowListMenu(QMenu &parent, int index, const TDynamicMenuHooks &hooks);

// Rebuilds the lists of the main menu whose stale flags are set, and clears those flags.
void RefreshDynamicMenus(QWidget &mainMenu, uint32_t &runState, const TDynamicMenuHooks &hooks);
