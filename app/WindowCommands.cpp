/*
 * Runs the window commands through the main window's hosts or directly on an open document.
 * Without a running session they all return false.
 */
#include "app/WindowCommands.h"

#include "app/DocumentSession.h"
#include "app/DynamicMenus.h"
#include "app/EnabledRuleContext.h"
#include "document/TDoc.h"
#include "services/TDocListForm.h"

#include <vector>

namespace {

// Document n of the window list, counted from 0 for 90105.
void ActivateListedDocument(TCommandId id)
{
    const std::vector<TDoc *> docs = OpenDocumentList();
    // With three documents open, the fifth numbered item gives index 4 and does nothing.
    const size_t index = static_cast<size_t>(id - kCmdActivateDocument1);
    if (index < docs.size())
        docs[index]->ActivateWindow();
}

constexpr uint32_t kActivateWindowHelp = 35000;

void ActivateChosenDocument()
{
    // A null result leaves the active window as it is.
    if (TDoc *doc = ChooseOpenDocumentDialog("Activate Window", nullptr, kActivateWindowHelp))
        doc->ActivateWindow();
}

} // namespace

bool ExecuteWindowCommand(TCommandId id)
{
    MainWindowHosts *hosts = RunningSessionHosts();
    // The carried test up front lets the last branch below treat whatever id remains as a numbered
    // document.
    if (hosts == nullptr || !WindowCommandCarried(id))
        return false;
    if (id == kCmdCascade)
        hosts->CascadeDocumentWindows();
    else if (id == kCmdTileHorizontal || id == kCmdTileVertical)
        hosts->TileDocumentWindows(id == kCmdTileVertical);
    else if (id == kCmdActivateDocument)
        ActivateChosenDocument();
    else
        ActivateListedDocument(id);
    return true;
}

bool WindowCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdCascade, kCmdTileHorizontal, kCmdTileVertical, kCmdActivateDocument}) ||
           IdIn(id, {{kCmdActivateDocument1, kCmdActivateDocument9}});
}
