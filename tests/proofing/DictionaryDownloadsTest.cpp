// Dictionary downloads from a loopback product web server: the package table, the queue
// and its position, packages that install, and packages that must leave nothing written.
#include "ProofingTestFiles.h"

#include "foundation/archives/DownloadFile.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryDownloads.h"
#include "proofing/dictionaries/DictionaryPackageInstall.h"
#include "proofing/dictionaries/DictionaryPackages.h"
#include "tests/foundation/ZipBytes.h"
#include "tests/support/GuiApp.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace {

// Checks how a missing dictionary gets from a language number to installed files. The package
// table maps the language to a path on the server, the queue keeps the languages in order with a
// position for the next one to offer, and Offer asks the host, downloads through it and unpacks
// into the dictionary folder. RecordingDownloadHost stands in for the user interface and keeps
// what it was asked and told. The server address must be set before languages are added, since an
// empty address queues nothing.
constexpr int32_t kEnglishUs = 1033;
constexpr int32_t kGerman = 1031;
constexpr int32_t kFrench = 1036;

// The primary language is the low ten bits of the number: 1033 is 1024 + 9 and 2057 is 2 * 1024 +
// 9, so both find the English package. Norwegian is the exception: 1044 and 2068 share the primary
// value 20 but have packages of their own, and a third variant finds none. A result of -1 means no
// package.
TEST(DictionaryPackagesTest, LanguagesMatchByPrimaryButNorwegianByFullId)
{
    EXPECT_EQ(DictionaryPackageTable().size(), 27u);
    EXPECT_EQ(DictionaryPackagePath(FindDictionaryPackage(kEnglishUs)),
              "download/spellcheck/en.zip");
    EXPECT_EQ(FindDictionaryPackage(2057), FindDictionaryPackage(kEnglishUs));
    EXPECT_EQ(DictionaryPackagePath(FindDictionaryPackage(kGerman)),
              "download/spellcheck/de_new.zip");
    EXPECT_EQ(DictionaryPackagePath(FindDictionaryPackage(1044)),
              "download/spellcheck/no_bokmal.zip");
    EXPECT_EQ(DictionaryPackagePath(FindDictionaryPackage(2068)),
              "download/spellcheck/no_nynorsk.zip");
    EXPECT_EQ(FindDictionaryPackage(1024 * 3 + 20), -1); // another Norwegian
    EXPECT_EQ(FindDictionaryPackage(1041), -1);          // Japanese
}

// Asking for a spell checker a language lacks queues the language when a package exists
// for it; a language with a spell checker, or without a package, is not told.
TEST(DictionaryPackagesTest, AMissingSpellcheckerWithAPackageIsToldForTheQueue)
{
    SpellFolder folder;
    folder.Write(u"words.tlx", "the\n");
    folder.WriteConfig(u"en.asc", kEnglishUs, {u"words.tlx"});
    TSpellcheckManager manager(folder.Folder(), {});
    manager.ScanConfigs();
    std::vector<int32_t> told;
    manager.OnMissingLanguage = [&told](int32_t language) { told.push_back(language); };
    // Only the callback is of interest here, not the returned checker. German is told twice
    // because the manager reports each request; it is the queue that drops repeats. Japanese is
    // not told, as it has no package.
    for (const int32_t language : {kEnglishUs, kGerman, 1041, 2057, kGerman})
        (void)manager.GetSpellchecker(language, true);
    // English (United Kingdom) is a language of its own for spell checking.
    EXPECT_EQ(told, (std::vector<int32_t>{kGerman, 2057, kGerman}));
}

// Answers the questions with `accept`, downloads silently into one temporary file and
// records what the run asked and reported.
class RecordingDownloadHost final : public DictionaryDownloadHost
{
public:
    // The language is recorded before the answer, so declined ones are in the list too.
    bool Ask(int32_t language) override
    {
        asked.push_back(language);
        return accept;
    }
    bool Download(const AnsiString &url, const WideString &target) override
    {
        return DownloadUrl(url, target, nullptr, doSilent);
    }
    // The path is the same for every download, so a package must be gone from it when its run is
    // over; the test of bad packages checks this.
    WideString TempFile() override
    {
        return platform::Utf8ToWide(temp.path().toStdString()) + u"/package.zip";
    }
    void Installed() override { ++installed; }
    void InstallFailed(int32_t language) override { failed.push_back(language); }

