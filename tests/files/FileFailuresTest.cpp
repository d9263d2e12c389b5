#include "files/FileFailures.h"

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Every system error finds a cause the user can act on, or the system's own words.
TEST(FileFailures, TheSystemErrorPicksTheCause)
{
    const WideString file = u"/home/ann/Letters/a.rtf";
    const WideString created = u"Cannot create file \"/home/ann/Letters/a.rtf\".";
    const struct
    {
        int error;
        UserMessage expected;
    } cases[] = {
        {EACCES, {kTextNoWritePermission, {created}}},
        {EPERM, {kTextNoWritePermission, {created}}},
        {ENOENT, {kTextNoSuchFolder, {created, u"/home/ann/Letters"}}},
        {ENOTDIR, {kTextNoSuchFolder, {created, u"/home/ann/Letters"}}},
        {ENOSPC, {kTextDiskFull, {created}}},
        {EDQUOT, {kTextDiskFull, {created}}},
        {EROFS, {kTextReadOnlyDisk, {created}}},
        {EIO, {kTextSystemReported, {created, WideString(u"Input/output error")}}},
    };
    for (const auto &c : cases) {
        const UserMessage failure =
            FileWriteFailure(platform::kTextCannotCreateFile, file, c.error);
        EXPECT_EQ(failure.textId, c.expected.textId) << std::strerror(c.error);
        EXPECT_EQ(failure.args, c.expected.args) << std::strerror(c.error);
    }
}

TEST(FileFailures, TheTextPutsTheCauseUnderTheMessage)
{
    const UserMessage failure =
        FileWriteFailure(platform::kTextErrorWritingFile, u"/media/usb/a.rtf", ENOSPC);
    EXPECT_EQ(FailureText(failure),
              "Error writing file \"/media/usb/a.rtf\".\r\rThere is not enough free space on the "
              "disk.");
}

} // namespace
