/*
 * Checks where the main window opens and that its placement survives a save. The first tests write
 * settings text to a scratch file and read a placement from it for a given screen layout. The last
 * goes through the program's settings store instead: it installs the option owners, reads and
 * saves, then reopens the file to see what was written.
 */
#include "app/shell/MainWindowPlacement.h"
#include "app/wiring/ProgramOptionOwners.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TIniFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "tests/foundation/ScratchFolders.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The screen size selects the keys, such as x_1920x1080; the list of monitor rectangles decides
// whether a stored position can be seen.
const TScreenLayout kFullHd{{1920, 1080}, {{0, 0, 1920, 1080}}};

// A settings file with the given lines, opened for reading.
class PlacementFile : public ScratchFolders
{
protected:
    TIniFile &Read(const std::string &lines)
    {
        const std::string path = root_ + "/Quillmar.ini";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // TIniFile opens it. Each call replaces the file object, so a returned reference holds
        // only until the next call.
        std::ofstream(path) << lines;
        file_ = std::make_unique<TIniFile>(platform::Utf8ToWide(path), false);
        return *file_;
    }

    std::unique_ptr<TIniFile> file_;
};

TEST_F(PlacementFile, TheSettingsOfTheScreenSizePlaceTheWindow)
{
    // Two thirds of the screen, centred: 1280 by 720, with margins of 320 and 180.
    const TRect byDefault{320, 180, 1600, 900};
    EXPECT_EQ(DefaultMainWindowBounds(kFullHd.size), byDefault);
    // cx and cy are a size, not a corner: x 50 with cx 700 gives a right edge of 750. A width of
    // 5000 is cut to 1920 and a height of 10 raised to 300. An x of 1850 leaves only 70 pixels on
    // the screen and gives the default.
    struct Case
    {
        const char *name;
        std::string lines;
        bool maximizedSwitch;
        bool restoredSwitch;
        TMainWindowPlacement expected;
    } cases[] = {
        {"no settings: maximised over the default rectangle",
         "",
         false,
         false,
         {byDefault, mwsMaximized}},
        {"stored for this screen size",
         "[MainWnd]\nState=0\nx_1920x1080=50\ny_1920x1080=60\ncx_1920x1080=700\n"
         "cy_1920x1080=500\n",
         false,
         false,
         {{50, 60, 750, 560}, mwsNormal}},
        {"stored for another screen size only",
         "[MainWnd]\nState=0\nx_1024x768=50\ny_1024x768=60\ncx_1024x768=700\n",
         false,
         false,
         {byDefault, mwsNormal}},
        {"a size beyond its range is clamped",
         "[MainWnd]\nState=0\nx_1920x1080=0\ny_1920x1080=0\ncx_1920x1080=5000\n"
         "cy_1920x1080=10\n",
         false,
         false,
         {{0, 0, 1920, 300}, mwsNormal}},
        {"off every monitor: the default",
         "[MainWnd]\nState=0\nx_1920x1080=1850\ny_1920x1080=100\n",
         false,
         false,
         {byDefault, mwsNormal}},
        {"a stored minimised state opens normal",
         "[MainWnd]\nState=1\n",
         false,
         false,
         {byDefault, mwsNormal}},
        {"\"r\" opens normal", "[MainWnd]\nState=2\n", false, true, {byDefault, mwsNormal}},
        {"\"m\" wins over \"r\"", "[MainWnd]\nState=0\n", true, true, {byDefault, mwsMaximized}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            ReadMainWindowPlacement(Read(c.lines), kFullHd, c.maximizedSwitch, c.restoredSwitch),
            c.expected)
            << c.name;
}

TEST_F(PlacementFile, ASecondMonitorKeepsAWindowPlacedOnIt)
{
    const TScreenLayout twoScreens{{1920, 1080}, {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}};
    TIniFile &file = Read("[MainWnd]\nState=0\nx_1920x1080=2200\ny_1920x1080=100\n");
    EXPECT_EQ(ReadMainWindowPlacement(file, twoScreens, false, false).bounds.left, 2200);
    // The same file with one monitor: 2200 lies beyond its right edge at 1920, so the default left
    // edge of 320 is used.
    EXPECT_EQ(ReadMainWindowPlacement(file, kFullHd, false, false).bounds.left, 320);
}

TEST_F(PlacementFile, SavedSettingsCountTheRunAndKeepThePlacementForTheNextStart)
{
    CreateHotKeyManager();
    ASSERT_TRUE(OpenSettingsFile({}));
    const WideString path = GetSettingsFilePath({});
    // The first open settles the path; the file is then written there and opened again to load
    // these values.
    std::ofstream(platform::WideToUtf8(path)) << "[General]\nRunCount=6\nFlagsDOff=16384\n";
    ASSERT_TRUE(OpenSettingsFile({}));
    const TMainWindowPlacement placement{{100, 120, 900, 720}, mwsNormal};
    InstallProgramOptionOwners([&placement] { return placement; }, [] { return kFullHd; });
    GetOptionsHolder().ReadSettings();
    const Status saved = GetOptionsHolder().SaveSettings({});
    // Removed before the result is checked, because a failing ASSERT returns at once and would
    // leave owners installed that refer to the local placement.
    RemoveProgramOptionOwners();
    ASSERT_TRUE(saved);

    ASSERT_TRUE(OpenSettingsFile({}));
    TSettingsStorage &store = GetSettingsStore();
    store.SelectSection("General");
    EXPECT_EQ(store.ReadInt("LastRunVer"), kThisVersionNumber);
    EXPECT_EQ(store.ReadInt("RunCount"), 7);
    EXPECT_EQ(store.ReadInt("FlagsDOff"), 16384) << "what the program read it writes back";
    EXPECT_FALSE(store.ReadStr("HotKeyOverridesEx").empty());
    EXPECT_EQ(ReadMainWindowPlacement(store, kFullHd, false, false), placement);
    ASSERT_TRUE(OpenSettingsFile({.dontLoad = true}));
}

} // namespace