    bool accept = true;
    QTemporaryDir temp;
    std::vector<int32_t> asked;
    std::vector<int32_t> failed;
    int installed = 0;
};

TEST(DictionaryPackagesTest, QueuePositionMovesBackWhenAnOfferedLanguageLeaves)
{
    DictionaryDownloadQueue queue;
    queue.Add(kEnglishUs, "");
    EXPECT_TRUE(queue.Languages().empty()); // no server: nothing is queued
    // Five languages are added and three stay: the second German is a repeat, and 1041 has no
    // package.
    for (int32_t language : {kEnglishUs, kGerman, kFrench, kGerman, 1041})
        queue.Add(language, "127.0.0.1:1");
    EXPECT_EQ(queue.Languages(), (std::vector<int32_t>{kEnglishUs, kGerman, kFrench}));
    RecordingDownloadHost host;
    host.accept = false;
    EXPECT_FALSE(queue.Offer(false, "127.0.0.1:1", u"", host)); // every language declined
    // Declining moves the position on as well, so after three refusals it stands behind the last
    // entry.
    EXPECT_EQ(queue.Position(), 3u);
    // English was at index 0, before the position. Taking it out moves the position from 3 to 2,
    // and adding it at the end puts it at index 2, so it is the next one offered.
    queue.Requeue(kEnglishUs, "127.0.0.1:1");
    EXPECT_EQ(queue.Languages(), (std::vector<int32_t>{kGerman, kFrench, kEnglishUs}));
    EXPECT_EQ(queue.Position(), 2u);
}

class DictionaryDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        LoadWinInet();
    }
    // Serves the packages by path; anything else is 404.
    void Serve(std::map<std::string, std::string> packages)
    {
        // The handler copies the packages, because the server goes on answering after Serve has
        // returned and its parameter is gone.
        server = std::make_unique<LoopbackHttpServer>([packages](const LoopbackRequest &request) {
            auto found = packages.find(request.path);
            if (found == packages.end())
                return LoopbackReply{404, {}, "missing"};
            return FileReply(found->second, request);
        });
        serverAddress = "http://" + server->Host();
        // English goes in first, so position 0 is English and position 1 German in the tests that
        // call Serve.
        for (int32_t language : {kEnglishUs, kGerman})
            queue.Add(language, serverAddress);
    }
    // The names come sorted, so tests can compare them with a fixed list whatever the order of
    // installation.
    QStringList FolderFiles() const
    {
        return QDir(folder.dir.path()).entryList(QDir::Files, QDir::Name);
    }

    // The address is read at the time of the call, so a test can point the same fixture at another
    // server.
    bool Offer(bool silent, DictionaryDownloadQueue &which)
    {
        return which.Offer(silent, serverAddress, folder.Folder(), host);
    }
    bool Offer(bool silent) { return Offer(silent, queue); }

    SpellFolder folder;
    RecordingDownloadHost host;
    AnsiString serverAddress;
    DictionaryDownloadQueue queue;
    std::unique_ptr<LoopbackHttpServer> server;
};

// Builds the ZIP archive in memory, with the entries in the order given. The tests of bad packages
// rely on this order to put a good entry before the bad one.
std::string Package(const std::vector<std::pair<std::string, std::string>> &files)
{
    std::vector<ZipBytesEntry> entries;
    for (const auto &[name, data] : files)
        entries.push_back(ZipTrueEntry(name, data, true));
    return ZipArchiveBytes(entries);
}

TEST_F(DictionaryDownloadTest, ASilentSuccessEndsTheRunAndTheNextLanguageWaits)
{
    Serve({{"/download/spellcheck/en.zip", Package({{"en.asc", "config"}, {"en.dic", "words"}})},
           {"/download/spellcheck/de_new.zip", Package({{"de.asc", "config"}})}});
    // This file exists before the package with the same name arrives. Installing must add the
    // missing en.asc and keep this one, and still count as a success.
    folder.Write(u"en.dic", "the user's own");
    EXPECT_TRUE(Offer(true));
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(host.installed, 1);
    EXPECT_EQ(FolderFiles(), (QStringList{"en.asc", "en.dic"}));
    EXPECT_EQ(folder.Read(u"en.dic"), "the user's own"); // never overwritten
    EXPECT_EQ(folder.Read(u"en.asc"), "config");
    EXPECT_EQ(queue.Position(), 1u);

    // The run that asks goes on from position 1, so it asks about German only and not again about
    // English.
    EXPECT_TRUE(Offer(false));
    EXPECT_EQ(host.asked, std::vector<int32_t>{kGerman});
    EXPECT_EQ(FolderFiles(), (QStringList{"de.asc", "en.asc", "en.dic"}));
    EXPECT_FALSE(Offer(false)); // nothing left
}

