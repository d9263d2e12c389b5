// The encrypted document container: saved and reopened through the real RTF writer and
// loading driver, with the password questions answered from a script.
#include "SaveTestSupport.h"
#include "embedded/UITextIds.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "files/DocumentDump.h"
#include "files/DocumentFileState.h"
#include "files/DocumentLoader.h"
#include "files/EncryptedContainer.h"
#include "files/EncryptionPasswords.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

// Documents are saved as encrypted containers and loaded again, while a scripted host stands in
// for the user: it hands out passwords and yes/no answers from queues and counts what it was
// asked. The fixture registers the RTF writer, builds a long document, and wraps SaveDocument and
// LoadDocument so that a test sees the result and the format the load settled on. The tests cover
// right and wrong passwords, damaged files, passwords known without asking, the smallest size
// taken for the format, and a save without a password. A test must refill the queues before each
// load that is expected to ask, since answers are used up.
class ScriptedPasswordHost : public FileCommandHost
{
public:
    ScopedService<FileCommandHost> installed_{FileCommandHostSlot(), *this};

    const FileCommandSettings &Settings() const override { return settings; }
    bool AskPasswordForOpening(const WideString &, AnsiString &password) override
    {
        // Counted before the queue is looked at, so a cancelled prompt counts too: the "cancelled"
        // row expects one prompt with no password typed.
        ++asked;
        if (passwords.empty())
            return false;
        password = passwords.front();
        passwords.pop_front();
        return true;
    }
    bool AskYesNo(const AnsiString &question) override
    {
        // Kept even when no answer is scripted. An empty queue answers No, so a retry cannot go on
        // without end.
        questions.push_back(question);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }

    FileCommandSettings settings;
    std::deque<std::string> passwords;
    std::deque<bool> answers;
    int asked = 0;
    std::vector<AnsiString> questions;
};

class EncryptedContainerTest : public SaveTest
{
protected:
    EncryptedContainerTest() { RegisterRtfWriter(); }
    ~EncryptedContainerTest() override
    {
        // The writer table and the remembered password outlive the fixture. Without this, a later
        // test could open a file without being asked.
        RegisterWriter(weRtf, nullptr);
        RememberOpeningPassword({});
    }

    // Enough text to cross the save buffer and several refills of the read buffer.
    TDoc &LongDocument()
    {
        TDoc &doc = NewDoc();
        // A new document already holds paragraph 0, so that one is filled and the others are
        // appended. The accents, the euro sign, the Chinese character, the braces and the
        // backslash make the RTF writer escape text, which the comparison of dumps then checks.
        for (int i = 0; i < 1500; ++i) {
            TPar *par = i == 0 ? doc.ParagraphAt(0) : &doc.AppendParagraph(spMain, NewPar(doc));
            par->Attrs() = DefaultParAttrs();
            par->AppendText(u"Paragraph " + platform::Utf8ToWide(std::to_string(i)) +
                            u" of the secret text, \u00E9t\u00E9 \u20AC \u4E2D, with a brace { "
                            u"and a backslash \\ to escape.");
            par->AppendCode(icSpecialChar, scParMark);
        }
        return doc;
    }

    // A saved copy of the whole main text. The password is not passed in: it has to be set on the
    // document beforehand, or come with it from an earlier load.
    FileResult Save(TDoc &doc, const std::string &path, int32_t format = dfEncrypted)
    {
        TDocSavingOptions options;
        options.Format = format;
        options.FileName = W(path);
        options.Range = MainTextRange(doc);
        options.Flags = SaveFlagCopy;
        return SaveDocument(doc, options);
    }

    FileResult Load(const std::string &path, std::unique_ptr<TDoc> &doc, int32_t format = dfDetect)
    {
        doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = W(path);
        options.Format = format;
        FileResult result = LoadDocument(*doc, options);
        // The load writes the format it detected back into the options. It is kept for failed
        // loads too, since the tests check it there as well.
        loadedFormat = options.Format;
        return result;
    }

