/*
 * Ties menu items to commands and refreshes them before their menu shows. Binding walks a menu
 * once and connects each item's click to CommandMenuClick; a property on the item records this, so
 * binding the same menu again adds no second connection. Refreshing reads each item into a
 * TMenuItemState, lets the rules change it and writes it back. The command manager's run state
 * carries the pop-up click mark and whether the main menu has its access keys.
 */
#include "app/shell/menus/MenuBinding.h"

#include "app/core/AccessKeys.h"
#include "app/core/GuardedRun.h"
#include "app/core/TCommandManager.h"
#include "app/shell/menus/DynamicMenus.h"
#include "app/shell/menus/PictureLayoutThumbnails.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "forms/MenuBuilder.h"
#include "platform/ServiceSlotDefinition.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

namespace {

const char *const kBoundProperty = "qmBoundToCommand";

class ItemsKept final : public MenuBindingSource
{
public:
    MenuItemRuleSource &Rules() override { return none_; }
    QString CaptionWithKey(TCommandId, const QString &caption) override { return caption; }

private:
    NoMenuRuleAnswers none_;
};

ItemsKept itemsKept;

void BindItem(QAction &item, bool inMainMenu)
{
    if (QMenu *submenu = item.menu()) {
        const QList<QAction *> children = submenu->actions();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            BindItem(**it, inMainMenu);
    }
    const TCommandId id = MenuItemCommand(item);
    // The mere presence of the property counts, whatever its value, and SetOwnClickHandler relies
    // on the same test.
    if (id == 0 || item.property(kBoundProperty).isValid())
        return;
    item.setProperty(kBoundProperty, true);
    QObject::connect(&item, &QAction::triggered,
                     [id, inMainMenu] { CommandMenuClick(id, !inMainMenu); });
}

// "Copy\tCtrl+C" gives "Copy". Without this cut, each refresh would add the hot key behind the
// previous one.
QString CaptionBeforeTab(const QString &caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    return tab < 0 ? caption : caption.left(tab);
}

void StoreState(QAction &item, const TMenuItemState &state)
{
    item.setEnabled(state.enabled);
    // Must come before setChecked, since only a checkable action shows a check mark. It is not
    // taken back: an item once checked stays checkable.
    if (state.checked)
        item.setCheckable(true);
    item.setChecked(state.checked);
    if (item.font().bold() != state.isDefault) {
        QFont font = item.font();
        font.setBold(state.isDefault);
        item.setFont(font);
    }
}

// Refreshes the sub-menu's items first, then the item itself, so items below a heading without a
// command id are still reached.
void UpdateMenuItems(QAction &item, bool inMainMenu)
{
    if (QMenu *submenu = item.menu())
        for (QAction *child : submenu->actions())
            UpdateMenuItems(*child, inMainMenu);
    const TCommandId id = MenuItemCommand(item);
    if (id == 0)
        return;
    // Starts from the item's present values, so whatever no rule touches is written back
    // unchanged.
    TMenuItemState state;
    state.enabled = IsCommandEnabled(id);
    state.visible = item.isVisible();
    state.checked = item.isChecked();
    state.isDefault = item.font().bold();
    state.caption = CaptionBeforeTab(item.text());
    MenuBindingSource &source = MenuBindingSourceSlot().Get();
    ApplyMenuItemRule(id, state, source.Rules(), inMainMenu);
    StoreState(item, state);
    // From the strip as it is now, which the icon size may have changed since binding.
    if (id >= kCmdFirstCellAlignment && id <= kCmdLastCellAlignment)
        item.setIcon(QIcon(QPixmap::fromImage(GetCommandImageBitmap(id))));
    // The frame colour depends on the command's state, so the icon is made anew at each refresh.
    if (IsPictureLayoutItem(id))
        item.setIcon(
            QIcon(QPixmap::fromImage(FramedPictureLayoutThumbnail(id, GetCommandState(id) == 1))));
    // The items for documents 1 to 9 keep their caption without a hot key.
    if (id < kCmdActivateDocument1 || id > kCmdActivateDocument9)
        state.caption = source.CaptionWithKey(id, state.caption);
    if (item.isVisible() != state.visible)
        item.setVisible(state.visible);
    if (item.text() != state.caption)
        item.setText(state.caption);
}

} // namespace

QM_OPTIONAL_SLOT(MenuBindingSource, MenuBindingSourceSlot, "menu binding source", itemsKept)

void CommandMenuClick(TCommandId id, bool inPopupMenu)
{
    uint32_t &runState = GetCommandManager().RunState();
    if (inPopupMenu)
        runState |= kRunPopupMenuClick;
    RunGuarded([id] { ExecuteCommand(id); });
    runState &= ~kRunPopupMenuClick;
}

void BindMenuToCommands(QWidget *menu)
{
    if (menu == nullptr)
        return;
    // A QMenu counts as a pop-up, any other widget as the main menu; sub-menus inherit the answer.
    const bool inMainMenu = qobject_cast<QMenu *>(menu) == nullptr;
    const QList<QAction *> items = menu->actions();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        BindItem(**it, inMainMenu);
}

void SetOwnClickHandler(QAction &item)
{
    item.setProperty(kBoundProperty, true);
}

void UpdateCommandMenu(QWidget &menu, bool isMainMenu)
{
    for (QAction *item : menu.actions())
        UpdateMenuItems(*item, isMainMenu);
    uint32_t &runState = GetCommandManager().RunState();
    // Comes after the refresh, which may have set captions anew. Clearing the flag makes the next
    // main menu refresh assign the keys again.
    if (!isMainMenu || (runState & kRunAccessKeysAssigned) == 0) {
        AssignAccessKeys(menu);
        if (isMainMenu)
            runState |= kRunAccessKeysAssigned;
    }
}
