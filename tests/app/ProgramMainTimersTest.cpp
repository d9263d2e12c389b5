/*
 * Checks the saving of pending settings against a real folder and a folder that cannot exist. The
 * fixture changes two process-wide states, the program location and the load/save options, and
 * puts both back when it is destroyed. Each case points the settings folder somewhere, sets the
 * auto-save minutes and saves twice through one timers object. The outcome is read from the disk
 * and from the message boxes, which are answered and recorded instead of shown.
 */
#include "app/wiring/ProgramMainTimers.h"

#include "foundation/FolderPaths.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "tests/support/AnsweringMessageBox.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The settings folder is the program's own folder in portable mode; a folder under a
// plain file cannot be made, so nothing can be written there.
class ProgramMainTimersTest : public ::testing::Test
{
protected:
    ProgramMainTimersTest() : savedLocation_(GetProgramLocation()), savedOptions_(Options()) {}
    ~ProgramMainTimersTest() override
    {
        SetProgramLocation(savedLocation_);
        Options() = savedOptions_;
    }

    static TLoadSaveOptions &Options() { return GetOptionsHolder().LoadSave; }

    void SettingsIn(const std::string &folder)
    {
        ProgramLocation location = savedLocation_;
        location.portableMode = true;
        location.programFolder = platform::Utf8ToWide(folder + "/");
        SetProgramLocation(location);
    }

    QTemporaryDir root;
    std::vector<AnsiString> boxes;
    // The answerer writes into boxes, so boxes is declared before it and destroyed after it.
    AnsweringMessageBox messageBox{[this](TMessageBoxModel &box) -> std::optional<int32_t> {
        boxes.push_back(box.Text());
        return mrOk;
    }};

private:
    ProgramLocation savedLocation_;
    TLoadSaveOptions savedOptions_;
};

TEST_F(ProgramMainTimersTest, PendingSettingsAreWrittenWhileAutoSaveIsOnAndAFailureIsToldOnce)
{
    struct Case
    {
        const char *name;
        bool writable;
        int32_t autoSaveMinutes;
        bool written;
        size_t boxes; // after two pending saves
    };
    const Case cases[] = {
        {"auto-save on", true, 3, true, 0},
        {"auto-save off: nothing pending is written", true, 0, false, 0},
        {"the folder cannot be made", false, 3, false, 1},
    };
    // A plain file stands where a parent folder would be needed, so making file/settings under it
    // fails.
    const std::string blocker = root.path().toStdString() + "/file";
    std::ofstream(blocker) << "not a folder";
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::string folder = c.writable
                                       ? root.path().toStdString() + "/ok" + std::to_string(index++)
                                       : blocker + "/settings";
        SettingsIn(folder);
        Options().AutoSave = c.autoSaveMinutes;
        // Both saves go through the same object: in the last case the second one fails too but
        // adds no second box.
        ProgramMainTimers timers;
        timers.SavePendingSettings();
        timers.SavePendingSettings();
        EXPECT_EQ(FileExists(platform::Utf8ToWide(folder + "/Quillmar.ini")), c.written);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0], "Cannot create file \"" + folder + "/Quillmar.ini\".");
        }
    }
}

} // namespace
