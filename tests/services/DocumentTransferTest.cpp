// Documents sent away as files: a mail of two documents with one file name attaches the
// second as "name (1).ext", changed and unsaved documents go as copies deleted afterwards,
// and an archive that fails leaves nothing behind.
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "files/FileCommandFlags.h"
#include "services/files/DocumentTransfer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

// The edge of the machine: records the attachments instead of starting a mail program.
class RecordingMailLauncher : public MailLauncher
{
public:
    bool StartMail(const std::vector<AnsiString> &attachments) override
    {
        started.push_back(attachments);
        for (const AnsiString &file : attachments) {
            std::ifstream in(file, std::ios::binary);
            contents.emplace_back(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>());
        }
        return starts;
    }
    std::vector<std::vector<AnsiString>> started;
    std::vector<std::string> contents;
    bool starts = true;
    ScopedService<MailLauncher> installed_{MailLauncherSlot(), *this};
};

class DocumentTransferTest : public DispatcherTest
{
protected:
    TDoc &Open(const std::string &name, const std::string &text)
    {
        Make(fs::path(name).parent_path().string());
        EXPECT_TRUE(Dispatcher().OpenFile(WriteDocument(name, Rtf(text))));
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    static std::string Name(const AnsiString &path) { return fs::path(path).filename().string(); }

    RecordingMailLauncher mail;
};

TEST_F(DocumentTransferTest, SameNamesAreNumberedAndChangedDocumentsGoAsCopies)
{
    TDoc &first = Open("one/letter.rtf", "first");
    TDoc &second = Open("two/letter.rtf", "second");
    second.SetModified(true); // its file is not what it holds now
    ASSERT_TRUE(EmailDocuments({&first, &second}));
    ASSERT_EQ(mail.started.size(), 1u);
    const std::vector<AnsiString> &files = mail.started[0];
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Name(files[0]), "letter.rtf");
    EXPECT_EQ(Name(files[1]), "letter (1).rtf");
    EXPECT_EQ(fs::path(files[0]).parent_path(), fs::path(files[1]).parent_path());
    EXPECT_NE(mail.contents[1].find("second"), std::string::npos);
    // The transfer copy of the changed document is gone; the mail's own folder stays for
    // the mail program, which reads it after we return.
    for (const auto &entry : fs::directory_iterator(U(GetTempFolder())))
        EXPECT_NE(entry.path().filename().string(), "letter.rtf");
    EXPECT_TRUE(fs::exists(files[1]));

    struct NameCase
    {
        WideString display;
        std::vector<WideString> taken;
        WideString expected;
    };
    const NameCase names[] = {
        {u"/x/a.txt", {}, u"a.txt"},
        {u"/x/a.txt", {u"a.txt"}, u"a (1).txt"},
        {u"/y/a.txt", {u"a.txt", u"a (1).txt"}, u"a (2).txt"},
        {u"/x/README", {u"README"}, u"README (1)"},
    };
    for (const NameCase &c : names)
        EXPECT_EQ(MailAttachmentName(c.display, c.taken), c.expected) << U(c.expected);

    // A mail program that does not start is told.
    mail.starts = false;
    EXPECT_FALSE(EmailDocuments({&first}));
    EXPECT_EQ(messages.back(), "Error launching mail client.");
}

TEST_F(DocumentTransferTest, ZipArchivesHoldTheDocumentsAndFailuresLeaveNone)
{
    TDoc &first = Open("one/a.rtf", "first");
    TDoc &second = Open("two/b.rtf", "second");
    EXPECT_EQ(ProposedZipName({&first}), u"a.zip");
    EXPECT_EQ(ProposedZipName({&first, &second}), u"2_files.zip");

    const std::string archive = root_ + "/both.zip";
    ASSERT_TRUE(SaveDocumentsAsZip({&first, &second}, W(archive)));
    const std::string bytes = ReadFile(archive);
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    EXPECT_NE(bytes.find("a.rtf"), std::string::npos);
    EXPECT_NE(bytes.find("b.rtf"), std::string::npos);

    // A source that fails while it is read (a regular file whose reading gives an I/O
    // error) fails the archive half-way: nothing is left under its name, and an older
    // archive of that name is kept as it was.
    WriteFile(root_ + "/old.zip", "old");
    second.SetPath(u"/proc/self/mem");
    second.SetModified(false);
    second.SetStateFlag(sfNeverSaved, false);
    EXPECT_FALSE(SaveDocumentsAsZip({&first, &second}, W(root_ + "/old.zip")));
    EXPECT_EQ(ReadFile(root_ + "/old.zip"), "old");
    EXPECT_FALSE(SaveDocumentsAsZip({&first, &second}, W(root_ + "/new.zip")));
    EXPECT_FALSE(fs::exists(root_ + "/new.zip"));
    EXPECT_FALSE(messages.empty()) << "the failure is told";
    std::set<std::string> archives; // no temporary archive left beside them
    for (const auto &entry : fs::directory_iterator(root_))
        if (entry.path().filename().string().find("zip") != std::string::npos)
            archives.insert(entry.path().filename().string());
    EXPECT_EQ(archives, (std::set<std::string>{"both.zip", "old.zip"}));
    second.SetPath(W(root_ + "/two/b.rtf"));

    // Zipped mail: the archive goes under the offered name and is removed afterwards.
    ASSERT_TRUE(EmailDocumentsZipped({&first}));
    ASSERT_EQ(mail.started.size(), 1u);
    EXPECT_EQ(Name(mail.started[0][0]), "a.zip");
    EXPECT_EQ(mail.contents[0].substr(0, 2), "PK");
    EXPECT_FALSE(fs::exists(U(GetTempFolder()) + "a.zip"));
}

} // namespace