TEST_F(DictionaryDownloadTest, AFailedDownloadEndsASilentRunAndIsTriedNoMore)
{
    // With no packages every request gets a 404. The silent run gives up after the first language,
    // and the position still moves past it.
    Serve({});
    EXPECT_FALSE(Offer(true));
    EXPECT_EQ(queue.Position(), 1u);
    EXPECT_FALSE(Offer(false)); // the asking run tries the next one
    EXPECT_EQ(queue.Position(), 2u);
    EXPECT_TRUE(FolderFiles().isEmpty());
    // InstallFailed is for packages that arrived but could not be installed. A failed download is
    // shown only by the result of Offer.
    EXPECT_TRUE(host.failed.empty());
}

TEST_F(DictionaryDownloadTest, BadPackagesLeaveNothingWrittenAndReportTheFailure)
{
    const std::string good = Package({{"en.asc", "config"}, {"en.dic", "words"}});
    ZipBytesEntry badCrc = ZipTrueEntry("en.dic", "words", true);
    // Flipping one bit makes the stored checksum differ from the data, while the entry is
    // otherwise well formed.
    badCrc.Crc ^= 1;
    struct Case
    {
        const char *name;
        std::string package;
    };
    // In the rows with a bad second entry, a good en.asc comes first, so a file written before the
    // whole package was checked would show up in the folder. The program's first bytes are split
    // into two literals because the E after \x7F would be read as one more hex digit.
    const std::vector<Case> cases = {
        {"a truncated download", good.substr(0, good.size() / 2)},
        {"a bad CRC", ZipArchiveBytes({ZipTrueEntry("en.asc", "config", true), badCrc})},
        {"an entry leaving the folder", Package({{"en.asc", "config"}, {"../x.dic", "words"}})},
        {"a program", Package({{"en.asc", "config"},
                               {"x.so", "\x7F"
                                        "ELF"}})},
        {"a folder part", Package({{"en.asc", "config"}, {"sub/x.dic", "words"}})},
        {"not an archive", "this is no ZIP archive"},
    };
    for (const Case &c : cases) {
        const std::string bytes = c.package;
        LoopbackHttpServer serving(
            [&](const LoopbackRequest &request) { return FileReply(bytes, request); });
        serverAddress = "http://" + serving.Host();
        // Each row needs a new queue, since a failed language is passed over and would not be
        // offered again.
        DictionaryDownloadQueue single;
        single.Add(kEnglishUs, serverAddress);
        // The host is shared by all rows, so the failures of the row before are cleared first.
        host.failed.clear();
        EXPECT_FALSE(Offer(true, single)) << c.name;
        EXPECT_EQ(host.failed, std::vector<int32_t>{kEnglishUs}) << c.name;
        EXPECT_TRUE(FolderFiles().isEmpty())
            << c.name << ": " << FolderFiles().join(",").toStdString();
        EXPECT_TRUE(QDir(host.temp.path()).isEmpty()) << c.name;
    }
}

TEST_F(DictionaryDownloadTest, AConnectionThatBreaksOffIsAFailedDownload)
{
    const std::string good = Package({{"en.asc", "config"}});
    LoopbackHttpServer breaking([&](const LoopbackRequest &request) {
        LoopbackReply reply = FileReply(good, request);
        // Here the connection ends after half of the package, so the download itself fails and
        // InstallFailed is not called. The truncated package above is different: its reply is
        // complete, and the failure comes only on installing.
        reply.sendOnly = good.size() / 2;
        return reply;
    });
    serverAddress = "http://" + breaking.Host();
    // Serve is not called in this test, so the fixture's queue is still empty and English has to
    // be added here.
    queue.Add(kEnglishUs, serverAddress);
    EXPECT_FALSE(Offer(true));
    EXPECT_TRUE(FolderFiles().isEmpty());
    EXPECT_TRUE(host.failed.empty());
}

} // namespace
