// File commands run through the command manager on opened documents: saving all, the
// read-only switch, new documents from a chosen template, and the commands of the band
// whose subsystems the program does not carry.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "files/DocumentDump.h"
#include "files/LoadStateFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dialogs/TTextConvForm.h"
#include "tests/support/WhenModalShown.h"
#include "tests/support/WriteProtection.h"
#include "wordformats/WordFormatReaders.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The readers the program registers at start-up, for one test.
struct RegisteredWordFormatReaders
{
    // Constructor and destructor form a pair, so the readers are taken out again when the object
    // leaves scope, even if a fatal assertion returns from the test early.
    RegisteredWordFormatReaders() { RegisterWordFormatReaders(); }
    ~RegisteredWordFormatReaders() { UnregisterWordFormatReaders(); }
};

// Each test gets a session whose file dialogs answer from dialogs_. A test puts a path into the
// field for the dialog it expects, runs the command, and then looks at the documents, the files
// under root_ and the collected messages.
class FileCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
    }

    // Writes a small RTF file under root_, opens it through the command and returns the last
    // document in the dispatcher's list. This relies on the open succeeding and on new documents
    // going to the end of the list. The path stays in dialogs_.open until something replaces it.
    TDoc &Open(const std::string &name, const std::string &text)
    {
        // The space after \ansi ends that control word and is not part of the text, so "One" gives
        // a document that reads "One" with one closed paragraph.
        WriteFile(root_ + "/" + name, "{\\rtf1\\ansi " + text + "\\par}");
        dialogs_.open = W(root_ + "/" + name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(FileCommandsTest, SaveAllSavesEveryChangedDocumentInTurn)
{
    TDoc &first = Open("first.rtf", "One");
    TDoc &second = Open("second.rtf", "Two");
    // The third document is never typed into, which shows that saving all copes with a mix of
    // changed and unchanged documents.
    TDoc &unchanged = Open("third.rtf", "Three");
    EXPECT_FALSE(IsCommandEnabled(kCmdSaveAllDocuments)) << "nothing to save yet";
    TypeInto(first, u"Oh ");
    TypeInto(second, u"Ah ");
    ASSERT_TRUE(IsCommandEnabled(kCmdSaveAllDocuments));
    ExecuteCommand(kCmdSaveAllDocuments);
    EXPECT_FALSE(first.Modified());
    EXPECT_FALSE(second.Modified());
    // Only the typed word is looked for, because the saved file holds whatever RTF the writer
    // produces around the text. Finding it on disk proves that the flag was not merely cleared.
    EXPECT_NE(ReadFile(root_ + "/first.rtf").find("Oh "), std::string::npos);
    EXPECT_NE(ReadFile(root_ + "/second.rtf").find("Ah "), std::string::npos);
    EXPECT_FALSE(unchanged.Modified());
    EXPECT_FALSE(IsCommandEnabled(kCmdSaveAllDocuments));
}

TEST_F(FileCommandsTest, SaveAllStopsAtADocumentWhoseSaveIsCancelled)
{
    // The new document has to come first: it takes index 0, so saving all reaches it before
    // changed.rtf. In the other order changed.rtf would already be written when the cancel
    // happens.
    ExecuteCommand(
        kCmdCreateANewDocument); // never saved: its save asks for a name, and the dialog cancels
    TypeInto(*Dispatcher().Document(0), u"New"); // kept open beside the one opened next
    TDoc &changed = Open("changed.rtf", "One");
    TypeInto(changed, u"Oh ");
    ExecuteCommand(kCmdSaveAllDocuments);
    // Both sides are checked: the document still counts as changed, and its file still lacks the
    // typed word.
    EXPECT_TRUE(changed.Modified()) << "not saved after the cancelled one";
    EXPECT_EQ(ReadFile(root_ + "/changed.rtf").find("Oh "), std::string::npos);
}

TEST_F(FileCommandsTest, ReadOnlySwitchesTheDocumentsStateBackAndForth)
{
    TDoc &doc = Open("doc.rtf", "One");
    // The switch is tested from a known off state; the first command must turn the flag on and the
    // second must turn it off again.
    ASSERT_FALSE(doc.StateFlag(sfReadOnly));
    ExecuteCommand(kCmdReadOnlyDocument);
    EXPECT_TRUE(doc.StateFlag(sfReadOnly));
    ExecuteCommand(kCmdReadOnlyDocument);
    EXPECT_FALSE(doc.StateFlag(sfReadOnly));
}

TEST_F(FileCommandsTest, NewFromTemplateMakesADocumentOfTheChosenTemplate)
{
    const std::string folder = platform::WideToUtf8(GetTemplatesFolder());
    // The folder has to exist before the template is written into it. The file name is appended to
    // the folder without a slash, so the folder path must end with a separator.
    ASSERT_TRUE(CreateTemplatesFolder());
    WriteFile(folder + "Letter.rtf", "{\\rtf1\\ansi Dear reader\\par}");
    dialogs_.file = W(folder + "Letter.rtf");
    ExecuteCommand(kCmdCreateNewDocumentFromTemplate);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &doc = *Dispatcher().Document(0);
    // The dump ends each paragraph with a line feed, hence "Dear reader\n" for a template of one
    // paragraph.
    EXPECT_EQ(DumpDocumentText(doc), "Dear reader\n");
    EXPECT_TRUE(doc.IsModifiedOrUntitled()) << "a new document, not the template itself";

    // An empty path stands for a cancelled dialog. The count must then stay at the 1 left by the
    // first run.
    dialogs_.file.clear(); // cancelled
    ExecuteCommand(kCmdCreateNewDocumentFromTemplate);
    EXPECT_EQ(Dispatcher().DocumentCount(), 1);
}

// The user hears why a document cannot be opened, and no window opens for it.
TEST_F(FileCommandsTest, OpeningAFileThatCannotBeReadSaysWhy)
{
    // The readers must be registered before the open command runs, since the case below is a .docx
    // package.
    RegisteredWordFormatReaders readers;
    const std::string data = QM_TEST_DATA_DIR "/";
    const struct
    {
        std::string path;
        // The end of the expected message, from after "because " to the full stop.
        std::string why;
    } cases[] = {
        {data + "word-package-empty-main.docx", "the file is damaged."},
    };
    for (const auto &c : cases) {
        // The check below compares the whole list, so messages from an earlier case would make it
        // fail.
        messages.clear();
        dialogs_.open = W(c.path);
        ExecuteCommand(kCmdOpenDocument);
        EXPECT_EQ(Dispatcher().DocumentCount(), 0) << c.path;
        // Comparing against a list of one entry also proves that the user is told once and not
        // several times.
        EXPECT_EQ(messages, std::vector<AnsiString>{"Document \"" + c.path +
                                                    "\" cannot be opened because " + c.why});
    }
}

// Text files, whatever their name, open as text; Save writes them back in their encoding
// with their line ends, the typed word added.
TEST_F(FileCommandsTest, TextFilesOpenAndSaveKeepsTheirEncodingAndLineEnds)
{
    const struct
    {
        const char *name;
        // The UTF-8 mark is a literal of its own because a hex escape takes in every hex digit
        // that follows: "\xBF" directly before "caf" would swallow those letters too.
        std::string bytes;
        // The exact bytes expected after "Oh " is typed at the start. In notes.txt the mark stays
        // in front of the typed word, and the line feed that ended the input is not written back.
        // The UTF-16 strings need explicit lengths because they contain zero bytes: the mark and
        // "hi" make 2 + 2 * 2 = 6, the mark and "Oh hi" make 2 + 5 * 2 = 12.
        std::string saved;
        bool asked; // a guessed code page or a UTF-16 mark: "File Conversion" asks, OK keeps it
    } cases[] = {
        {"notes.txt",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\nna\xC3\xAFve\n",
         "\xEF\xBB\xBF"
         "Oh caf\xC3\xA9\nna\xC3\xAFve",
         false},
        {"letter", "Dear reader\r\n\r\nYours", "Oh Dear reader\r\n\r\nYours", false},
        {"empty.rtf", "", "Oh ", false},
        {"old.txt", "caf\xE9\rcr\xE8me", "Oh caf\xE9\rcr\xE8me", true},
        {"wide.txt", std::string("\xFF\xFEh\0i\0", 6), std::string("\xFF\xFEO\0h\0 \0h\0i\0", 12),
         true},
    };
    for (const auto &c : cases) {
        messages.clear();
        WriteFile(root_ + "/" + c.name, c.bytes);
        dialogs_.open = W(root_ + "/" + c.name);
        // Captured by reference in the handler below, so it has to live until the open command has
        // returned.
        bool asked = false;
        // The handler is set up before the command, because the dialog appears while the command
        // is still running and something must press OK for it to return.
        if (c.asked)
            WhenModalAppears<TTextConvForm>([&asked](TTextConvForm &form) {
                asked = true;
                PressOk(form);
            });
        ExecuteCommand(kCmdOpenDocument);
        EXPECT_EQ(asked, c.asked) << c.name;
        // A message here would mean the open went wrong, and the document taken below could then
        // be one from an earlier case, so the test stops.
        ASSERT_TRUE(messages.empty()) << c.name;
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        // This holds for empty.rtf as well: an empty file opens as text in spite of its extension.
        EXPECT_EQ(doc.Format(), dfText) << c.name;
        TypeInto(doc, u"Oh ");
        // No save path is scripted, so the document has to go back to the file it came from.
        ExecuteCommand(kCmdSaveDocument);
        EXPECT_TRUE(messages.empty()) << c.name << ": typed text loses no formatting";
        EXPECT_EQ(ReadFile(root_ + "/" + c.name), c.saved) << c.name;
    }
}

// A Windows Write file opens from File > Open and shows its text, its header paragraph
// left out.
TEST_F(FileCommandsTest, AWriteFileOpensWithItsText)
{
    // Binary mode keeps the bytes unchanged on every platform. The test opens a copy under root_,
    // so the shared fixture file is not the one the program works on.
    std::ifstream fixture(QM_TEST_DATA_DIR "/write/letter.wri", std::ios::binary);
    WriteFile(root_ + "/letter.wri", std::string(std::istreambuf_iterator<char>(fixture),
                                                 std::istreambuf_iterator<char>()));
    dialogs_.open = W(root_ + "/letter.wri");
    ExecuteCommand(kCmdOpenDocument);
    ASSERT_TRUE(messages.empty());
    TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    EXPECT_EQ(doc.Format(), dfWrite);
    // The expected text is UTF-8, with the tabs of the price line kept and each paragraph ended by
    // a line feed.
    EXPECT_EQ(DumpDocumentText(doc),
              "Dear reader,\nPrice\t12.50\tcaf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8\nYours end\n");
}

// An ODT file opens from File > Open; the program cannot write ODT, so Save asks for a
// name and saves in a format it writes, leaving the ODT file as it was.
TEST_F(FileCommandsTest, AnOdtFileOpensAndSaveAsksForAWritableFormat)
{
    // Needed for ODT, whereas the Write test above opens its file without registering readers.
    RegisteredWordFormatReaders readers;
    std::ifstream fixture(QM_TEST_DATA_DIR "/text-package.odt", std::ios::binary);
    // The empty braces stand for the end-of-stream iterator and also keep the line from being
    // parsed as a function declaration. The bytes are kept for the comparison at the end of the
    // test.
    const std::string package(std::istreambuf_iterator<char>(fixture), {});
    WriteFile(root_ + "/letter.odt", package);
    dialogs_.open = W(root_ + "/letter.odt");
    ExecuteCommand(kCmdOpenDocument);
    ASSERT_TRUE(messages.empty());
    TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    EXPECT_EQ(doc.Format(), dfOdt);
    EXPECT_EQ(DumpDocumentText(doc), "Dear reader\n");
    TypeInto(doc, u"Oh ");
    // The save path must be scripted before Save runs; an empty one would cancel the dialog and no
    // RTF file would appear.
    dialogs_.save = W(root_ + "/letter.rtf");
    ExecuteCommand(kCmdSaveDocument);
    EXPECT_NE(ReadFile(root_ + "/letter.rtf").find("Oh Dear reader"), std::string::npos);
    // Compared byte for byte with the original package, so even a rewrite with the same text would
    // be noticed.
    EXPECT_EQ(ReadFile(root_ + "/letter.odt"), package);
}

// A file the user may not change opens read-only, as one opened with "Open as read-only":
// Save then says so and asks for another name, and the file stays as it was.
TEST_F(FileCommandsTest, AFileThatMayNotBeWrittenOpensReadOnly)
{
    TDoc &chosen = Open("chosen.rtf", "One");
    // An ordinary open gives the baseline: without the check box or protection the flag is off.
    EXPECT_FALSE(chosen.StateFlag(sfReadOnly));
    dialogs_.openReadOnly = true;
    EXPECT_TRUE(Open("asked.rtf", "Two").StateFlag(sfReadOnly)) << "the check box was ticked";
    // Switched off again so that the read-only state of the locked file below can only come from
    // its protection.
    dialogs_.openReadOnly = false;

    // The content is written before the protection is applied, since afterwards the test could not
    // write it either.
    WriteFile(root_ + "/locked.rtf", "{\\rtf1\\ansi Three\\par}");
    WriteProtection locked(root_ + "/locked.rtf");
    if (!locked.Applied())
        GTEST_SKIP() << "the file system does not let the test protect a file";
    dialogs_.open = W(root_ + "/locked.rtf");
    ExecuteCommand(kCmdOpenDocument);
    TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    // Confirms that the last document really is the locked file before its state is judged.
    ASSERT_EQ(DumpDocumentText(doc), "Three\n");
    EXPECT_TRUE(doc.StateFlag(sfReadOnly));
    TypeInto(doc, u"Oh ");
    // Leaves only what Save itself says for the exact comparison below.
    messages.clear();
    ExecuteCommand(kCmdSaveDocument); // the save dialog cancels
    EXPECT_EQ(messages, std::vector<AnsiString>{"Document \"" + root_ +
                                                "/locked.rtf\" was opened as read-only."});
    // The cancelled save must not lose the edit: the document stays changed while the file keeps
    // its old bytes.
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(ReadFile(root_ + "/locked.rtf"), "{\\rtf1\\ansi Three\\par}");
}

// Save As Zip offers the document's name beside it with ".zip" and writes the archive of
// the document as it is now, unsaved changes included.
TEST_F(FileCommandsTest, SaveAsZipWritesTheTargetDocumentIntoTheChosenArchive)
{
    TDoc &doc = Open("report.rtf", "Figures");
    TypeInto(doc, u"New ");
    dialogs_.zip = W(root_ + "/chosen.zip");
    ExecuteCommand(kCmdSaveDocumentAsZip);
    // The offered name comes from the document's path with the extension replaced: report.rtf
    // gives report.zip in the same folder. The dialog answers chosen.zip instead, so the offer and
    // the choice cannot be confused.
    EXPECT_EQ(dialogs_.offeredZip, W(root_ + "/report.zip"));
    const std::string archive = ReadFile(root_ + "/chosen.zip");
    // ZIP archives with entries begin with the letters "PK".
    ASSERT_EQ(archive.substr(0, 2), "PK");
    // Entry names are stored uncompressed in a ZIP archive, so a plain search finds the name even
    // where the contents are compressed.
    EXPECT_NE(archive.find("report.rtf"), std::string::npos);
    EXPECT_TRUE(doc.Modified()) << "the copy leaves the document as it was";

    dialogs_.zip.clear(); // cancelled: nothing is written
    ExecuteCommand(kCmdSaveAllDocumentsAsZip);
    EXPECT_EQ(ExtractFileName(dialogs_.offeredZip), u"report.zip");
}

TEST_F(FileCommandsTest, CommandsWithoutTheirSubsystemAreNotAvailable)
{
    TDoc &doc = Open("doc.rtf", "One two");
    // Selects "One", characters 0 to 3 of paragraph 0, which is why the uppercase command further
    // down gives "ONE two".
    doc.Selection().SetRange(0, 0, 0, 3);
    // Help without a help server.
    for (TCommandId id : {kCmdHelp}) {
        EXPECT_FALSE(IsCommandEnabled(id)) << id;
        // The reason belongs to the command asked about last, so it has to be read directly after
        // that query.
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), drNotCarried) << id;
    }
    EXPECT_EQ(GetDisabledReasonText(), "it is not part of this version of Quillmar");
    ExecuteCommand(kCmdHelp);
    EXPECT_EQ(DumpDocumentText(doc), "One two\n") << "a command that is not carried does nothing";
    // The counterpart to Help: on the same document and selection, a command that is carried does
    // change the text.
    ExecuteCommand(kCmdUppercase);
    EXPECT_EQ(DumpDocumentText(doc), "ONE two\n");
    for (TCommandId id :
         {kCmdDelete, kCmdSelectAll, kCmdSelectCurrentWord, kCmdCreateANewDocument,
          kCmdOpenDocument, kCmdSaveDocumentAs, kCmdSendDocumentByEmail, kCmdSaveDocumentAsZip})
        EXPECT_TRUE(IsCommandEnabled(id)) << id;
}

