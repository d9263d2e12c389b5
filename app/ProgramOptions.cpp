/*
 * Registers the writers of the hot keys, the document templates and the main window with the
 * options holder, and ties its recent documents to the command manager. Data flows outwards: the
 * holder calls these functions, and they ask the modules for their current state.
 * RemoveProgramOptionOwners takes back one for one what the install function sets.
 */
#include "app/ProgramOptions.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "docwindow/THotKeyManager.h"
#include "foundation/TOptionsHolder.h"
#include "services/Templates.h"

void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens)
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.RegisterOwner(TOptionOwner::HotKeys, {{}, [](TSettingsStorage &file) {
                                                     GetHotKeyManager().WriteSettings(file);
                                                 }});
    holder.RegisterOwner(TOptionOwner::DocumentTemplates,
                         {ReadDefDocTemplates, WriteDefDocTemplates});
    holder.RegisterOwner(
        TOptionOwner::MainWindow,
        {{},
         [placement = std::move(placement), screens = std::move(screens)](TSettingsStorage &file) {
             WriteMainWindowPlacement(file, screens(), placement());
         }});
    holder.RecentDocumentsChanged = [] {
        // The bit is or-ed in, so other run-state bits that are still waiting to be handled
        // survive.
        GetCommandManager().RunState() |= kRunRebuildRecent;
        RequestUIUpdate();
    };
}

void RemoveProgramOptionOwners()
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.RemoveOwner(TOptionOwner::HotKeys);
    holder.RemoveOwner(TOptionOwner::DocumentTemplates);
    holder.RemoveOwner(TOptionOwner::MainWindow);
    holder.RecentDocumentsChanged = nullptr;
}
