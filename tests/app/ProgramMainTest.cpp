#include "app/ProgramMain.h"

#include "app/CommandLine.h"
#include "app/CommandNames.h"
#include "app/TCommandManager.h"
#include "docwindow/HotKeyText.h"
#include "docwindow/THotKeyManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramMain, RoutinesRunInTheirFixedOrder)
{
    std::vector<std::string> log;
    StartUpRoutines routines = BuildProgramRoutines({u"quillmar", u"-m", u"/tmp/a.rtf"}, &log);
    routines.RunStartUp();
    EXPECT_TRUE(ProgramCommandLine().Has(clsMaximized)) << "routine 0 parses the command line";
    EXPECT_EQ(ProgramCommandLine().files, std::vector<WideString>{u"/tmp/a.rtf"});
    EXPECT_EQ(GetCommandManager().RunState(), kRunStateStartValue);
    // Command names now carry the hot keys of the hot key manager.
    THotKeyList keys = GetHotKeyManager().GetKeysOfCommand(180);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(GetCommandName(180, kNameWithHotKey),
              "Save document (" + HotKeyToText(keys[0]) + ")");
    SetCommandTextHooks({});
    routines.RunCleanUp();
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
    SetProgramCommandLine({});
}

} // namespace
