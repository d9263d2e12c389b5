/*
 * Runs the save commands (save, save as, save a copy, safe copies) against real files in a test
 * folder and checks the files, the document's state and the questions asked. Writers are mostly
 * stubs that put out fixed bytes, so content shows what happened: "old" means untouched, "rtf" or
 * "text" means a writer ran. A test prepares a document on a file, queues dialog answers in the
 * scripted host and message box answers in the base fixture, then calls the command. Both queues
 * must be filled before the call, because the command consumes them while it runs.
 */
#include "SaveTestSupport.h"

#include "document/TInlineCode.h"
#include "files/CopyCommands.h"
#include "files/DocumentFileState.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/SafeCopy.h"
#include "files/SaveCommands.h"
#include "files/SaveFormatCheck.h"
#include "files/SavingDriver.h"
#include "files/WriterToolkit.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "tests/support/WriteProtection.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a stub writer that ignores the document and succeeds with fixed bytes. The optional
// counter is held by pointer, so it has to outlive the writer's registration.
SaveTest::Writer Writes(std::string bytes, int *calls = nullptr)
{
    // The bytes are captured by copy because the writer runs long after this function's parameter
    // is gone.
    return [bytes, calls](TSaveContext &context) -> uint8_t {
        if (calls)
            ++*calls;
        SaverWriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()), context);
        return 0;
    };
}

// Answers the dialogs from a script and records what they were offered.
class ScriptedFileCommandHost : public BoxFileCommandHost
{
public:
    const FileCommandSettings &Settings() const override { return settings; }
    bool ShowSaveDialog(TSaveDialogRequest &request) override
    {
        // Recorded before the answer edits the request, so the list holds what the command
        // proposed and not what the script chose. A cancelled dialog is recorded too.
        offered.push_back(request);
        // An exhausted script acts as Cancel. Tests rely on this to end a command that brings its
        // dialog back.
        if (dialogAnswers.empty())
            return false;
        // Copied out before the pop, since a reference to the front element would dangle once it
        // is removed.
        auto answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer(request);
    }
    bool ShowTextConversionDialog(TDoc &, TTextConversionRequest &request) override
    {
        samples.push_back(request.Sample);
        // Fixed values that the tests look for on the document afterwards: 5 must arrive as its
        // text encoding and 2 as its line ends.
        request.Encoding = 5;
        request.LineEnds = 2;
        return true;
    }
    bool AskPasswordForSaving(TDoc &doc) override
    {
        // Counted before the cancel check, so a cancelled question still counts as asked.
        ++passwordsAsked;
        if (password.empty())
            return false;
        SetDocumentPassword(doc, password);
        return true;
    }
    void FireEvent(int32_t id) override { events.push_back(id); }
    void RemoveRecentFile(const WideString &path) override { removedRecent.push_back(path); }

    // Settings() returns this very object, so a test can change an option between two commands and
    // the next one sees it.
    FileCommandSettings settings;
    std::deque<std::function<bool(TSaveDialogRequest &)>> dialogAnswers;
    std::vector<TSaveDialogRequest> offered;
    std::vector<WideString> samples;
    std::vector<int32_t> events;
    std::vector<WideString> removedRecent;
    std::string password; // none: the password question is cancelled
    int passwordsAsked = 0;
};

