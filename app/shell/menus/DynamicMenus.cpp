/*
 * Rebuilds the changing lists of the main menu in place, with placeholder items marking where a
 * list starts and ends. RefreshDynamicMenus checks the stale flags and calls RebuildMenuList,
 * which searches the submenus, deletes the old items and hands the spot to a builder. The builder
 * asks its source for the data, inserts through MenuInserter, puts a new end placeholder last and
 * then prunes separators. The recent and favourites sources are called again on a click, so they
 * must outlive the items.
 */
#include "app/shell/menus/DynamicMenus.h"

#include "app/core/TCommandManager.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/menus/MenuItemRules.h"
#include "forms/MenuBuilder.h"
#include "foundation/FolderPaths.h"
#include "foundation/Shortcuts.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <map>

namespace {

// Counts both ends of the id range. BuildWindowListMenu adds the window's position to the first
// id, so these ids must stay consecutive.
constexpr int kNumberedWindows = kCmdActivateDocument9 - kCmdActivateDocument1 + 1;

bool IsPlaceholderItem(const QAction *item)
{
    return !item->isSeparator() && IsListPlaceholder(MenuItemCommand(*item));
}

// Checks the half-open range from..to. An empty range counts as true, which is how a separator at
// the very edge of a menu or directly below another one is found redundant.
bool OnlyPlaceholders(const QList<QAction *> &items, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!IsPlaceholderItem(items[i]))
            return false;
    return true;
}

// Builds items in order at one place of a menu.
class MenuInserter
{
public:
    MenuInserter(QMenu &menu, int index) : menu_(menu), index_(index) {}

    QAction &Add(const QString &caption, TCommandId id)
    {
        auto *item = new QAction(caption, &menu_);
        item->setData(id);
        Insert(item);
        return *item;
    }
    void AddSeparator()
    {
        auto *item = new QAction(&menu_);
        item->setSeparator(true);
        item->setData(0);
        Insert(item);
    }
    void AddEndPlaceholder(TCommandId id) { Add(QStringLiteral("?"), id).setVisible(false); }
    // Reads the menu's actions anew on each call, since the previous insert shifted them. An index
    // at or past the end gives nullptr, which makes insertAction append. Moving index_ on keeps
    // successive items in the order they were added.
    void Insert(QAction *item)
    {
        const QList<QAction *> items = menu_.actions();
        menu_.insertAction(index_ < items.size() ? items[index_] : nullptr, item);
        ++index_;
    }

    QMenu &menu_;
    int index_;
};

QString Fit(const TDynamicMenuServices &services, const QString &text)
{
    return services.fitting ? services.fitting->FitToMenuWidth(text) : text;
}

// Goes down into submenus and handles the first start placeholder found directly in a menu. With
// the start at 4 and the end at 9, items 5 to 9 are deleted and the builder inserts from 5.
bool RebuildIn(QMenu &menu, TCommandId startId, TCommandId endId, const TMenuListBuilder &build)
{
    QList<QAction *> items = menu.actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (QMenu *submenu = items[i]->menu()) {
            RebuildIn(*submenu, startId, endId, build);
            continue;
        }
        if (MenuItemCommand(*items[i]) != startId || items[i]->isSeparator())
            continue;
        qsizetype end = i + 1;
        while (end < items.size() && MenuItemCommand(*items[end]) != endId)
            ++end;
        // Without an end placeholder nothing is deleted. That is the state after an empty list,
        // because the builders return before adding one. Deleting a QAction also takes it out of
        // the menu.
        if (end < items.size())
            for (qsizetype k = i + 1; k <= end; ++k)
                delete items[k];
        build(menu, static_cast<int>(i + 1));
        // The scan must stop here: the builder has changed the menu and may have deleted
        // separators that items still points to.
        return true;
    }
    return false;
}

