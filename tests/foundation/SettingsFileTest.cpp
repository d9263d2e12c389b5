/*
 * Checks how the settings path is chosen and what the program-wide settings store holds after
 * opening succeeds or fails. A bare name is placed in the user's settings folder and an absolute
 * path is taken as it stands. After each OpenSettingsFile call the section is selected again
 * before a value is read.
 */
#include "foundation/settings/SettingsFile.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

namespace {

class SettingsFileTest : public ScratchFolders
{
};

TEST_F(SettingsFileTest, WhereTheSettingsFileIs)
{
    std::string config = root_ + "/home/.config/Quillmar/";
    EXPECT_EQ(U(GetSettingsFilePath({})), config + "Quillmar.ini");
    EXPECT_EQ(U(GetSettingsFilePath({false, u"other.ini"})), config + "other.ini");
    EXPECT_EQ(U(GetSettingsFilePath({false, u"/etc/q.ini"})), "/etc/q.ini");
    // A portable copy keeps its settings beside the program.
    PlaceProgram(Make("usb") + "/", true);
    EXPECT_EQ(U(GetSettingsFilePath({})), root_ + "/usb/Quillmar.ini");
}

TEST_F(SettingsFileTest, OpeningTheProgramWideStore)
{
    std::string path = U(GetProgramFolder(kUserAppDataFolder)) + "Quillmar.ini";
    WriteFile(path, "[General]\r\nZoom=150\r\n");
    ASSERT_TRUE(OpenSettingsFile({}));
    GetSettingsStore().SelectSection("General");
    EXPECT_EQ(GetSettingsStore().ReadInt("Zoom"), 150);

    ASSERT_TRUE(OpenSettingsFile({true, std::nullopt})); // "dls": defaults
    GetSettingsStore().SelectSection("General");
    EXPECT_EQ(GetSettingsStore().ReadInt("Zoom"), 0);

    // The failure carries the full path tried as its argument, and the store stays usable: Zoom is
    // absent, so ReadIntDef gives its fallback.
    Status missing = OpenSettingsFile({false, u"none.ini"});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message().textId, 206);
    EXPECT_EQ(U(missing.message().args.at(0)),
              U(GetProgramFolder(kUserAppDataFolder)) + "none.ini");
    GetSettingsStore().SelectSection("General");
    EXPECT_EQ(GetSettingsStore().ReadIntDef("Zoom", 100), 100);
}

} // namespace
