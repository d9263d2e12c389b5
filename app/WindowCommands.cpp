#include "app/WindowCommands.h"

#include "app/DocumentSession.h"
#include "app/DynamicMenus.h"
#include "app/EnabledRuleContext.h"
#include "document/TDoc.h"

#include <vector>

namespace {

constexpr TCommandId kCascade = 90000;
constexpr TCommandId kTileHorizontally = 90020; // one above another
constexpr TCommandId kTileVertically = 90040;   // side by side

// Document n of the window list, counted from 0 for 90105.
void ActivateListedDocument(TCommandId id)
{
    const std::vector<TDoc *> docs = OpenDocumentList();
    const size_t index = static_cast<size_t>(id - kFirstWindowItem);
    if (index < docs.size())
        docs[index]->Activate();
}

} // namespace

bool ExecuteWindowCommand(TCommandId id)
{
    MainWindowHosts *hosts = RunningSessionHosts();
    if (hosts == nullptr || !WindowCommandCarried(id))
        return false;
    if (id == kCascade)
        hosts->CascadeDocumentWindows();
    else if (id == kTileHorizontally || id == kTileVertically)
        hosts->TileDocumentWindows(id == kTileVertically);
    else
        ActivateListedDocument(id);
    return true;
}

bool WindowCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCascade, kTileHorizontally, kTileVertically}) ||
           IdIn(id, {{kFirstWindowItem, kLastWindowItem}});
}
