/*
 * Runs the program's start-up and clean-up routines for real, without its main window, and checks
 * them in two ways. Between the two runs it looks at what the start-up left behind, such as the
 * parsed command line, the hot keys in command names and the document services. After the clean-up
 * it checks that services are gone and compares the log that both runs wrote to.
 */
#include "app/wiring/ProgramMain.h"

#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/instance/CommandLine.h"
#include "document/DocumentLayout.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "tests/support/GuiApp.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramMain, RoutinesRunInTheirFixedOrder)
{
    EnsureGuiApp(); // the font registry reads the application's fonts
    // Declared before the routines, which hold its address and append to it in both runs.
    std::vector<std::string> log;
    // The first argument is the program's own name and is not taken as a file; the switch becomes
    // a flag and only the path ends up among the files.
    StartUpRoutines routines = BuildProgramRoutines({u"quillmar", u"-m", u"/tmp/a.rtf"}, &log);
    routines.RunStartUp();
    EXPECT_TRUE(ProgramCommandLine().Has(clsMaximized)) << "routine 0 parses the command line";
    EXPECT_EQ(ProgramCommandLine().files, std::vector<WideString>{u"/tmp/a.rtf"});
    EXPECT_EQ(GetCommandManager().RunState(), kRunStateStartValue);
    // Command names now carry the hot keys of the hot key manager.
    THotKeyList keys = GetHotKeyManager().GetKeysOfCommand(kCmdSaveDocument);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(GetCommandName(kCmdSaveDocument, kNameWithHotKey),
              "Save document (" + HotKeyToText(keys[0]) + ")");
    CommandTextSourcesSlot().Install(nullptr);
    EXPECT_TRUE(ServiceBitmapExists());
    EXPECT_TRUE(HasDocumentLayout()) << "the document unit installed its services";
    routines.RunCleanUp();
    EXPECT_FALSE(HasDocumentLayout());
    EXPECT_FALSE(ServiceBitmapExists());
    // Comparing the whole list makes a missing, added or moved routine fail. The clean-up is not
    // the start-up reversed: RunTimeStartUp comes before StartThemes, yet RunTimeCleanUp also
    // comes before StopThemes.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "WindowsUnitStartUp",
                       "CRC32Table",
                       "LoadWinInet",
                       "RunTimeStartUp",
                       "StartThemes",
                       "ClassLibraryLists",
                       "CreateNotificationLists",
                       "ClassLibraryGraphics",
                       "LoadDirect2D",
                       "ClassLibraryControls",
                       "ClassLibraryMenus",
                       "CreateOptionsHolder",
                       "RegisterFormClasses",
                       "LoadToolbarImageTables",
                       "CreateSpellcheckLists",
                       "CreateThesaurusList",
                       "DocumentUnitStartUp",
                       "CreateCommandManager",
                       "ConstantUnitStartUp",
                       "CreateFindTokens",
                       "CreateHotKeyManager",
                       "CreateXmlPools",
                       "BuildRtfKeywordIndex",
                       "WordFormatDefaults",
                       "DocumentUnitCleanUp",
                       "FreeSpellcheckManager",
                       "FreeOptionsHolder",
                       "ToolbarImagesCleanUp",
                       "ClassLibraryControlsCleanUp",
                       "ClassLibraryGraphicsCleanUp",
                       "RunTimeCleanUp",
                       "StopThemes",
                       "UnloadUILanguagePack",
                       "WindowsUnitCleanUp",
                   }));
    // The parsed command line is program-wide; without this, later tests in the same process would
    // still see the maximized flag and the file.
    SetProgramCommandLine({});
}

} // namespace