class SaveCommandsTest : public SaveTest
{
protected:
    // Installs the stub writers and points the backup and safe copy folders into the test's own
    // folder. Neither folder is created here, so a test can tell from its existence whether a
    // command made it.
    SaveCommandsTest()
    {
        UseWriter(weRtf, Writes("rtf", &rtfWrites));
        UseWriter(wePlainText, Writes("text"));
        commands.settings.Backup.Folder = W(PathOf("backup"));
        // Safe copies go to the state folder: the test's own, not the user's.
        const char *state = std::getenv("XDG_STATE_HOME");
        // The value is copied into a string because the pointer from getenv may become invalid
        // with the setenv call that follows.
        savedState_ = state ? std::optional<std::string>(state) : std::nullopt;
        setenv("XDG_STATE_HOME", PathOf("state").c_str(), 1);
    }
    ~SaveCommandsTest() override
    {
        // Remembered answers are reset through a global function and not through the document, so
        // one left behind here could silence a question in a later test.
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
        // Unset and empty are different states of an environment variable; the optional keeps them
        // apart so that each is restored as it was.
        if (savedState_)
            setenv("XDG_STATE_HOME", savedState_->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    std::optional<std::string> savedState_;

    static WideString W(const std::string &text) { return platform::Utf8ToWide(text); }

    // A saved document bound to a file that holds "old".
    TDoc &DocumentOnFile(const std::string &name, int32_t format = dfRtf)
    {
        // The flags are cleared so that a plain save can write to the path without the dialog. The
        // document ends up modified; tests that need an unmodified one must reset that themselves.
        TDoc &doc = NewDoc();
        WriteFile(PathOf(name), "old");
        doc.SetPath(W(PathOf(name)));
        doc.SetFormat(format);
        doc.SetStateFlags({sfNeverSaved, sfPropertiesNotOffered}, false);
        doc.SetModified(true);
        return doc;
    }

    // Makes a dialog answer that fills in the user's choice and confirms. Everything is captured
    // by value, so the answer can wait in the queue after the arguments are gone. Moving is off
    // unless asked for, which overrides the move flag the command proposes.
    static std::function<bool(TSaveDialogRequest &)> Choose(const std::string &path, int32_t format,
                                                            bool move = false)
    {
        return [=](TSaveDialogRequest &request) {
            request.FileName = platform::Utf8ToWide(path);
            request.Format = format;
            request.MoveFile = move;
            return true;
        };
    }

    // Inserts at index 0, so the paragraph added last comes first in the text. The alignment is
    // set before the insertion because the pointer is empty once moved from.
    static void AddParagraph(TDoc &doc, int8_t alignment)
    {
        std::unique_ptr<TPar> par = NewPar(doc);
        par->AppendText(u"text");
        par->AppendCode(icSpecialChar, scParMark);
        par->Attrs().Alignment = alignment;
        doc.InsertParagraph(0, spMain, std::move(par));
    }

    // Incremented through its address by the stub RTF writer from the constructor. A test that
    // installs its own RTF writer no longer moves this count.
    int rtfWrites = 0;
    ScriptedFileCommandHost commands;
};

// The first save runs with backups at their default and must not even create the backup folder.
// Revision counts successful saves, going from 0 to 1 and then 2.
TEST_F(SaveCommandsTest, SaveRewritesTheOwnFileAfterABackupWhenTheOptionsAskForOne)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    EXPECT_EQ(FileSave(doc), kFileSaved);
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "rtf");
    EXPECT_FALSE(fs::exists(folder / "backup"));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(FileStateOf(doc).Revision, 1);
    // The size follows the file just written: the stub's three bytes.
    EXPECT_EQ(FileStateOf(doc).SizeAtOpening, 3);

    commands.settings.Backup.Options = lsBackupsOn;
    doc.SetModified(true);
    EXPECT_EQ(FileSave(doc), kFileSaved);
    // Asserted, not just expected, because the next check dereferences the first directory entry.
    ASSERT_EQ(std::distance(fs::directory_iterator(folder / "backup"), fs::directory_iterator()),
              1);
    // The backup holds the content from before the second save, which is what the first save
    // wrote, not the initial "old".
    EXPECT_EQ(ReadFile(fs::directory_iterator(folder / "backup")->path().string()), "rtf");
    EXPECT_EQ(FileStateOf(doc).Revision, 2);
    EXPECT_TRUE(commands.offered.empty());
}

