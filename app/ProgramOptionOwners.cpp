/*
 * Connects the options holder and the colour manager to the parts of the program that keep
 * settings, through registered owners and callback slots. InstallProgramOptionOwners fills them
 * and RemoveProgramOptionOwners empties them again, so the two functions must stay in step. A
 * change of the options or of the colour mode then runs through these callbacks to the layers, the
 * document windows and the boards.
 */
#include "app/ProgramOptionOwners.h"

#include "app/ClipboardCollection.h"
#include "app/IndexPageCommands.h"
#include "app/ProgramFormatPalette.h"
#include "app/ProgramListGallery.h"
#include "app/ProgramOptions.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "docwindow/THotKeyManager.h"
#include "forms/GuiPalette.h"
#include "foundation/GuiColorScheme.h"
#include "foundation/TColorManager.h"
#include "foundation/TOptionsHolder.h"
#include "services/TDocDispatcher.h"
#include "services/Templates.h"
#include "sideboard/TControlBoard.h"

namespace {

// The options changed: the layers take the new values, commands and captions follow.
void OptionsApplied()
{
    ApplyOptionsToLayers();
    ApplyClipboardHistoryOptions();
    RefreshAllDocumentWindows();
    UpdateUINow();
}

} // namespace

void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens)
{
    TOptionsHolder &holder = GetOptionsHolder();
    // The first slot of an owner is its reader and the second its writer; the hot keys leave the
    // reader empty.
    holder.RegisterOwner(TOptionOwner::HotKeys, {{}, [](TSettingsStorage &file) {
                                                     GetHotKeyManager().WriteSettings(file);
                                                 }});
    holder.RegisterOwner(TOptionOwner::DocumentTemplates,
                         {ReadDefDocTemplates, WriteDefDocTemplates});
    InstallProgramListGallery();
    InstallProgramFormatPalette();
    InstallProgramIndexEntryOrder();
    holder.RegisterOwner(
        TOptionOwner::MainWindow,
        {{},
         [placement = std::move(placement), screens = std::move(screens)](TSettingsStorage &file) {
             // Both functions were moved into this writer, so whatever they capture must stay
             // valid until RemoveOwner is called for the main window.
             WriteMainWindowPlacement(file, screens(), placement());
         }});
    holder.RecentDocumentsChanged = [] {
        GetCommandManager().RunState() |= kRunRebuildRecent;
        RequestUIUpdate();
    };
    holder.OptionsApplied = OptionsApplied;
    ColorManager().layOutAllDocuments = RelayoutAllDocuments;
    ColorModeAppliedToUI() = [] {
        ApplyGuiColorsToApplication();
        RefreshAllDocumentWindows();
        RefreshBoardsAfterSettings();
    };
}

void RemoveProgramOptionOwners()
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.RemoveOwner(TOptionOwner::HotKeys);
    holder.RemoveOwner(TOptionOwner::DocumentTemplates);
    RemoveProgramListGallery();
    RemoveProgramFormatPalette();
    RemoveProgramIndexEntryOrder();
    holder.RemoveOwner(TOptionOwner::MainWindow);
    // Cleared callbacks keep a later change from reaching windows and managers that may be gone by
    // then.
    holder.RecentDocumentsChanged = nullptr;
    holder.OptionsApplied = nullptr;
    ColorManager().layOutAllDocuments = nullptr;
    ColorModeAppliedToUI() = nullptr;
}