// The favourites of one folder level: its sub-folders by caption, then its links.
struct FavoriteLevel
{
    // Folders whose names differ only in case share one submenu, captioned with the spelling that
    // came first.
    struct CaptionLess
    {
        bool operator()(const QString &a, const QString &b) const
        {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, FavoriteLevel, CaptionLess> folders;
    std::vector<std::pair<QString, WideString>> items; // caption, link (empty: "(Empty)")
};

constexpr TCommandId kFavoriteFolderItem = 1;

// Recursive: folders come first, then links. The insert callback lets the top level go to a chosen
// place in an existing menu, while deeper levels are simply appended to their new submenu.
void AddFavoriteLevel(QWidget &owner, const FavoriteLevel &level,
                      const std::function<void(QAction *)> &insert, FavoritesMenuSource &source)
{
    for (const auto &[caption, below] : level.folders) {
        auto *sub = new QMenu(EscapeAmpersands(caption), &owner);
        sub->menuAction()->setData(kFavoriteFolderItem);
        AddFavoriteLevel(
            *sub, below, [sub](QAction *item) { sub->addAction(item); }, source);
        insert(sub->menuAction());
    }
    std::vector<std::pair<QString, WideString>> items = level.items;
    // A stable sort leaves links with equal captions in the order the source gave them.
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto &[caption, link] : items) {
        auto *item = new QAction(EscapeAmpersands(caption), &owner);
        item->setData(0);
        if (link.empty()) {
            item->setEnabled(false);
        } else {
            SetOwnClickHandler(*item);
            QObject::connect(item, &QAction::triggered,
                             [&source, link] { source.OpenFavorite(link); });
        }
        insert(item);
    }
}

} // namespace

// Both ends of a list must be named here; otherwise RemoveRedundantSeparators would take the
// marker for real content and keep a separator beside it.
bool IsListPlaceholder(TCommandId id)
{
    return id == kCmdFavoritesListStart || id == kCmdFavoritesListEnd ||
           id == kCmdRecentListStart || id == kCmdRecentListEnd || id == kCmdWindowListStart ||
           id == kCmdWindowListEnd;
}

void RemoveRedundantSeparators(QMenu &menu)
{
    QList<QAction *> items = menu.actions();
    // Runs from the bottom up, so a deletion does not shift the positions still to be visited.
    // With separators at 2 and 3, the one at 3 goes because nothing lies between them, and 2 is
    // then judged against the shortened list.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (i >= items.size() || !items[i]->isSeparator())
            continue;
        qsizetype previous = i - 1;
        while (previous >= 0 && !items[previous]->isSeparator())
            --previous;
        const bool redundant = OnlyPlaceholders(items, 0, i) ||
                               OnlyPlaceholders(items, i + 1, items.size()) ||
                               (previous >= 0 && OnlyPlaceholders(items, previous + 1, i));
        if (redundant) {
            delete items[i];
            items = menu.actions();
        }
    }
}

void RebuildMenuList(QWidget &menu, TCommandId startId, TCommandId endId,
                     const TMenuListBuilder &build)
{
    // A pop-up is searched itself; for another widget, such as a menu bar, only the submenus of
    // its actions are.
    if (auto *popup = qobject_cast<QMenu *>(&menu)) {
        RebuildIn(*popup, startId, endId, build);
        return;
    }
    for (QAction *item : menu.actions())
        if (QMenu *submenu = item->menu())
            RebuildIn(*submenu, startId, endId, build);
}

QString MenuFileCaption(const TDynamicMenuServices &services, const WideString &path)
{
    // Fitting comes before escaping, so the width is judged on the text as shown and shortening
    // cannot split a doubled "&".
    return EscapeAmpersands(Fit(services, QString::fromStdU16String(path)));
}

void BuildRecentDocumentsMenu(QMenu &parent, int index, const TDynamicMenuServices &services)
{
    RecentDocumentsSource *recent = services.recent;
    const std::vector<WideString> files =
        recent ? recent->RecentFiles() : std::vector<WideString>();
    if (files.empty())
        return;
    MenuInserter list(parent, index);
    list.AddSeparator();
    for (size_t i = 0; i < files.size(); ++i) {
        // The ids run 0, -1, -2 and so on. The click passes the position the file had when the
        // menu was built, so the list has to be rebuilt whenever the recent files change order.
        QAction &item = list.Add(MenuFileCaption(services, files[i]), -static_cast<TCommandId>(i));
        SetOwnClickHandler(item);
        QObject::connect(&item, &QAction::triggered,
                         [recent, i] { recent->OpenRecentDocument(static_cast<int>(i)); });
    }
    list.AddSeparator();
    list.Add(QStringLiteral("Remove Obsolete"), kCmdRemoveObsoleteRecentDocuments);
    list.Add(QStringLiteral("Remove All"), kCmdRemoveAllRecentDocuments);
    list.AddSeparator();
    list.AddEndPlaceholder(kCmdRecentListEnd);
    RemoveRedundantSeparators(parent);
}