TEST_F(FileCommandsTest, TheRecentListsLoseWhatIsGoneOrEverything)
{
    TDoc &doc = Open("kept.rtf", "One");
    TOptionsHolder &holder = GetOptionsHolder();
    const WideString kept = doc.Path();
    // This path is only named and no file is written there, which makes it obsolete, while
    // kept.rtf exists on disk.
    const WideString gone = W(root_ + "/gone.rtf");
    struct Case
    {
        TCommandId id;
        // A pointer to member lets one loop run the same steps on either list of the options
        // holder.
        TFileList TOptionsHolder::*list;
        std::vector<WideString> left;
        // Whether the command must ask for the recent menu to be rebuilt; the rows for inserted
        // files expect that it does not.
        bool menuStale;
    } cases[] = {
        {kCmdRemoveObsoleteRecentDocuments, &TOptionsHolder::RecentDocs, {kept}, true},
        {kCmdRemoveAllRecentDocuments, &TOptionsHolder::RecentDocs, {}, true},
        {kCmdRemoveObsoleteInsertedFiles, &TOptionsHolder::InsertDocs, {kept}, false},
        {kCmdRemoveAllInsertedFiles, &TOptionsHolder::InsertDocs, {}, false},
    };
    for (const Case &c : cases) {
        (holder.*c.list).SetItems({gone, kept});
        // Clears only this bit, so that finding it set afterwards can only be due to the command.
        GetCommandManager().RunState() &= ~kRunRebuildRecent;
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        // From {gone, kept} the obsolete commands leave {kept}, and the remove-all commands leave
        // an empty list.
        EXPECT_EQ((holder.*c.list).Items(), c.left) << c.id;
        EXPECT_EQ((GetCommandManager().RunState() & kRunRebuildRecent) != 0, c.menuStale) << c.id;
        (holder.*c.list).SetItems({});
    }
}