TEST_F(SaveCommandsTest, SaveAsInAnotherFormatWritesTheNewFileAndAdoptsIt)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    commands.dialogAnswers = {Choose(PathOf("b.txt"), dfText)};
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileSaved);
    ASSERT_EQ(commands.offered.size(), 1u);
    EXPECT_EQ(commands.offered[0].Title, u"Save Document As");
    EXPECT_EQ(commands.offered[0].FileName, W(PathOf("a.rtf")));
    EXPECT_EQ(commands.offered[0].Format, dfRtf);
    // The command proposes moving, but the scripted choice turns it off; that is why a.rtf still
    // exists with its old content below.
    EXPECT_TRUE(commands.offered[0].MoveFile);
    EXPECT_EQ(commands.samples.size(), 1u); // the encoding was chosen
    EXPECT_EQ(doc.TextEncoding(), 5);
    EXPECT_EQ(doc.LineEnds(), 2);
    EXPECT_EQ(ReadFile(PathOf("b.txt")), "text");
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
    EXPECT_EQ(doc.Path(), W(PathOf("b.txt")));
    EXPECT_EQ(doc.Format(), dfText);
    EXPECT_EQ(FileStateOf(doc).Revision, 1);
    EXPECT_FALSE(doc.Modified());
}

// Three documents cover the three outcomes: an unmodified one is moved without a writer, a
// modified one is written to the new place and its old file removed, and one keeping its name is
// simply written.
TEST_F(SaveCommandsTest, MoveFileMovesAnUnmodifiedDocumentAndRewritesAModifiedOne)
{
    fs::create_directories(folder / "moved");
    TDoc &doc = DocumentOnFile("a.rtf");
    doc.SetModified(false);
    commands.dialogAnswers = {Choose(PathOf("moved/a.rtf"), dfRtf, true)};
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileSaved);
    // No writer call together with the content "old" at the new path shows that the file itself
    // was moved.
    EXPECT_EQ(rtfWrites, 0);
    EXPECT_FALSE(fs::exists(PathOf("a.rtf")));
    EXPECT_EQ(ReadFile(PathOf("moved/a.rtf")), "old");
    EXPECT_EQ(doc.Path(), W(PathOf("moved/a.rtf")));
    EXPECT_EQ(commands.removedRecent, std::vector<WideString>{W(PathOf("a.rtf"))});
    EXPECT_EQ(services.recent.back(), W(PathOf("moved/a.rtf")));

    TDoc &edited = DocumentOnFile("b.rtf");
    commands.dialogAnswers = {Choose(PathOf("moved/b.rtf"), dfRtf, true)};
    EXPECT_EQ(FileSaveAs(edited, {}, true), kFileSaved);
    // The count was still 0 after the first move, so this single call belongs to the edited
    // document.
    EXPECT_EQ(rtfWrites, 1);
    EXPECT_FALSE(fs::exists(PathOf("b.rtf")));
    EXPECT_EQ(ReadFile(PathOf("moved/b.rtf")), "rtf");

    // Moving needs another name: the same name is written as usual.
    TDoc &same = DocumentOnFile("c.rtf");
    same.SetModified(false);
    commands.dialogAnswers = {Choose(PathOf("c.rtf"), dfRtf, true)};
    EXPECT_EQ(FileSaveAs(same, {}, true), kFileSaved);
    EXPECT_EQ(ReadFile(PathOf("c.rtf")), "rtf");
}

TEST_F(SaveCommandsTest, AFailedMoveNamesItsCauseAndKeepsTheFile)
{
    fs::create_directories(folder / "locked");
    TDoc &doc = DocumentOnFile("a.rtf");
    doc.SetModified(false);
    WriteProtection locked(PathOf("locked"));
    // Permission bits do not stop every account (root, for one) or apply on every file system, and
    // then the move would succeed and the test would prove nothing.
    if (!locked.Applied())
        GTEST_SKIP() << "the file system does not let the test protect a folder";
    commands.dialogAnswers = {Choose(PathOf("locked/a.rtf"), dfRtf, true)};
    answers = {[] { return mrOk; }};
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileNotSaved);
    ASSERT_EQ(texts.size(), 1u);
    // The message names the target path, not the source, and separates its paragraphs with
    // carriage returns.
    EXPECT_EQ(texts[0], "Error moving file \"" + PathOf("locked/a.rtf") +
                            "\".\r\rYou do not have permission to write to this file or to its "
                            "folder.");
    EXPECT_EQ(doc.Path(), W(PathOf("a.rtf")));
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");
}

