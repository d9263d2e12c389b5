/*
 * Drives the loading and unloading of UI language packs with the downloader and the archive reader
 * replaced by fakes, so neither a network nor a real zip file is needed. The tests put files below
 * the Lang folder, adjust startup_ or members_, call LoadUILanguagePack and then read
 * LanguagePackState, GetUIText and the counters the fakes raise. The loaded pack and the text
 * catalogue outlive a single test, so the fixture resets both before its scratch folders go.
 */
#include "foundation/languages/LanguagePack.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TempFiles.h"
#include "foundation/text/PackedTextTable.h"
#include "foundation/text/UITextCatalogue.h"

#include "PackTable.h"
#include "ScratchFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends exactly as given, which matters for texts such as "7\r\n". The
// temporary stream closes at the end of its statement, so the file is complete on return.
void WriteFileWithFolders(const fs::path &path, const std::string &content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A pack reader over members held in memory; counts the extractions.
class FakeArchive : public TLanguagePackArchive
{
public:
    // The counter belongs to the caller and has to outlive the archive. The members are taken by
    // value, so changing the caller's map later does not alter an open archive.
    FakeArchive(std::map<AnsiString, std::string> members, int *extractions)
        : members_(std::move(members)), extractions_(extractions)
    {
    }
    bool ExtractEntry(const AnsiString &member, const WideString &target) override
    {
        // Counted before the lookup, so a request for a missing member counts as well.
        ++*extractions_;
        auto it = members_.find(member);
        if (it == members_.end())
            return false;
        WriteFileWithFolders(LocalPath(target), it->second);
        return true;
    }

private:
    std::map<AnsiString, std::string> members_;
    int *extractions_;
};

// Supplies the two callbacks a load needs and counts their use. Both capture the fixture and read
// its fields when called, so a test may still change members_ or downloadSucceeds_ after SetUp.
class LanguagePack : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        startup_.download = [this](const AnsiString &serverPath, const WideString &target) {
            downloads_.push_back(serverPath);
            // An empty file is enough to make the pack exist for later loads, because the fake
            // archive never reads it.
            if (downloadSucceeds_)
                WriteFileWithFolders(LocalPath(target), "");
            return downloadSucceeds_;
        };
        // The path is ignored: whichever pack is opened, its content is a copy of members_ at that
        // moment.
        startup_.openArchive = [this](const WideString &) {
            ++opened_;
            return std::make_unique<FakeArchive>(members_, &extractions_);
        };
    }

    // The unload comes before the base class clean-up because it still has extracted files to
    // remove. Binding the built-in texts again keeps translations out of the next test.
    void TearDown() override
    {
        UnloadUILanguagePack();
        UITextCatalogue().BindBuiltInTexts();
        ScratchFolders::TearDown();
    }

    fs::path LangFolder() const { return fs::path(U(GetProgramFolder(kUserDataFolder))) / "Lang"; }

    TLanguagePackStartup startup_;
    std::map<AnsiString, std::string> members_;
    std::vector<AnsiString> downloads_;
    bool downloadSucceeds_ = true;
    int opened_ = 0;
    int extractions_ = 0;
};

// A Test folder below Lang wins over both the language code and the de.zip lying beside it: the
// archive is never opened, and the state names no language.
TEST_F(LanguagePack, TranslatorFolderReplacesTextsWithoutOpeningAPack)
{
    WriteFileWithFolders(LangFolder() / "de.zip", "");
    // Shows both entry forms: number and text on one line (100), or the number alone with its text
    // on the next line (145). The comment line and the unknown number 70000 must not disturb the
    // entries around them.
    WriteFileWithFolders(
        LangFolder() / "Test" / "General.txt",
        "; test texts\n100 Quillmar Textverarbeitung\n\n145\nWarnung\n\n70000 unbekannt\n");
    WriteFileWithFolders(LangFolder() / "Test" / "Commands.txt", "100 ~ Neues Dokument\n");
    startup_.languageCode = "de";
    LoadUILanguagePack(startup_);

    EXPECT_TRUE(LanguagePackState().translatorMode);
    EXPECT_EQ(LanguagePackState().languageCode, "");
    EXPECT_EQ(LanguagePackState().savedLanguage, "");
    EXPECT_EQ(opened_, 0);
    EXPECT_STREQ(GetUIText(100), "Quillmar Textverarbeitung");
    EXPECT_STREQ(GetUIText(145), "Warnung");
    EXPECT_STREQ(GetUIText(146), "Error");

    // Only id 100 has an entry in Commands.txt, so 120 keeps the text of the packed table. The
    // same id asked for as ptNone or ptCommandHints is untouched too, since a translation applies
    // only to its own kind of text.
    std::string commands = PackTable({{100, "New document"}, {120, "Open document"}});
    EXPECT_EQ(GetResourceTextById(commands, 100, ptCommands), "Neues Dokument");
    EXPECT_EQ(GetResourceTextById(commands, 120, ptCommands), "Open document");
    EXPECT_EQ(GetResourceTextById(commands, 100, ptNone), "New document");
    EXPECT_EQ(GetResourceTextById(commands, 100, ptCommandHints), "New document");
}