TEST_F(FileCommandsTest, OpenTemplateEditsTheTemplateAndACopyLeavesItAlone)
{
    const std::string folder = platform::WideToUtf8(GetTemplatesFolder());
    ASSERT_TRUE(CreateTemplatesFolder());
    WriteFile(folder + "Letter.rtf", "{\\rtf1\\ansi Dear reader\\par}");
    dialogs_.file = W(folder + "Letter.rtf");
    ExecuteCommand(kCmdDocumentTemplates);
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc &doc = *Dispatcher().Document(0);
    EXPECT_EQ(doc.Path(), W(folder + "Letter.rtf")) << "the template itself, not a copy";
    // Unlike a document made from a template, which counts as untitled, the opened template has
    // its own path and no changes yet.
    EXPECT_FALSE(doc.IsModifiedOrUntitled());
    const std::vector<WideString> &recent = GetOptionsHolder().RecentDocs.Items();
    // Counts the template's path instead of expecting an empty list, so other entries would not
    // matter.
    EXPECT_EQ(std::count(recent.begin(), recent.end(), doc.Path()), 0);

    TypeInto(doc, u"Oh ");
    dialogs_.save = W(root_ + "/copy.rtf");
    ExecuteCommand(kCmdSaveCopyOfDocumentAs);
    EXPECT_NE(ReadFile(root_ + "/copy.rtf").find("Oh "), std::string::npos);
    // The typed word is in the copy only; the template on disk still has its first text.
    EXPECT_EQ(ReadFile(folder + "Letter.rtf").find("Oh "), std::string::npos);
    // Saving a copy does not move the document to the new file, so it still points at the template
    // and still counts as changed.
    EXPECT_EQ(doc.Path(), W(folder + "Letter.rtf"));
    EXPECT_TRUE(doc.Modified());
    // The copy does enter the recent list, at the front, although the template itself was left
    // out.
    EXPECT_EQ(GetOptionsHolder().RecentDocs.Items().front(), W(root_ + "/copy.rtf"));
}

} // namespace