// The first choice collides with an open document and costs one message box; the second is free
// and is saved.
TEST_F(SaveCommandsTest, TheNameOfAnotherOpenDocumentBringsTheDialogBack)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    host.openPaths.insert(W(PathOf("open.rtf")));
    commands.dialogAnswers = {Choose(PathOf("open.rtf"), dfRtf), Choose(PathOf("free.rtf"), dfRtf)};
    answers = {[] { return mrOk; }};
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileSaved);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(commands.offered.size(), 2u);
    // The second dialog starts from the document's own name again, not from the refused one.
    EXPECT_EQ(commands.offered[1].FileName, commands.offered[0].FileName);
    EXPECT_EQ(ReadFile(PathOf("open.rtf")), "");
    EXPECT_EQ(ReadFile(PathOf("free.rtf")), "rtf");

    commands.dialogAnswers = {}; // cancelled
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileNotSaved);
}

// Paragraphs with differing alignments give the document something plain text cannot hold, which
// triggers the question. After Yes, the second save writes without asking, so the box count stays
// at 1.
TEST_F(SaveCommandsTest, TheFormatLossQuestionIsAskedOnce)
{
    TDoc &doc = DocumentOnFile("a.txt", dfText);
    AddParagraph(doc, 0);
    AddParagraph(doc, 2);
    answers = {[] { return mrYes; }};
    EXPECT_EQ(FileSave(doc), kFileSaved);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ReadFile(PathOf("a.txt")), "text");
    doc.SetModified(true);
    EXPECT_EQ(FileSave(doc), kFileSaved);
    EXPECT_EQ(boxes, 1);

    // No: the dialog offers the default format; its cancel lets the question come again.
    TDoc &other = DocumentOnFile("b.txt", dfText);
    AddParagraph(other, 0);
    AddParagraph(other, 1);
    // Two answers for two saves: each No leads to a dialog that the empty script cancels. With the
    // one box from the first document, the total becomes 3.
    answers = {[] { return mrNo; }, [] { return mrNo; }};
    EXPECT_EQ(FileSave(other), kFileNotSaved);
    ASSERT_EQ(commands.offered.size(), 1u);
    // The proposal keeps the base name and swaps the extension for that of the default format:
    // b.txt becomes b.rtf.
    EXPECT_EQ(commands.offered[0].FileName, W(PathOf("b.rtf")));
    EXPECT_EQ(commands.offered[0].Format, dfRtf);
    EXPECT_FALSE(other.StateFlag(sfFormatReplaced));
    EXPECT_EQ(FileSave(other), kFileNotSaved);
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(ReadFile(PathOf("b.txt")), "old");
}

// Queries the format check directly, without saving. Differing alignments, which raise the
// question for plain text, do not count as a loss for DOC, and neither does a header paragraph for
// DOC or DOCX.
TEST_F(SaveCommandsTest, SavingAsDocAsksOnlyWhenTheDocumentHoldsWhatDocDoesNotKeepYet)
{
    TDoc &plain = DocumentOnFile("plain.rtf", dfRtf);
    AddParagraph(plain, 0);
    AddParagraph(plain, 2);
    EXPECT_FALSE(WouldLoseFormatting(plain, nullptr, dfDoc));

    TDoc &withHeader = DocumentOnFile("header.rtf", dfRtf);
    AddParagraph(withHeader, 0);
    withHeader.AppendParagraph(spHeadersFooters, NewPar(withHeader));
    EXPECT_FALSE(WouldLoseFormatting(withHeader, nullptr, dfDoc)) << "headers are written";
    EXPECT_FALSE(WouldLoseFormatting(withHeader, nullptr, dfDocx));
}

