/*
 * Fills two run-time lists in the find panel's menu and acts on clicks in them. A rebuild reloads
 * the saved searches, turns them and the batches into captions, and hands each list to ListAbove,
 * which replaces what stood above that list's separator. Clicks come back as a position in the
 * list: a saved search is applied to the panel, a batch goes to RunBatchFromPanel.
 */
#include "app/shell/menus/FindSavedSearchMenus.h"

#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuBinding.h"
#include "document/InterfaceUpdates.h"
#include "forms/MenuBuilder.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/find/CurrentSearch.h"
#include "sideboard/find/RunBatch.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "sideboard/find/SearchListDialogs.h"
#include "sideboard/find/TFindPanel.h"
#include "sideboard/find/TFindPanelModel.h"
#include "sideboard/find/TFindReplaceForm.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

constexpr int32_t kSavedSearchesEnd = 3677;
constexpr int32_t kBatchesEnd = 3681;
constexpr char kSearchComplete[] = "Search complete. Replaced %d occurrence(s).";

using TItemClick = std::function<void(size_t index)>;

// The sub-menu (searched recursively) holding the item of the command.
QMenu *SubMenuHolding(QMenu &menu, int32_t id)
{
    for (QAction *item : menu.actions()) {
        // An item that opens a sub-menu does not match even when it carries the id; the search
        // goes on inside it.
        if (MenuItemCommand(*item) == id && !item->menu())
            return &menu;
        if (QMenu *submenu = item->menu())
            if (QMenu *found = SubMenuHolding(*submenu, id))
                return found;
    }
    return nullptr;
}

// Deletes the items in front of the one carrying the id, then inserts one item per caption there.
// The separator itself and what follows it stay, so the next rebuild finds its place again.
// Without that item in the menu nothing changes.
void ListAbove(QMenu &menu, int32_t id, const std::vector<QString> &captions,
               const TItemClick &click)
{
    QMenu *holder = SubMenuHolding(menu, id);
    if (!holder)
        return;
    QAction *end = nullptr;
    for (QAction *item : holder->actions()) {
        if (MenuItemCommand(*item) == id) {
            end = item;
            break;
        }
        // actions() hands out a list of its own, so deleting an item, which also takes it out of
        // the menu, does not upset the loop.
        delete item;
    }
    for (size_t i = 0; i < captions.size(); ++i) {
        auto *item = new QAction(captions[i], holder);
        item->setData(0);
        // Marks the item as bound, so that BindMenuToCommands does not connect a command to it as
        // well.
        SetOwnClickHandler(*item);
        QObject::connect(item, &QAction::triggered, [click, i] { click(i); });
        // Each item goes directly before the same separator, which keeps the order of the
        // captions.
        holder->insertAction(end, item);
    }
}

void FocusPanel()
{
    if (TFindPanel *panel = FindPanel())
        panel->FocusFindBox();
    GetInterfaceUpdates().RequestUIUpdate();
}

} // namespace

void RebuildFindPanelMenu(QMenu &menu)
{
    LoadSavedSearches();
    std::vector<QString> names;
    for (const TSavedSearch &search : SavedSearches().Entries)
        names.push_back(QString::fromStdU16String(search.Name));
    ListAbove(menu, kSavedSearchesEnd, names, [](size_t index) {
        const TSavedSearchList &list = SavedSearches().Entries;
        // The list is read at the click, not when the menu was built, and may have become shorter
        // since.
        if (index >= list.size())
            return;
        ApplySavedSearch(list[index]);
        if (FindReplaceFormExists())
            GetFindReplaceForm().ShowSettings();
        ClearFindHighlightsInAllDocuments();
        FocusPanel();
    });
    // A copy, which the click handler keeps, so a position still means the batch that was listed.
    const std::vector<WideString> batches = GetOptionsHolder().General.BFR;
    std::vector<QString> batchNames;
    for (const WideString &item : batches)
        batchNames.push_back(QString::fromStdU16String(BatchName(item)));
    ListAbove(menu, kBatchesEnd, batchNames, [batches](size_t index) {
        if (index < batches.size())
            RunBatchFromPanel(batches[index]);
    });
}

void RunBatchFromPanel(const WideString &item)
{
    TFindPanelModel &model = GetFindPanelModel();
    const TBatchRun run = RunBatch(item, model.ScopeDocuments(), GetFindReplaceForm(GetMainForm()),
                                   [](TDoc &doc) { FindPanelDocumentsSlot().Get().Activate(doc); });
    // With a search missing, the highlights stay and no count is told.
    if (!run.MissingSearch.empty()) {
        ShowInfoMessageFmtW("No saved search named \"%s\".", run.MissingSearch);
        ShowBatchFindReplaceEditor(BatchName(item), run.MissingSearch);
        return;
    }
    model.LastEditTime = 0;
    ClearFindHighlightsInAllDocuments();
    FocusPanel();
    if (!run.Cancelled)
        ShowInfoMessageFmtInt(kSearchComplete, run.Replaced);
}
