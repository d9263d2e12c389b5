// Language packs fetched from the product web server (a loopback server here) and read
// from their ZIP file, as the program's start-up does.
#include "foundation/ProgramFolders.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/TZipFile.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/languages/LanguagePackArchive.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include "ScratchFolders.h"
#include "ZipBytes.h"
#include "tests/support/GuiApp.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LanguagePackDownload : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
        LoadWinInet();
    }
    void TearDown() override
    {
        // The pack in effect and the bound texts outlive a single test, so both are put back
        // before the base class's own tear-down.
        UnloadUILanguagePack();
        UITextCatalogue().BindBuiltInTexts();
        ScratchFolders::TearDown();
    }

    // A pack as the program writes archives: Version.txt and General.txt.
    std::string PackMadeByTZipFile(const std::string &version)
    {
        // Each call writes over the same source files and the same served.zip and returns the
        // bytes, so two versions can be made one after the other. The streams are temporaries and
        // close at the end of their statements, before AddFile reads the files.
        const std::string folder = root_ + "/packsource/";
        fs::create_directories(folder);
        std::ofstream(folder + "Version.txt") << version;
        std::ofstream(folder + "General.txt") << "145 Warnung\n\n146 Fehler\n";
        TZipFile zip;
        const WideString archive = platform::Utf8ToWide(root_ + "/served.zip");
        EXPECT_TRUE(zip.CreateArchive(archive));
        EXPECT_TRUE(zip.AddFile(platform::Utf8ToWide(folder + "Version.txt"), u"Version.txt"));
        EXPECT_TRUE(zip.AddFile(platform::Utf8ToWide(folder + "General.txt"), u"General.txt"));
        EXPECT_TRUE(zip.Finish());
        return ReadAll(root_ + "/served.zip");
    }

    TLanguagePackStartup Startup(const std::string &host)
    {
        TLanguagePackStartup startup;
        // The host is captured by value, because the function is kept in the returned startup and
        // outlives this call. It joins host and server path, so that lang/de.zip reaches the
        // server as /lang/de.zip.
        startup.download = [host](const AnsiString &serverPath, const WideString &target) {
            return DownloadUrl("http://" + host + "/" + serverPath, target, nullptr, doSilent);
        };
        startup.openArchive = OpenZipLanguagePack;
        return startup;
    }

    std::string PackPath(const char *code) const
    {
        return LocalPath(GetLanguagePackPath(platform::Utf8ToWide(code)));
    }
};

TEST_F(LanguagePackDownload, UilpDownloadsOpensAndBindsThePack)
{
    const std::string pack = PackMadeByTZipFile("3");
    LoopbackHttpServer server([&](const LoopbackRequest &request) {
        LoopbackReply reply;
        // Any other path gets 404, so a wrongly built path shows up as a failed download.
        reply.status = request.path == "/lang/de.zip" ? 200 : 404;
        reply.body = reply.status == 200 ? pack : "";
        return reply;
    });
    TLanguagePackStartup startup = Startup(server.Host());
    startup.uilpGiven = true;
    startup.uilpValue = "de";
    LoadUILanguagePack(startup);
    // One request is enough: the pack is also kept on disk, and that copy must equal the served
    // bytes.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(LanguagePackState().languageCode, "de");
    EXPECT_EQ(LanguagePackState().savedLanguage, "de");
    EXPECT_EQ(LanguagePackState().version, 3);
    EXPECT_STREQ(GetUIText(145), "Warnung");
    EXPECT_STREQ(GetUIText(146), "Fehler");
    EXPECT_EQ(ReadAll(PackPath("de")), pack);
}

TEST_F(LanguagePackDownload, FailedBrokenOrMissingPacksLeaveEnglish)
{
    const std::string pack = PackMadeByTZipFile("7");
    struct Row
    {
        const char *what;
        int status;
        std::string body;
        bool uilp;
        const char *code; // in effect afterwards
    };
    // The broken pack does arrive, so "de" takes effect although no text can be read from it and
    // English is shown. In the last row the language is asked for without the switch: nothing is
    // fetched and no code takes effect.
    const std::vector<Row> rows = {
        {"failed download", 404, "", true, ""},
        {"broken pack", 200, "PK\x03\x04 not an archive", true, "de"},
        {"missing pack without the switch is not fetched", 200, pack, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row has to start without a pack on disk, since the row before may have stored one.
        fs::remove(PackPath("de"));
        LoopbackHttpServer server([&row](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.status = row.status;
            reply.body = row.body;
            return reply;
        });
        TLanguagePackStartup startup = Startup(server.Host());
        startup.languageCode = "de";
        startup.uilpGiven = row.uilp;
        startup.uilpValue = "de";
        LoadUILanguagePack(startup);
        EXPECT_EQ(LanguagePackState().languageCode, row.code);
        EXPECT_STREQ(GetUIText(145), "Warning");
        // Drops this row's language so that the next row starts from none.
        UnloadUILanguagePack();
    }
}

TEST_F(LanguagePackDownload, OutdatedPackIsFetchedAgain)
{
    const std::string older = PackMadeByTZipFile("7");
    const std::string newer = PackMadeByTZipFile("8");
    // Nothing has been downloaded yet, so the test makes the folder for packs itself.
    fs::create_directories(fs::path(PackPath("de")).parent_path());
    std::ofstream(PackPath("de"), std::ios::binary) << older;
    LoopbackHttpServer server([&](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.body = newer;
        return reply;
    });
    TLanguagePackStartup startup = Startup(server.Host());
    startup.languageCode = "de";
    // This is what brings about the fetch: the switch is not given, and an older pack is there to
    // be opened.
    startup.packOutdated = true;
    LoadUILanguagePack(startup);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(LanguagePackState().version, 8);
}

TEST_F(LanguagePackDownload, MembersWithUnsafeNamesAreNeverExtracted)
{
    const std::string pack = ZipArchiveBytes({ZipTrueEntry("General.txt", "145 Warnung\n", true),
                                              ZipTrueEntry("../evil.txt", "E", false),
                                              ZipTrueEntry("Menus/../../evil2.txt", "E", false),
                                              ZipTrueEntry("/abs.txt", "E", false)});
    fs::create_directories(fs::path(PackPath("de")).parent_path());
    std::ofstream(PackPath("de"), std::ios::binary) << pack;
    // The pack is already in place, so this host is not meant to be asked for anything.
    TLanguagePackStartup startup = Startup("127.0.0.1:1");
    startup.languageCode = "de";
    LoadUILanguagePack(startup);
    // Shows that the pack itself was opened; otherwise the members not found below would prove
    // nothing.
    EXPECT_STREQ(GetUIText(145), "Warnung");
    // The names are tried with both kinds of separator, since a lookup may be written either way.
    for (const char *member :
         {"../evil.txt", "..\\evil.txt", "Menus\\..\\..\\evil2.txt", "/abs.txt"})
        EXPECT_FALSE(FindLanguagePackFile(member)) << member;
    // Walks the whole scratch folder, because the ".." steps could put a file outside the pack's
    // own folder.
    for (const auto &entry : fs::recursive_directory_iterator(root_))
        EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
}

} // namespace