TEST_F(LanguagePack, PackIsOpenedAndItsMembersExtractedOnce)
{
    WriteFileWithFolders(LangFolder() / "fr.zip", "");
    members_ = {{"Version.txt", "7"}, {"General.txt", "145 Avertissement ?\n"}};
    startup_.languageCode = "fr";
    LoadUILanguagePack(startup_);

    const TLanguagePackState &state = LanguagePackState();
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(state.languageCode, "fr");
    EXPECT_EQ(state.savedLanguage, "fr");
    EXPECT_EQ(state.version, 7);
    EXPECT_TRUE(state.frenchUI);
    EXPECT_STREQ(GetUIText(145), "Avertissement ?");

    // The load has already extracted General.txt, so the count is taken here and not assumed to be
    // zero.
    int before = extractions_;
    std::optional<WideString> general = FindLanguagePackFile("General.txt");
    ASSERT_TRUE(general);
    EXPECT_EQ(extractions_, before) << "an extracted member is not extracted again";
    EXPECT_FALSE(FindLanguagePackFile("Menus\\MAIN.txt"));
    EXPECT_FALSE(FindLanguagePackFile("..\\..\\secret.txt"));

    // rfind with position 0 can match only at the start, which makes this a "starts with" test.
    EXPECT_EQ(general->rfind(GetTempFolder(), 0), 0u)
        << "extracted into the run's temporary folder";
    // Worked out before the unload, which has to delete this folder together with the extracted
    // files.
    fs::path tempFolder = fs::path(U(*general)).parent_path();
    UnloadUILanguagePack();
    EXPECT_FALSE(fs::exists(tempFolder));
    EXPECT_FALSE(FindLanguagePackFile("General.txt"));
}

// The whole member must be digits: "12" gives 12, but the line break in "7\r\n" already turns the
// version into 0, just as a word does.
TEST_F(LanguagePack, VersionIsANumberAndNothingElse)
{
    WriteFileWithFolders(LangFolder() / "de.zip", "");
    startup_.languageCode = "de";
    for (auto [text, version] : {std::pair{"12", 12}, {"7\r\n", 0}, {"seven", 0}}) {
        members_ = {{"Version.txt", text}};
        LoadUILanguagePack(startup_);
        EXPECT_EQ(LanguagePackState().version, version) << text;
        EXPECT_FALSE(LanguagePackState().frenchUI);
        // Each round needs a fresh load, or the next Version.txt would not be read.
        UnloadUILanguagePack();
    }
}

// English is reached in two ways: as the stored code, and as a uilp value that overrides a stored
// "de". The en.zip in the folder must be ignored in both rounds, so the counters stay at zero
// throughout.
TEST_F(LanguagePack, EnglishNeverLoadsAPack)
{
    WriteFileWithFolders(LangFolder() / "en.zip", "");
    for (bool uilp : {false, true}) {
        startup_.languageCode = uilp ? "de" : "en";
        startup_.uilpGiven = uilp;
        startup_.uilpValue = "en";
        LoadUILanguagePack(startup_);
        EXPECT_EQ(opened_, 0);
        EXPECT_TRUE(downloads_.empty());
        EXPECT_EQ(LanguagePackState().savedLanguage, "");
        // Tells something in the second round only, where the flag was set and the load has to
        // clear it.
        EXPECT_FALSE(startup_.uilpGiven);
    }
}