    static WideString W(const std::string &s) { return platform::Utf8ToWide(s); }

    ScriptedPasswordHost passwords;
    int32_t loadedFormat = -1;
};

TEST_F(EncryptedContainerTest, OpeningAsksChecksAndReadsTheDocument)
{
    TDoc &original = LongDocument();
    SetDocumentPassword(original, "s\u00E9cret");
    const std::string path = PathOf("a.cod");
    ASSERT_TRUE(Save(original, path));
    const std::string bytes = ReadFile(path);
    // Makes sure the text is long enough for the test to mean something: 1500 paragraphs must come
    // to more than 131072 bytes.
    ASSERT_GT(bytes.size(), 65536u * 2);
    EXPECT_EQ(bytes.substr(0, 10), "987D Ttcad");
    EXPECT_EQ(bytes.find("Paragraph"), std::string::npos);
    EXPECT_EQ(bytes.find("rtf1"), std::string::npos);
    // One flipped bit at the very end and one in the middle, with the length unchanged, then a
    // file cut to half: each must be noticed even with the right password.
    std::string lastByteChanged = bytes;
    lastByteChanged.back() ^= 0x01;
    WriteFile(PathOf("changed.cod"), lastByteChanged);
    std::string middleByteChanged = bytes;
    middleByteChanged[bytes.size() / 2] ^= 0x01;
    WriteFile(PathOf("middle.cod"), middleByteChanged);
    WriteFile(PathOf("cut.cod"), bytes.substr(0, bytes.size() / 2));

    const AnsiString question = GetUIText(kTextIncorrectPasswordWouldYouLikeTo);
    struct Row
    {
        const char *what;
        std::string file;
        std::deque<std::string> typed;
        std::deque<bool> answers;
        bool opens;
        int asked;
        size_t questions;
        bool damaged = false; // else no message beyond the question
    };
    // A wrong password is reported before any damage: the last row has a changed byte but expects
    // only the question, not the damage message. In the fourth row "x" fails, the question is
    // answered Yes, and the second prompt gets the right password: two prompts, one question.
    const std::vector<Row> rows = {
        {"the right password", "a.cod", {"s\u00E9cret"}, {}, true, 1, 0},
        {"cancelled", "a.cod", {}, {}, false, 1, 0},
        {"a wrong one, then No", "a.cod", {"secret"}, {false}, false, 1, 1},
        {"a wrong one, Yes, then the right one", "a.cod", {"x", "s\u00E9cret"}, {true}, true, 2, 1},
        {"last byte changed, right password",
         "changed.cod",
         {"s\u00E9cret"},
         {},
         false,
         1,
         0,
         true},
        {"a byte in the middle changed, right password",
         "middle.cod",
         {"s\u00E9cret"},
         {},
         false,
         1,
         0,
         true},
        {"cut in half, right password", "cut.cod", {"s\u00E9cret"}, {}, false, 1, 0, true},
        {"a byte changed, wrong password", "middle.cod", {"secret"}, {false}, false, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The host is shared by all rows, so queues, count and recorded questions are set anew for
        // each.
        passwords.passwords = row.typed;
        passwords.answers = row.answers;
        passwords.asked = 0;
        passwords.questions.clear();
        std::unique_ptr<TDoc> read;
        const FileResult result = Load(PathOf(row.file), read);
        EXPECT_EQ(result.Succeeded, row.opens);
        // Failure is filled only for damage. A cancelled prompt or a No also ends in a failed
        // load, but with no message to show.
        EXPECT_EQ(result.Failure.has_value(), row.damaged);
        if (row.damaged)
            EXPECT_EQ(result.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
        EXPECT_EQ(loadedFormat, dfEncrypted);
        EXPECT_EQ(passwords.asked, row.asked);
        ASSERT_EQ(passwords.questions.size(), row.questions);
        for (const AnsiString &asked : passwords.questions)
            EXPECT_EQ(asked, question);
        if (row.opens) {
            EXPECT_EQ(DumpDocumentText(*read), DumpDocumentText(original));
            EXPECT_TRUE(FileStateOf(*read).HasPassword);
        }
    }
}

TEST_F(EncryptedContainerTest, PasswordsKnownAlreadyAreTriedWithoutAsking)
{
    TDoc &original = LongDocument();
    SetDocumentPassword(original, "pw");
    const std::string path = PathOf("b.cod");
    ASSERT_TRUE(Save(original, path));
    std::unique_ptr<TDoc> read;

    // The Save As dialog's preview of the document's own file.
    {
        // The host's queue is empty here, so the load can succeed only with the published
        // password.
        const SaveAsPasswordPublication published(W(path), original);
        ASSERT_TRUE(Load(path, read));
        EXPECT_EQ(passwords.asked, 0);
    }
    // Published for another file, or no longer published: asked.
    {
        // The empty queue now cancels the prompt, so the load fails after asking once.
        const SaveAsPasswordPublication published(W(PathOf("other.cod")), original);
        EXPECT_FALSE(Load(path, read));
        EXPECT_EQ(passwords.asked, 1);
    }
    // The remembered password, when the option says so; a wrong one is dropped silently.
    passwords.settings.ReuseEncryptionPassword = true;
    passwords.passwords = {"pw"};
    passwords.asked = 0;
    // The first load uses up the only scripted password and the second has to manage with the
    // remembered one, which leaves the count at one.
    ASSERT_TRUE(Load(path, read));
    ASSERT_TRUE(Load(path, read));
    EXPECT_EQ(passwords.asked, 1);
    // The remembered password is held in encrypted form. The stale one fails, the user is prompted
    // as if nothing had been remembered, and the count goes from one to two with no question about
    // a wrong password.
    RememberOpeningPassword(GetEncryptionManager().EncryptString("stale"));
    passwords.passwords = {"pw"};
    ASSERT_TRUE(Load(path, read));
    EXPECT_EQ(passwords.asked, 2);
    EXPECT_TRUE(passwords.questions.empty());

    // A document saved again keeps its password and is written afresh.
    ASSERT_TRUE(Save(*read, PathOf("c.cod")));
    // Same password and same text, yet the 32 bytes after the ten-character prefix must differ
    // between the two files.
    EXPECT_NE(ReadFile(PathOf("c.cod")).substr(10, 32), ReadFile(path).substr(10, 32));
    // With reuse switched off the password has to be typed, which shows that the new file really
    // was saved under "pw".
    passwords.settings.ReuseEncryptionPassword = false;
    passwords.passwords = {"pw"};
    ASSERT_TRUE(Load(PathOf("c.cod"), read));
    EXPECT_EQ(DumpDocumentText(*read), DumpDocumentText(original));
}

TEST_F(EncryptedContainerTest, FiftyEightBytesAreNotTheFormatAndFiftyNineAre)
{
    const std::string prefix = "987D Ttcad";
    // The ten-character prefix is followed by 48 or 49 filler bytes. At 59 the file counts as
    // encrypted, but it still must not open.
    for (const size_t size : {58u, 59u}) {
        WriteFile(PathOf("short.cod"), prefix + std::string(size - prefix.size(), 'x'));
        std::unique_ptr<TDoc> read;
        const FileResult result = Load(PathOf("short.cod"), read);
        EXPECT_EQ(loadedFormat == dfEncrypted, size == 59) << size;
        if (size == 59) {
            EXPECT_FALSE(result.Succeeded);
        }
    }
}

TEST_F(EncryptedContainerTest, ASaveWithoutAPasswordFailsAndWritesNothing)
{
    // No password is set on this document. The file already there must survive the failed save
    // unchanged, even though the text is long enough to overflow the save buffer.
    TDoc &doc = LongDocument();
    WriteFile(PathOf("keep.cod"), "old bytes");
    EXPECT_FALSE(Save(doc, PathOf("keep.cod")));
    EXPECT_EQ(ReadFile(PathOf("keep.cod")), "old bytes");
}

} // namespace
