/*
 * Checks how the program's place decides which folders it uses, and how file paths are stored and
 * found again. DecideProgramLocation derives a location from the executable, its drive and the
 * installation prefix; the other tests set one directly through PlaceProgram. The location and the
 * chosen user data folder are global state, so a test places the program before it asks for
 * folders. The fixture starts each test as an installed program with no chosen folder.
 */
#include "foundation/ProgramFolders.h"

#include "ScratchFolders.h"
#include "foundation/RemovableDrive.h"
#include "foundation/settings/DataPathCoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::DriveBus;
using platform::DriveDescription;
using platform::DriveType;

class ProgramFoldersTest : public ScratchFolders
{
};

// A removable drive makes the program portable wherever it lies. On other drives it is portable
// only with Quillmar.ini beside it and its folder outside the installation prefix.
TEST_F(ProgramFoldersTest, PortableDecision)
{
    std::string installed = Make("prefix/bin") + "/";
    std::string elsewhere = Make("apps/quillmar") + "/";
    // The file lies inside the prefix, so the first case proves that it does not make an installed
    // program portable.
    WriteFile(installed + "Quillmar.ini", "");
    std::string bare = Make("bare") + "/";
    struct Case
    {
        std::string folder;
        DriveDescription drive;
        bool removable;
        bool portable;
    };
    // A fixed disk counts as removable when it hangs on USB or IEEE 1394, whereas remote and
    // optical drives do not count even on USB. The last case is inside the prefix and still
    // portable, because the drive decides first.
    const Case cases[] = {
        {installed, {"", DriveType::Fixed, DriveBus::Other}, false, false},
        {elsewhere, {"", DriveType::Fixed, DriveBus::Other}, false, false}, // no ini yet
        {bare, {"/media/stick", DriveType::Removable, DriveBus::Usb}, true, true},
        {bare, {"/media/disk", DriveType::Fixed, DriveBus::Usb}, true, true},
        {bare, {"/media/disk", DriveType::Fixed, DriveBus::Ieee1394}, true, true},
        {bare, {"/mnt/net", DriveType::Remote, DriveBus::Usb}, false, false},
        {bare, {"/media/cd", DriveType::Optical, DriveBus::Usb}, false, false},
        {installed, {"/media/stick", DriveType::Removable, DriveBus::Other}, true, true},
    };
    WideString prefix = W(root_ + "/prefix");
    for (const Case &c : cases) {
        ProgramLocation location = DecideProgramLocation(W(c.folder + "quillmar"), c.drive, prefix);
        EXPECT_EQ(location.onRemovableDrive, c.removable) << c.folder;
        EXPECT_EQ(location.portableMode, c.portable) << c.folder;
        EXPECT_EQ(location.programFolder, W(c.folder));
        EXPECT_EQ(location.programDrive, W(c.drive.mountPoint));
    }
    // This folder was not portable in the loop above; the new file is the only thing that has
    // changed. It must therefore be written after the loop.
    WriteFile(elsewhere + "Quillmar.ini", "");
    EXPECT_TRUE(DecideProgramLocation(W(elsewhere + "quillmar"), {}, prefix).portableMode);
    // A folder that merely begins with the prefix's name is not inside it.
    std::string sibling = Make("prefix2") + "/";
    WriteFile(sibling + "Quillmar.ini", "");
    EXPECT_TRUE(DecideProgramLocation(W(sibling + "quillmar"), {}, prefix).portableMode);
}

TEST_F(ProgramFoldersTest, InstalledFoldersFollowXdg)
{
    std::string home = root_ + "/home";
    EXPECT_EQ(U(GetProgramFolder(kCommonDataFolder)), home + "/.local/share/Quillmar/");
    EXPECT_EQ(U(GetProgramFolder(kHiddenDataFolder)), home + "/.local/share/Quillmar/Hidden/");
    EXPECT_EQ(U(GetProgramFolder(kPublicDataFolder)), home + "/.local/share/Quillmar/Public/");
    EXPECT_EQ(U(GetProgramFolder(kUserAppDataFolder)), home + "/.config/Quillmar/");
    EXPECT_EQ(U(GetProgramFolder(kUserDataFolder)), home + "/Documents/Quillmar/");
    EXPECT_EQ(U(GetProgramFolder(kSpellcheckFolder)), home + "/Documents/Quillmar/Spellcheck/");
    // Kind 6 has no folder, and the answer is an empty path.
    EXPECT_TRUE(GetProgramFolder(6).empty());
    // Asking for a folder also creates it: the fixture itself made only home, tmp and prefix/bin.
    EXPECT_TRUE(FolderExists(GetProgramFolder(kSpellcheckFolder)));

    std::string chosen = Make("chosen");
    // A chosen folder is used as it is, without the Quillmar part that the default below Documents
    // has, and language packs and default folders move with it.
    SetUserDataFolderSetting(W(chosen));
    EXPECT_EQ(U(GetProgramFolder(kUserDataFolder)), chosen + "/");
    EXPECT_EQ(U(GetLanguagePackPath(u"de")), chosen + "/Lang/de.zip");
    EXPECT_EQ(U(GetDefaultFolder(3)), chosen + "/Documents/");
    SetUserDataFolderSetting(W(root_ + "/gone")); // a folder that does not exist: the default
    EXPECT_EQ(U(GetProgramFolder(kUserDataFolder)), home + "/Documents/Quillmar/");
}