// The number of downloads goes 1, 1, 2: the switch to a pack not yet on disk fetches it, a plain
// load reuses the file, and packOutdated fetches it again. The load clears both request flags, so
// one request is not carried out twice.
TEST_F(LanguagePack, SwitchOrOutdatedPackDownloadsIt)
{
    startup_.uilpGiven = true;
    startup_.uilpValue = "de";
    LoadUILanguagePack(startup_);
    EXPECT_EQ(downloads_, std::vector<AnsiString>{"lang/de.zip"});
    EXPECT_EQ(LanguagePackState().languageCode, "de");
    EXPECT_FALSE(startup_.uilpGiven);
    UnloadUILanguagePack();

    // The pack exists now; only the outdated mark fetches it again.
    startup_.languageCode = "de";
    LoadUILanguagePack(startup_);
    EXPECT_EQ(downloads_.size(), 1u);
    UnloadUILanguagePack();
    startup_.packOutdated = true;
    LoadUILanguagePack(startup_);
    EXPECT_EQ(downloads_.size(), 2u);
    EXPECT_FALSE(startup_.packOutdated);
}

// Neither de nor fr has a pack on disk and every download fails, so the switch can't succeed and
// the stored language can't be loaded either. Both codes end up empty and the built-in text shows.
TEST_F(LanguagePack, FailedDownloadFallsBackToEnglish)
{
    downloadSucceeds_ = false;
    startup_.languageCode = "fr";
    startup_.uilpGiven = true;
    startup_.uilpValue = "de";
    LoadUILanguagePack(startup_);
    EXPECT_EQ(opened_, 0);
    EXPECT_EQ(LanguagePackState().languageCode, "");
    EXPECT_EQ(LanguagePackState().savedLanguage, "");
    EXPECT_STREQ(GetUIText(145), "Warning");
}

// Separators, a backslash, a leading space and a dot each rule a code out before any path is built
// from it. Every code is tried as the stored language and as the uilp value at once.
TEST_F(LanguagePack, CodesThatAreNoSafeFileNamesMeanEnglish)
{
    WriteFileWithFolders(fs::path(root_) / "evil.zip", "");
    for (const char *code : {"../../evil", "de/x", "fr\\..", " fr", "de.zip"}) {
        startup_.languageCode = code;
        startup_.uilpGiven = true;
        startup_.uilpValue = code;
        LoadUILanguagePack(startup_);
        EXPECT_EQ(opened_, 0) << code;
        EXPECT_TRUE(downloads_.empty()) << code;
        EXPECT_EQ(LanguagePackState().savedLanguage, "") << code;
    }
    EXPECT_FALSE(fs::exists(LangFolder())) << "nothing was made for these codes";
}

TEST_F(LanguagePack, TranslationsMayNotChangeWhatLinksDo)
{
    // 2123 holds a link whose number the program fills in; 2059 holds none.
    WriteFileWithFolders(LangFolder() / "Test" / "General.txt",
                         "2123 [br][br][a][acmdstart]66[acmdend]Alle ungenutzten löschen[a]\n\n"
                         "2063 [a][acmdstart]5[acmdend]Ungenutzte[a]\n\n"
                         "2059 Formatvorlagen\n");
    // 2123 is refused because it has 66 where the built-in text has its placeholder, and 2063
    // because it adds a link to a text without one. A refused entry doesn't stop the valid 2059
    // after it.
    LoadUILanguagePack(startup_);
    EXPECT_STREQ(GetUIText(2123), UITextCatalogue().BuiltInText(2123));
    EXPECT_STREQ(GetUIText(2063), "Unused styles");
    EXPECT_STREQ(GetUIText(2059), "Formatvorlagen");

    // Overwrites the earlier file, so 2059 no longer has a translation. With %d kept in place,
    // 2123 is now accepted.
    WriteFileWithFolders(LangFolder() / "Test" / "General.txt",
                         "2123 [br][br][a][acmdstart]%d[acmdend]Alle ungenutzten löschen[a]\n");
    LoadUILanguagePack(startup_);
    // The bracketed marks have become control characters: [br] is \r, [a] is \x01, [acmdstart] is
    // \x02 and [acmdend] is \x03. The literal is split after \x03 because the A that follows is a
    // hex digit and would be read as part of the escape.
    EXPECT_STREQ(GetUIText(2123), "\r\r\x01\x02%d\x03"
                                  "Alle ungenutzten löschen\x01");
    EXPECT_STREQ(GetUIText(2059), "Styles") << "a new load starts from the built-in texts";
}

} // namespace
