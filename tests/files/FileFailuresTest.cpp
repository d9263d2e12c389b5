/*
 * Checks how a failed file operation becomes words for the user. FileWriteFailure takes the text
 * id of the failed action, the path and an errno value, and gives a UserMessage, which is a text
 * id with its arguments. FailureText turns such a message into the final string. The first test
 * compares ids and arguments, and the later ones compare the finished English text, so a wrongly
 * chosen cause and a wrong wording show up in different tests.
 */
#include "files/FileFailures.h"
#include "embedded/UITextIds.h"

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Every system error finds a cause the user can act on, or the system's own words.
TEST(FileFailures, TheSystemErrorPicksTheCause)
{
    const WideString file = u"/home/ann/Letters/a.rtf";
    // The finished sentence about the failed action is itself the first argument of the cause's
    // text, so these cases fail if either the action's wording or the quoting of the path changes.
    const WideString created = u"Cannot create file \"/home/ann/Letters/a.rtf\".";
    const struct
    {
        int error;
        // ENOENT and ENOTDIR carry a second argument, the path cut before its last slash:
        // /home/ann/Letters/a.rtf gives /home/ann/Letters. EIO has no text of its own here, so the
        // system's description of the error becomes the second argument.
        UserMessage expected;
    } cases[] = {
        {EACCES, {kTextYouDoNotHavePermissionTo, {created}}},
        {EPERM, {kTextYouDoNotHavePermissionTo, {created}}},
        {ENOENT, {kTextTheFolderDoesNotExist, {created, u"/home/ann/Letters"}}},
        {ENOTDIR, {kTextTheFolderDoesNotExist, {created, u"/home/ann/Letters"}}},
        {ENOSPC, {kTextThereIsNotEnoughFreeSpace, {created}}},
        {EDQUOT, {kTextThereIsNotEnoughFreeSpace, {created}}},
        {EROFS, {kTextTheDiskIsReadOnly, {created}}},
        {EIO, {kTextTheSystemReported, {created, WideString(u"Input/output error")}}},
    };
    for (const auto &c : cases) {
        // The error is handed in as a number, so no disk has to be full or read-only for the test.
        const UserMessage failure = FileWriteFailure(kTextCannotCreateFile, file, c.error);
        EXPECT_EQ(failure.textId, c.expected.textId) << std::strerror(c.error);
        EXPECT_EQ(failure.args, c.expected.args) << std::strerror(c.error);
    }
}

TEST(FileFailures, TheTextPutsTheCauseUnderTheMessage)
{
    const UserMessage failure =
        FileWriteFailure(kTextErrorWritingFile, u"/media/usb/a.rtf", ENOSPC);
    // Two carriage returns separate the message from its cause.
    EXPECT_EQ(FailureText(failure),
              "Error writing file \"/media/usb/a.rtf\".\r\rThere is not enough free space on the "
              "disk.");
}

// Each reason a load or save hands up reads as the user has always been told it.
TEST(FileFailures, EachReasonReadsAsTheUserKnowsIt)
{
    const WideString file = u"/home/ann/a.rtf";
    const struct
    {
        // Failures without a system cause are written out as id and arguments, while those with
        // one are made by FileWriteFailure.
        UserMessage failure;
        AnsiString text;
    } cases[] = {
        {{kTextCannotOpenFile, {file}}, "Cannot open file \"/home/ann/a.rtf\"."},
        {{kTextDocumentCannotBeOpenedBecauseThis, {file, u"MS Word DOCX"}},
         "Document \"/home/ann/a.rtf\" cannot be opened because this version of Quillmar cannot "
         "read documents in the \"MS Word DOCX\" format."},
        {{kTextDocumentCannotBeOpenedBecauseTheFileIsEmpty, {file}},
         "Document \"/home/ann/a.rtf\" cannot be opened because the file is empty."},
        {{kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged, {file}},
         "Document \"/home/ann/a.rtf\" cannot be opened because the file is damaged."},
        {{kTextErrorReadingFile, {file}}, "Error reading file \"/home/ann/a.rtf\"."},
        {{kTextThisVersionOfQuillmarDoesntSupport, {u"MS Word DOC"}},
         "This version of Quillmar doesn't support saving documents in the \"MS Word DOC\" "
         "format. Please choose another format."},
        {FileWriteFailure(kTextCannotCreateFile, file, EROFS),
         "Cannot create file \"/home/ann/a.rtf\".\r\rThe disk is read-only."},
        {FileWriteFailure(kTextErrorWritingFile, file, EACCES),
         "Error writing file \"/home/ann/a.rtf\".\r\rYou do not have permission to write to "
         "this file or to its folder."},
        {FileWriteFailure(kTextErrorMovingFile, file, ENOENT),
         "Error moving file \"/home/ann/a.rtf\".\r\rThe folder \"/home/ann\" does not exist."},
    };
    // The rows have no names, so the text id is printed to tell which one failed.
    for (const auto &c : cases)
        EXPECT_EQ(FailureText(c.failure), c.text) << c.failure.textId;
}

} // namespace