TEST_F(ProgramFoldersTest, PortableFoldersAreTheProgramFolder)
{
    std::string program = Make("stick/Quillmar") + "/";
    PlaceProgram(program, true, root_ + "/stick");
    // Three kinds that are separate when installed fall together here; the hidden and spellcheck
    // folders become subfolders of the same place.
    for (int32_t kind : {kCommonDataFolder, kUserAppDataFolder, kUserDataFolder})
        EXPECT_EQ(U(GetProgramFolder(kind)), program);
    EXPECT_EQ(U(GetProgramFolder(kHiddenDataFolder)), program + "Hidden/");
    EXPECT_EQ(U(GetProgramFolder(kSpellcheckFolder)), program + "Spellcheck/");
    SetUserDataFolderSetting(W(Make("chosen"))); // ignored in portable mode
    EXPECT_EQ(U(GetProgramFolder(kUserDataFolder)), program);
}

TEST_F(ProgramFoldersTest, ResolvingNamesAgainstTheUserDataFolder)
{
    // Folder answers end in a slash, so a file name can be appended directly.
    std::string userData = U(GetProgramFolder(kUserDataFolder));
    std::string existing = Make("elsewhere") + "/scheme.qsd";
    WriteFile(existing, "x");
    EXPECT_EQ(U(ResolveUserDataPath(u"my.ini")), userData + "my.ini");
    EXPECT_EQ(U(ResolveUserDataPath(u"/etc/my.ini")), "/etc/my.ini");
    // A full path is kept while the file exists. Otherwise only its last part is used, looked up
    // in the user data folder, so /no/such/scheme.qsd gives the same result as the bare name.
    EXPECT_EQ(U(ResolveDataFilePath(W(existing))), existing);
    EXPECT_EQ(U(ResolveDataFilePath(u"/no/such/scheme.qsd")), userData + "scheme.qsd");
    EXPECT_EQ(U(ResolveDataFilePath(u"scheme.qsd")), userData + "scheme.qsd");
    // A path ending in a slash names no file and is refused with a message; without the slash the
    // result converts to true.
    EXPECT_EQ(RejectTrailingSlash(u"/tmp/a/").message().textId, 2470);
    EXPECT_TRUE(RejectTrailingSlash(u"/tmp/a"));
}

TEST_F(ProgramFoldersTest, DataPathsOnTheProgramsRemovableDrive)
{
    std::string stick = Make("media/STICK");
    std::string program = Make("media/STICK/Quillmar") + "/";
    PlaceProgram(program, true, stick);
    struct Case
    {
        std::string path;
        std::string stored;
    };
    // "%" stands for the user data folder, which ends in a slash, so none follows it. "%%" stands
    // for the drive's mount point, which has none, so the slash stays in the stored text. Paths
    // elsewhere are stored unchanged.
    const Case cases[] = {
        {program + "Templates/a.rtf", "%Templates/a.rtf"}, // the user data folder first
        {stick + "/Docs/b.rtf", "%%/Docs/b.rtf"},
        {stick + "2/Docs/c.rtf", stick + "2/Docs/c.rtf"}, // another drive with a longer name
        {"/home/ann/d.rtf", "/home/ann/d.rtf"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(U(EncodeDataPath(W(c.path))), c.stored);
        // Decoding must undo the encoding exactly, for unchanged paths too.
        EXPECT_EQ(U(DecodeDataPath(W(c.stored))), c.path);
    }
    // While settings for a new installation are being written, paths stay literal even on the
    // program's own drive. The flag is global, so it is switched off again before the next check.
    SetWritingSettingsForNewInstallation(true);
    EXPECT_EQ(U(EncodeDataPath(W(stick + "/Docs/b.rtf"))), stick + "/Docs/b.rtf");
    SetWritingSettingsForNewInstallation(false);

    // Mounted elsewhere next time: "%%" paths follow the drive.
    std::string moved = Make("run/media/STICK");
    PlaceProgram(moved + "/Quillmar/", true, moved);
    EXPECT_EQ(U(DecodeDataPath(u"%%/Docs/b.rtf")), moved + "/Docs/b.rtf");
}

TEST_F(ProgramFoldersTest, FixPortableDriveTriesTheProgramsDrive)
{
    std::string drive = Make("run/media/STICK");
    Make("run/media/STICK/Docs");
    WriteFile(drive + "/Docs/a.rtf", "x");
    PlaceProgram(drive + "/Quillmar/", true, drive);
    // Nothing exists below /media/OLD, but the rest of the path, Docs/a.rtf, is found on the
    // program's drive, so the argument is rewritten in place.
    WideString moved = W("/media/OLD/Docs/a.rtf");
    FixPortableDrive(moved);
    EXPECT_EQ(U(moved), drive + "/Docs/a.rtf");
    // Without such a file on the drive, the path keeps its old text.
    WideString missing = W("/media/OLD/Docs/none.rtf");
    FixPortableDrive(missing);
    EXPECT_EQ(U(missing), "/media/OLD/Docs/none.rtf");

    PlaceProgram(drive + "/Quillmar/", false, drive); // installed: paths stay as they are
    WideString kept = W("/media/OLD/Docs/a.rtf");
    FixPortableDrive(kept);
    EXPECT_EQ(U(kept), "/media/OLD/Docs/a.rtf");
}

} // namespace
