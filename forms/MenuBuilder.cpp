/*
 * Builds QMenu trees from item data, and splices, searches and copies them. Loading by name and
 * parsing a description both end in BuildMenuFromItems, which recurses into nested items.
 * InsertNamedMenu and AddMenuItemCopy extend the submenu of an existing action, which SubmenuOf
 * makes on demand.
 */
#include "forms/MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace {

// The item's submenu, made when it has none.
QMenu &SubmenuOf(QAction &item)
{
    if (QMenu *submenu = item.menu())
        return *submenu;
    auto *owner = qobject_cast<QWidget *>(item.parent());
    auto *submenu = new QMenu(item.text(), owner);
    // QAction::setMenu takes no ownership, so a submenu without a parent widget is tied to the
    // item's destruction instead.
    if (owner == nullptr)
        QObject::connect(&item, &QObject::destroyed, submenu, &QObject::deleteLater);
    item.setMenu(submenu);
    return *submenu;
}

// Takes the source's properties as they are now. Only triggering stays linked, so later changes to
// the source's text, check mark or enabling do not reach the copy.
QAction *CopyOf(QAction &source, QMenu &owner)
{
    auto *copy = new QAction(source.icon(), source.text(), &owner);
    copy->setSeparator(source.isSeparator());
    copy->setCheckable(source.isCheckable());
    copy->setChecked(source.isChecked());
    copy->setEnabled(source.isEnabled());
    copy->setVisible(source.isVisible());
    copy->setData(source.data());
    copy->setShortcut(source.shortcut());
    copy->setStatusTip(source.statusTip());
    QObject::connect(copy, &QAction::triggered, &source, &QAction::trigger);
    if (QMenu *submenu = source.menu()) {
        auto *copiedMenu = new QMenu(submenu->title(), &owner);
        for (QAction *child : submenu->actions())
            copiedMenu->addAction(CopyOf(*child, *copiedMenu));
        copy->setMenu(copiedMenu);
    }
    return copy;
}

} // namespace

int32_t MenuItemCommand(const QAction &action)
{
    // Data that was never set, or is no number, reads as 0.
    return action.data().toInt();
}

void BuildMenuFromItems(QMenu &menu, const std::vector<TMenuItemData> &items)
{
    for (const TMenuItemData &data : items) {
        const QString caption = QString::fromStdString(data.caption);
        QAction *item =
            caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
        item->setData(data.commandId);
        if (!data.items.empty()) {
            auto *submenu = new QMenu(caption, &menu);
            BuildMenuFromItems(*submenu, data.items);
            item->setMenu(submenu);
        }
    }
}

void BuildMenuFromData(QMenu &menu, std::string_view description)
{
    BuildMenuFromItems(menu, MenuItemsFromData(description));
}

void LoadLocalizedMenu(QMenu &menu, const std::string &name)
{
    BuildMenuFromItems(menu, LoadMenuItems(name));
}

void InsertNamedMenu(QAction &item, const std::string &name)
{
    QMenu built;
    LoadLocalizedMenu(built, name);
    QMenu &submenu = SubmenuOf(item);
    // The front is fixed before the loop, so the order holds: A and B inserted before X give A, B,
    // X. For an empty submenu it is null, and insertAction appends.
    QAction *front = submenu.actions().isEmpty() ? nullptr : submenu.actions().first();
    for (QAction *moved : built.actions()) {
        built.removeAction(moved);
        // The temporary menu deletes its children when it goes out of scope, so actions and their
        // submenus must be handed to the new parent first.
        moved->setParent(&submenu);
        if (QMenu *child = moved->menu())
            child->setParent(&submenu, child->windowFlags());
        submenu.insertAction(front, moved);
    }
}

QAction *FindMenuItemByCommand(QMenu &popup, int32_t commandId)
{
    const QList<QAction *> actions = popup.actions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        QAction *item = *it;
        if (QMenu *submenu = item->menu()) {
            if (QAction *found = FindMenuItemByCommand(*submenu, commandId))
                return found;
        }
        // Separators carry 0 too, so a search for command 0 can return one.
        if (MenuItemCommand(*item) == commandId)
            return item;
    }
    return nullptr;
}

void AddMenuItemCopy(QAction &item, QAction &source)
{
    QMenu &submenu = SubmenuOf(item);
    submenu.addAction(CopyOf(source, submenu));
}