TEST_F(SaveCommandsTest, ASafeCopyIsWrittenWhileModifiedAndRemovedBySave)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    // The document is already modified here, yet no copy is made: automatic saving goes by
    // sfChangedSinceSafeCopy, not by the modified state.
    AutoSave(doc); // nothing changed since the last safe copy
    EXPECT_FALSE(doc.StateFlag(sfHasSafeCopy));

    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc);
    ASSERT_TRUE(doc.StateFlag(sfHasSafeCopy));
    // Taken by value because the later save clears the stored name, while the test still has to
    // look for the file.
    const WideString copy = FileStateOf(doc).SafeCopyName;
    EXPECT_EQ(copy.substr(copy.size() - 4), u".qad");
    EXPECT_EQ(ReadFile(platform::WideToUtf8(copy)), "rtf");
    EXPECT_FALSE(doc.StateFlag(sfChangedSinceSafeCopy));
    EXPECT_EQ(doc.History().AutoSaveMarker, doc.History().Index());
    EXPECT_EQ(commands.events, std::vector<int32_t>{evSafeguardDocument});
    EXPECT_TRUE(doc.Modified()); // a copy leaves the document as it was
    EXPECT_EQ(ReadFile(PathOf("a.rtf")), "old");

    EXPECT_EQ(FileSave(doc), kFileSaved);
    EXPECT_FALSE(fs::exists(platform::WideToUtf8(copy)));
    EXPECT_FALSE(doc.StateFlag(sfHasSafeCopy));
    EXPECT_TRUE(FileStateOf(doc).SafeCopyName.empty());
}

// A safe copy whose file cannot be made asks to retry: Cancel writes no copy, Retry after
// the cause is gone writes it.
TEST_F(SaveCommandsTest, ASafeCopyThatCannotBeMadeAsksToRetry)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    fs::create_directories(PathOf("state/Quillmar"));
    // An ordinary file occupies the name the folder needs, so neither the folder nor a copy inside
    // it can be made.
    WriteFile(PathOf("state/Quillmar/SafeCopies"), "a file where the folder belongs");
    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc); // the question is cancelled
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(texts[0].find("Cannot create file"), std::string::npos) << texts[0];
    EXPECT_FALSE(doc.StateFlag(sfHasSafeCopy));

    // The obstacle is removed while the question is open, so the retry within the same AutoSave
    // call succeeds. The changed flag was not set again, which shows that the failed attempt left
    // it on.
    answers.push_back([this] {
        fs::remove(PathOf("state/Quillmar/SafeCopies"));
        return mrRetry;
    });
    AutoSave(doc);
    EXPECT_EQ(boxes, 2);
    ASSERT_TRUE(doc.StateFlag(sfHasSafeCopy));
    EXPECT_EQ(ReadFile(platform::WideToUtf8(FileStateOf(doc).SafeCopyName)), "rtf");
    DropSafeCopy(doc);
}

// Both copies pass through the RTF writer, and the format in the options tells them apart: without
// a password the encrypted document falls back to RTF, with one it stays encrypted.
TEST_F(SaveCommandsTest, TheSafeCopyOfAProtectedDocumentKeepsItsFormat)
{
    std::vector<int32_t> formats;
    UseWriter(weRtf, [&](TSaveContext &context) -> uint8_t {
        formats.push_back(context.Options.Format);
        return Writes("rtf")(context);
    });
    TDoc &doc = DocumentOnFile("a.cod", dfEncrypted);
    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc); // no password: written as RTF
    FileStateOf(doc).HasPassword = true;
    // Must be set again, because the successful copy above cleared it and AutoSave would otherwise
    // do nothing.
    doc.SetStateFlag(sfChangedSinceSafeCopy, true);
    AutoSave(doc);
    EXPECT_EQ(formats, (std::vector<int32_t>{dfRtf, dfEncrypted}));
    DropSafeCopy(doc);
}