void BuildFavoritesMenu(QMenu &parent, int index, const TDynamicMenuServices &services)
{
    if (!services.favorites)
        return;
    FavoritesMenuSource &source = *services.favorites;
    const std::vector<WideString> entries = source.Favorites();
    if (entries.empty())
        return;
    const WideString root = source.FavoritesFolder();
    FavoriteLevel top;
    for (const WideString &entry : entries) {
        // Skips the root itself and guarantees that rest is not empty for back() below. Only
        // lengths are compared: entries must begin with the root, and the root must end with the
        // delimiter, or the first folder name would be empty.
        if (entry.size() <= root.size())
            continue;
        std::vector<WideString> names;
        WideString rest = entry.substr(root.size());
        const bool emptyFolder = rest.back() == kPathDelimiter;
        // Splits off the folder names. With "/" as delimiter and root "R/", the entry "R/Work/a"
        // gives the name "Work" and leaves "a", while "R/Old/" gives "Old" and leaves nothing,
        // which marks an empty folder.
        for (size_t slash; (slash = rest.find(kPathDelimiter)) != WideString::npos;) {
            names.push_back(rest.substr(0, slash));
            rest.erase(0, slash + 1);
        }
        FavoriteLevel *level = &top;
        for (const WideString &name : names)
            level = &level->folders[QString::fromStdU16String(name)];
        if (emptyFolder)
            level->items.emplace_back(QStringLiteral("(Empty)"), WideString());
        else
            level->items.emplace_back(
                QString::fromStdU16String(ExtractFileName(ResolveShortcut(entry))), entry);
    }
    MenuInserter list(parent, index);
    list.AddSeparator();
    AddFavoriteLevel(
        parent, top, [&list](QAction *item) { list.Insert(item); }, source);
    list.AddSeparator();
    list.AddEndPlaceholder(kCmdFavoritesListEnd);
    RemoveRedundantSeparators(parent);
}

void BuildWindowListMenu(QMenu &parent, int index, const TDynamicMenuServices &services)
{
    if (!services.windows)
        return;
    const std::vector<QString> captions = services.windows->WindowCaptions();
    if (captions.empty())
        return;
    const int active = services.windows->ActiveWindowIndex();
    MenuInserter list(parent, index);
    list.AddSeparator();
    const int numbered = std::min(static_cast<int>(captions.size()), kNumberedWindows);
    for (int i = 0; i < numbered; ++i) {
        const QString caption = QStringLiteral("&%1 ").arg(i + 1) +
                                EscapeAmpersands(Fit(services, captions[static_cast<size_t>(i)]));
        QAction &item = list.Add(caption, kCmdActivateDocument1 + i);
        item.setCheckable(true);
        item.setChecked(i == active);
    }
    // Windows beyond the numbered ones share this item, checked when the active window is among
    // them. An active index of -1 checks nothing in the list.
    if (static_cast<int>(captions.size()) > kNumberedWindows) {
        QAction &other = list.Add(QStringLiteral("O&ther..."), kCmdActivateDocument);
        other.setCheckable(true);
        other.setChecked(active >= kNumberedWindows);
    }
    list.AddSeparator();
    list.AddEndPlaceholder(kCmdWindowListEnd);
    RemoveRedundantSeparators(parent);
}

void RefreshDynamicMenus(QWidget &mainMenu, uint32_t &runState,
                         const TDynamicMenuServices &services)
{
    bool rebuilt = false;
    if ((runState & kRunRebuildFavorites) != 0 && services.favorites) {
        RebuildMenuList(
            mainMenu, kCmdFavoritesListStart, kCmdFavoritesListEnd,
            [&services](QMenu &parent, int index) { BuildFavoritesMenu(parent, index, services); });
        runState &= ~kRunRebuildFavorites;
        rebuilt = true;
    }
    if ((runState & kRunRebuildRecent) != 0 && services.recent) {
        RebuildMenuList(mainMenu, kCmdRecentListStart, kCmdRecentListEnd,
                        [&services](QMenu &parent, int index) {
                            BuildRecentDocumentsMenu(parent, index, services);
                        });
        runState &= ~kRunRebuildRecent;
        rebuilt = true;
    }
    // Does not wait for a source, unlike the two lists above: without one the old items are still
    // removed, nothing replaces them, and the flag is cleared.
    if ((runState & kRunRebuildWindowList) != 0) {
        RebuildMenuList(mainMenu, kCmdWindowListStart, kCmdWindowListEnd,
                        [&services](QMenu &parent, int index) {
                            BuildWindowListMenu(parent, index, services);
                        });
        runState &= ~kRunRebuildWindowList;
        rebuilt = true;
    }
    // Only rebuilt lists bring items that are not bound yet.
    if (rebuilt)
        BindMenuToCommands(&mainMenu);
}
