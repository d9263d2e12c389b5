/*
 * Gives each test a private environment and puts the process's variables back afterwards. SetUp
 * saves them, redirects them, places the program and clears the chosen user data folder; TearDown
 * cleans up in the reverse direction. Variables, program location and folder setting belong to the
 * whole process, so tests that use this fixture cannot run at the same time in one process. A
 * derived fixture with its own SetUp must call this one first.
 */
#pragma once
// A fresh folder per test, made the user's home, XDG folders and temporary folder, with
// the program placed as an installed program inside it, so that the folder and temporary
// file routines touch nothing outside.
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

class ScratchFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters, so the pattern has to be a
        // writable array and not a literal.
        char pattern[] = "/tmp/qm-test-XXXXXX";
        root_ = mkdtemp(pattern);
        // An unset variable is saved as nullopt, distinct from one set to an empty string, so that
        // TearDown can unset it again.
        for (const char *name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TMPDIR"})
            saved_[name] =
                std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
        Make("home");
        Make("tmp");
        Make("prefix/bin");
        setenv("HOME", (root_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "/home/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/home/.local/share").c_str(), 1);
        setenv("XDG_STATE_HOME", (root_ + "/home/.local/state").c_str(), 1);
        setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
        PlaceProgram(root_ + "/prefix/bin/", false);
        // Drops a folder chosen by an earlier test in the same process.
        SetUserDataFolderSetting({});
    }

    void TearDown() override
    {
        // This has to come before the variables are restored, while TMPDIR still points into the
        // scratch folder and not to the user's temporary files.
        CleanTempFolder();
        for (const auto &[name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    // The program in the folder (UTF-8, trailing slash), portable or installed.
    void PlaceProgram(const std::string &folder, bool portable, const std::string &drive = "")
    {
        ProgramLocation location;
        location.programPath = W(folder + "quillmar");
        location.programFolder = W(folder);
        location.programDrive = W(drive);
        // One argument sets both flags, so a program placed here is portable exactly when its
        // drive counts as removable.
        location.onRemovableDrive = portable;
        location.portableMode = portable;
        SetProgramLocation(location);
    }

    std::string Make(const std::string &relative)
    {
        // Missing parents are created too, and a folder that already exists is no error. The
        // returned path has no trailing slash, so callers add one where a program folder is
        // wanted.
        std::filesystem::create_directories(root_ + "/" + relative);
        return root_ + "/" + relative;
    }
    void WriteFile(const std::string &path, const std::string &bytes)
    {
        // The parent folder must exist, since the stream creates none and a failed open goes
        // unreported. The file is closed when the statement ends, so it can be read at once.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static WideString W(const std::string &utf8) { return platform::Utf8ToWide(utf8); }
    static std::string U(const WideString &wide) { return platform::WideToUtf8(wide); }

    std::string root_;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};