TEST_F(SaveCommandsTest, ReadOnlyAndTemporaryDocumentsGoThroughTheDialog)
{
    // The test folder plays the temporary folder, so a document in it counts as temporary. Its
    // save is diverted to a dialog that proposes the same file name in the documents folder.
    commands.settings.TemporaryFolder = W(folder.string());
    commands.settings.DocumentsFolder = u"/home/ann/Documents";
    TDoc &attachment = DocumentOnFile("mail.rtf");
    EXPECT_EQ(FileSave(attachment), kFileNotSaved);
    ASSERT_EQ(commands.offered.size(), 1u);
    EXPECT_EQ(commands.offered[0].FileName, u"/home/ann/Documents/mail.rtf");
    // Without this the next document, in the same folder, would also be taken for a temporary one
    // and the read-only case would not be tested by itself.
    commands.settings.TemporaryFolder.clear();

    TDoc &readOnly = DocumentOnFile("r.rtf");
    readOnly.SetStateFlag(sfReadOnly, true);
    answers = {[] { return mrOk; }};
    commands.dialogAnswers = {Choose(PathOf("r2.rtf"), dfRtf)};
    EXPECT_EQ(FileSave(readOnly), kFileSaved);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(readOnly.StateFlag(sfReadOnly));
    EXPECT_EQ(ReadFile(PathOf("r2.rtf")), "rtf");
    readOnly.SetModified(true);
    EXPECT_EQ(FileSave(readOnly), kFileSaved); // no longer reported as read-only
    EXPECT_EQ(boxes, 1);
}

TEST_F(SaveCommandsTest, LeavingReadOnlyMakesTheFileWritable)
{
    TDoc &doc = DocumentOnFile("r.rtf");
    // The file is made read-only on disk first, so the later check proves that clearing the flag
    // gives the permission back.
    fs::permissions(PathOf("r.rtf"), fs::perms::owner_write, fs::perm_options::remove);
    doc.SetStateFlag(sfReadOnly, true);
    ApplyReadOnlyState(doc);
    EXPECT_TRUE(doc.StateFlag(sfReadOnlyByRequest));
    EXPECT_EQ(fs::status(PathOf("r.rtf")).permissions() & fs::perms::owner_write, fs::perms::none);
    doc.SetStateFlag(sfReadOnly, false);
    ApplyReadOnlyState(doc);
    EXPECT_NE(fs::status(PathOf("r.rtf")).permissions() & fs::perms::owner_write, fs::perms::none);
}

// A format the program cannot write yet is refused with a plain message before anything
// is written, and the dialog comes back with a format that can be written.
TEST_F(SaveCommandsTest, SaveAsInAFormatWithoutAWriterSaysSoAndAsksAgain)
{
    const struct
    {
        const char *name;
        int32_t format;
        const char *formatName;
    } cases[] = {{"b.docx", dfDocx, "MS Word DOCX"},
                 {"b.doc", dfDoc, "MS Word DOC"},
                 {"b.odt", dfOdt, "OpenDocument ODF"}};
    for (const auto &c : cases) {
        TDoc &doc = DocumentOnFile("a.rtf");
        // The recorded dialogs and message texts pile up across passes, so both are emptied to let
        // the counts below apply to one format.
        commands.offered.clear();
        commands.dialogAnswers = {Choose(PathOf(c.name), c.format)}; // then cancelled
        texts.clear();
        answers = {[] { return mrOk; }};
        EXPECT_EQ(FileSaveAs(doc, {}, true), kFileNotSaved) << c.name;
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0], std::string("This version of Quillmar doesn't support saving documents "
                                        "in the \"") +
                                c.formatName + "\" format. Please choose another format.");
        ASSERT_EQ(commands.offered.size(), 2u) << c.name;
        EXPECT_EQ(commands.offered[1].Format, dfRtf) << c.name;
        // Built from the name just chosen, not from the document's own: b.docx returns as b.rtf.
        EXPECT_EQ(commands.offered[1].FileName, W(PathOf("b.rtf"))) << c.name;
        EXPECT_FALSE(fs::exists(PathOf(c.name))) << c.name;
        EXPECT_EQ(doc.Path(), W(PathOf("a.rtf"))) << c.name;
        EXPECT_TRUE(doc.Modified()) << c.name;
    }
}

