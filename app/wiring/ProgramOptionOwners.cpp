/*
 * Connects the options holder to the parts of the program that keep settings of their own, and
 * tells the program when options or colours change. Owners are registered with a reader and a
 * writer, either of which may be left empty. Installing and removing are a pair: whatever one
 * sets, the other takes out, so an addition to one needs its counterpart in the other.
 */
#include "app/wiring/ProgramOptionOwners.h"

#include "app/commands/edit/ClipboardCollection.h"
#include "app/commands/insert/IndexPageCommands.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/program/ProgramOptions.h"
#include "app/shell/boards/ProgramFormatPalette.h"
#include "app/wiring/ProgramIndexEntryOrder.h"
#include "app/wiring/ProgramListGallery.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "forms/GuiPalette.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"
#include "sideboard/board/TControlBoard.h"

namespace {

// The options changed: the layers take the new values, commands and captions follow.
void OptionsApplied()
{
    // The layers take the new values first, so that the windows refreshed afterwards already draw
    // with them.
    ApplyOptionsToLayers();
    ApplyClipboardHistoryOptions();
    RefreshAllDocumentWindows();
    UpdateUINow();
}

// A colour mode reaches the application's palette, the document windows and the boards.
class ProgramColorModeWindows : public ColorModeWindows
{
public:
    void Recolor() override
    {
        // The palette changes before the windows and boards are refreshed, or they would repaint
        // in the old colours.
        ApplyGuiColorsToApplication();
        RefreshAllDocumentWindows();
        RefreshBoardsAfterSettings();
    }
};

// The slot keeps a pointer to this object, so it lives at namespace scope and not in the
// installing function.
ProgramColorModeWindows colorModeWindows;

} // namespace

void InstallProgramOptionOwners(std::function<TMainWindowPlacement()> placement,
                                std::function<TScreenLayout()> screens)
{
    TOptionsHolder &holder = GetOptionsHolder();
    // No reader here: BecomeInstance has already read the hot keys from the settings.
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
             // Both callbacks are called at each write, so the file gets the placement and screens
             // of that moment and not those at installation.
             WriteMainWindowPlacement(file, screens(), placement());
         }});
    holder.RecentDocumentsChanged = [] {
        // Only marks the recent list for rebuilding and asks for an update, so several changes in
        // a row can share one rebuild.
        GetCommandManager().RunState() |= kRunRebuildRecent;
        RequestUIUpdate();
    };
    holder.OptionsApplied = OptionsApplied;
    ColorManager().layOutAllDocuments = RelayoutAllDocuments;
    ColorModeWindowsSlot().Install(&colorModeWindows);
}

void RemoveProgramOptionOwners()
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.RemoveOwner(TOptionOwner::HotKeys);
    holder.RemoveOwner(TOptionOwner::DocumentTemplates);
    RemoveProgramListGallery();
    RemoveProgramFormatPalette();
    RemoveProgramIndexEntryOrder();
    // This owner holds the caller's two callbacks and must go before the things they read do.
    holder.RemoveOwner(TOptionOwner::MainWindow);
    holder.RecentDocumentsChanged = nullptr;
    holder.OptionsApplied = nullptr;
    ColorManager().layOutAllDocuments = nullptr;
    ColorModeWindowsSlot().Install(nullptr);
}