// Save As in the encrypted format asks for a password; Cancel ends the command before
// anything is written. While the dialog is open, the document's own file opens with its
// password without asking (the dialog's preview).
TEST_F(SaveCommandsTest, SaveAsEncryptedAsksForThePasswordAndPublishesTheOldOne)
{
    RegisterRtfWriter(); // the container is written by the real writer; the fixture unregisters
    // The empty password makes the host cancel the question, so the first pass covers Cancel and
    // the second a completed save.
    for (const std::string password : {"", "new secret"}) {
        SCOPED_TRACE(password);
        TDoc &doc = DocumentOnFile("a.cod", dfEncrypted);
        SetDocumentPassword(doc, "old secret");
        AnsiString publishedInDialog;
        // Looks up the published password from inside the dialog call, the only time it should be
        // available, then hands over to an ordinary choice.
        commands.dialogAnswers = {[&](TSaveDialogRequest &request) {
            publishedInDialog = PublishedSaveAsPassword(doc.Path());
            return Choose(PathOf("b.cod"), dfEncrypted)(request);
        }};
        commands.password = password;
        commands.passwordsAsked = 0;
        const uint8_t result = FileSaveAs(doc, {}, true);
        // What is published is the encrypted form, so it has to be decrypted for the comparison.
        // The next check shows that it is withdrawn once the command has ended, whether saved or
        // cancelled.
        EXPECT_EQ(GetEncryptionManager().DecryptString(publishedInDialog), "old secret");
        EXPECT_TRUE(PublishedSaveAsPassword(doc.Path()).empty());
        EXPECT_EQ(commands.passwordsAsked, 1);
        const std::unique_ptr<RevealedPassword> kept = RevealDocumentPassword(doc);
        if (password.empty()) {
            EXPECT_EQ(result, kFileNotSaved);
            EXPECT_FALSE(fs::exists(PathOf("b.cod")));
            EXPECT_EQ(doc.Path(), W(PathOf("a.cod")));
            // A cancelled question must leave the earlier password in force, since the document
            // stays bound to its old file.
            EXPECT_EQ(kept->View(), "old secret");
        } else {
            EXPECT_EQ(result, kFileSaved);
            EXPECT_EQ(ReadFile(PathOf("b.cod")).substr(0, 10), "987D Ttcad");
            EXPECT_EQ(doc.Path(), W(PathOf("b.cod")));
            EXPECT_EQ(kept->View(), "new secret");
        }
    }
}

// The writer reports an error without writing. The command must then leave no file under the new
// name and keep path, modified state and revision as they were.
TEST_F(SaveCommandsTest, AFailedSaveAsKeepsTheDocumentsNameAndCreatesNoFile)
{
    UseWriter(weRtf, [](TSaveContext &) -> uint8_t { return 2; });
    TDoc &doc = DocumentOnFile("a.rtf");
    commands.dialogAnswers = {Choose(PathOf("new.rtf"), dfRtf)};
    EXPECT_EQ(FileSaveAs(doc, {}, true), kFileNotCreated);
    EXPECT_EQ(doc.Path(), W(PathOf("a.rtf")));
    EXPECT_FALSE(fs::exists(PathOf("new.rtf")));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(FileStateOf(doc).Revision, 0);
}

// Unlike Save As, the document does not adopt the new name and stays modified; the flag that marks
// the operation must be off again afterwards.
TEST_F(SaveCommandsTest, ACopyUnderAnotherNameLeavesTheDocumentAlone)
{
    TDoc &doc = DocumentOnFile("a.rtf");
    EXPECT_TRUE(SaveAsFile(doc, W(PathOf("copy.rtf")), false));
    EXPECT_EQ(ReadFile(PathOf("copy.rtf")), "rtf");
    EXPECT_EQ(doc.Path(), W(PathOf("a.rtf")));
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.StateFlag(sfSavingAsFile));
}

TEST_F(SaveCommandsTest, SaveCopyAsKeepsTheDocumentsOwnSettingsOnEveryPath)
{
    struct Row
    {
        const char *what;
        const char *target;
        int32_t format;
        bool otherOpen; // another open document has the target's name
        bool writeFails;
        uint8_t result;
        const char *content; // of the target afterwards; it held "old"
        // Two for the row with the other open document: the refused name brings the dialog back,
        // and the script, holding one answer, then cancels it.
        size_t dialogs;
    };
    const std::vector<Row> rows = {
        {"plain text copy of a DOCX document", "copy.txt", dfText, false, false, kFileSaved, "text",
         1},
        {"encrypted copy with the password cancelled", "copy.cod", dfEncrypted, false, false,
         kFileNotSaved, "old", 1},
        {"a failed write keeps the old file", "copy.txt", dfText, false, true, kFileNotSaved, "old",
         1},
        {"another open document's name brings the dialog back", "open.txt", dfText, true, false,
         kFileNotSaved, "old", 2},
    };
    commands.settings.DocumentsFolder = W(folder.string());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Installed anew in each pass because it refers to the current row, which lives in the
        // vector for as long as the loop runs.
        UseWriter(wePlainText, [&row](TSaveContext &context) -> uint8_t {
            if (row.writeFails)
                return 2;
            SaverWriteBytes("text", 4, context);
            return 0;
        });
        TDoc &doc = DocumentOnFile("a.docx", dfDocx);
        // Chosen to differ from the 5 and 2 that the conversion dialog returns, so settings of the
        // copy leaking into the document would show up below.
        doc.SetTextEncoding(3, 1);
        WriteFile(PathOf(row.target), "old");
        host.openPaths.clear();
        if (row.otherOpen)
            host.openPaths.insert(W(PathOf(row.target)));
        commands.offered.clear();
        services.recent.clear();
        commands.dialogAnswers = {Choose(PathOf(row.target), row.format)};
        EXPECT_EQ(FileSaveCopyAs(doc), row.result);
        EXPECT_EQ(ReadFile(PathOf(row.target)), row.content);
        EXPECT_EQ(doc.Path(), W(PathOf("a.docx")));
        EXPECT_EQ(doc.Format(), dfDocx);
        EXPECT_EQ(doc.TextEncoding(), 3);
        EXPECT_EQ(doc.LineEnds(), 1);
        // Holds for the encrypted row as well, where the password question is cancelled.
        EXPECT_FALSE(FileStateOf(doc).HasPassword);
        EXPECT_TRUE(doc.Modified());
        ASSERT_EQ(commands.offered.size(), row.dialogs);
        EXPECT_EQ(commands.offered[0].Title, u"Save Copy As");
        EXPECT_EQ(commands.offered[0].FileName, W(PathOf("a.docx")));
        EXPECT_EQ(commands.offered[0].Format, dfDocx);
        // The copy enters the recent files only when it was really written; in the other rows the
        // list stays empty.
        EXPECT_EQ(services.recent, row.result == kFileSaved
                                       ? std::vector<WideString>{W(PathOf(row.target))}
                                       : std::vector<WideString>{});
    }
}

} // namespace
