// The update check against a loopback HTTP server: the information file read into the
// command's answers and the news lists, damaged and oversized files, a server that is
// down, the setup download with its abort question, and the update log at start-up.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/LoopbackHttpServer.h"

#include "foundation/ModalResult.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/settings/TIniFile.h"
#include "services/updates/SetupDownload.h"
#include "services/updates/UpdateCheck.h"
#include "services/updates/UpdateLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// News age is counted back from this fixed day: an item of 16 November 2026 is exactly 30 days
// old.
const QDate kToday(2026, 12, 16);

// Polls every 5 ms and gives up after 20 seconds without reporting it, so the caller has to check
// the outcome with its own expectation.
void WaitUntil(const std::function<bool()> &done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The fixture's server and news lists on a fixed day; logs what the command shows and
// answers every question with Yes.
class LoggingUpdateServices final : public UpdateCheckEnvironment, public UpdateCheckDialogs
{
public:
    LoggingUpdateServices(const AnsiString &server, AnsiString &seen, AnsiString &hidden,
                          std::vector<AnsiString> &log)
        : server_(server), seen_(seen), hidden_(hidden), log_(log)
    {
    }

    AnsiString Server() override { return server_; }
    QDate Today() override { return kToday; }
    AnsiString &SeenNews() override { return seen_; }
    AnsiString &HiddenNews() override { return hidden_; }
    AnsiString LanguagePack() override { return {}; }
    void LanguagePackOutdated(int32_t) override {}
    // Lets the command sit out its download in the test thread, with the same time limit as the
    // tests themselves.
    void Wait(const std::function<bool()> &done) override { WaitUntil(done); }

    void ShowContacting(const AnsiString &host) override { log_.push_back("contact " + host); }
    void HideContacting() override { log_.push_back("hide"); }
    void RemoveUpdateNotifications() override { log_.push_back("remove 0 2"); }
    void Error(const AnsiString &text) override { log_.push_back("error " + text); }
    void Inform(const AnsiString &text) override { log_.push_back("inform " + text); }
    bool AskYesNo(const AnsiString &question) override
    {
        log_.push_back("ask " + question);
        // Yes leads the command on to the page, so a question in the log is followed by an open
        // entry.
        return true;
    }
    void OpenUrl(const AnsiString &url) override { log_.push_back("open " + url); }
    void ShowUpdateForm(const TUpdateInfo &info) override
    {
        log_.push_back("form " + info.newestVersion);
    }

private:
    // The strings are held by reference: a test can assign server or seen after this object is
    // built, and the next check uses the new value. Changes that a check makes to the news lists
    // reach the test the same way.
    const AnsiString &server_;
    AnsiString &seen_;
    AnsiString &hidden_;
    std::vector<AnsiString> &log_;
};

// Joins a loopback server, the logging services and the strings they share. A test sets file and,
// where needed, server or the news lists, runs a TUpdateCheck, then looks at its info, its state
// and the log.
class UpdateCheckTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        LoadWinInet();
        // The download status is shared by the whole program, so it is put back to idle before and
        // after a test to keep one download's state out of the next test.
        DownloadThreadStatus().SetState(dtsIdle);
    }
    void TearDown() override
    {
        DownloadThreadStatus().SetState(dtsIdle);
        ScratchFolders::TearDown();
    }

    std::string file;
    // The reply is made from the value that file has when the request arrives, so one server can
    // serve a different file for each case.
    LoopbackHttpServer http{[this](const LoopbackRequest &request) {
        paths.push_back(request.path);
        return FileReply(file, request);
    }};
    std::vector<std::string> paths;
    // The address comes from the running server, so http has to be declared, and thereby
    // constructed, before this member.
    AnsiString server = "http://" + http.Host();
    AnsiString seen, hidden;
    std::vector<AnsiString> log;
    LoggingUpdateServices services{server, seen, hidden, log};
};

// Writes a section that counts as a release because it has a Version. The date is a number in
// year, month, day order: 20260601 is 1 June 2026.
std::string Release(int n, const std::string &version, int date, const std::string &details)
{
    return "[Update_" + std::to_string(n) + "]\nVersion=" + version +
           "\nRelease_Date=" + std::to_string(date) + "\nDetails=" + details + "\n";
}

// Writes a section that counts as news: it has an ID and no Version. The double bar in Details
// marks a line break.
std::string News(int n, const std::string &id, int date)
{
    return "[Update_" + std::to_string(n) + "]\nRelease_Date=" + std::to_string(date) +
           "\nDetails=News " + id + "||second line\nID=" + id + "\nURL=https://example.org/" + id +
           "\n";
}

TEST_F(UpdateCheckTest, TheCommandAnswersByWhatTheFileLists)
{
    const std::string older =
        Release(1, "4.4.2.0", 20260101, "old") + Release(2, "4.4.3.7", 20260601, "this one");
    struct Case
    {
        const char *name;
        std::string general;
        std::string sections;
        std::vector<AnsiString> tail; // what follows contact, hide and removal
    };
    // The last case has both a newer beta and a newer release: the release form appears and the
    // beta is not mentioned. A beta equal to the own version is treated like no beta.
    const std::vector<Case> cases = {
        {"own version and older",
         "Update_Count=2\n",
         older,
         {"inform You are using the latest version of Quillmar.\r\rPlease try checking at a "
          "later date."}},
        {"beta equal to the own version",
         "Update_Count=2\nBeta_Version=4.4.3.7\n",
         older,
         {"inform You are using the latest version of Quillmar.\r\rPlease try checking at a "
          "later date."}},
        {"a newer beta",
         "Update_Count=2\nBeta_Version=4.4.3.8\nBeta_URL=https://b.example/\n",
         older,
         {"ask You are using the latest public version of Quillmar.\r\rBut a new beta version "
          "of Quillmar - 4.4.3.8 - is available for download.\r\rWould you like to visit the "
          "Betatesting page of the Quillmar site for information on this new beta version?",
          "open https://b.example/"}},
        {"a newer release",
         "Update_Count=3\nBeta_Version=9.0\n",
         older + Release(3, "4.5.0.0", 20261201, "new"),
         {"form 4.5.0.0"}},
    };
    for (const Case &c : cases) {
        file = "[General]\n" + c.general + c.sections;
        log.clear();
        // Each case needs a fresh object, because a finished command leaves its mode and state
        // behind.
        TUpdateCheck check(services, services);
        check.CheckForUpdatesCommand();
        // These three entries come first whatever the file says: the contact notice is shown, then
        // hidden, and old notifications are removed before the answer.
        std::vector<AnsiString> expected = {"contact 127.0.0.1", "hide", "remove 0 2"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expected) << c.name;
        EXPECT_EQ(check.checkMode, ucmDone) << c.name;
        EXPECT_EQ(check.infoState, uisRead) << c.name;
    }
    EXPECT_EQ(paths.back(), "/update_quillmar_en.txt");
    EXPECT_TRUE(fs::is_empty(platform::WideToUtf8(GetTempFolder()))) << "the file is deleted";
}

TEST_F(UpdateCheckTest, NewerReleasesAreListedNewestFirst)
{
    // Section 1 is the own version and sections 2 and 3 are newer. Section 4 has a lower number
    // than the own version but follows newer ones, and is listed all the same.
    file = "[General]\nUpdate_Count=4\nUpdate_URL=/download/setup.bin\nSnd_Size=1234\n" +
           Release(1, "4.4.3.7", 20260101, "current") +
           Release(2, "4.4.3.9", 20260301, "fix A||fix B") +
           Release(3, "4.5.0.0", 20260601, "big") + Release(4, "4.4.0.0", 20260701, "patch");
    TUpdateCheck check(services, services);
    check.StartUpdateCheck();
    // The transfer may still be running at this point; ProcessUpdateInfo has to see it through
    // before the state below can be uisRead.
    check.ProcessUpdateInfo();
    ASSERT_EQ(check.infoState, uisRead);
    const TUpdateInfo &info = check.info;
    EXPECT_TRUE(info.newer);
    EXPECT_EQ(info.newestVersion, "4.4.0.0") << "the last section once newer was seen";
    EXPECT_EQ(info.setupPath, "/download/setup.bin");
    EXPECT_EQ(info.standardSchemeSize, 1234);
    // The details text is one string, so the order of releases is checked through the positions of
    // their headings. The last section of the file must stand at position 0.
    const size_t patch = info.details.find("Version 4.4.0.0 (released on ");
    const size_t big = info.details.find("Version 4.5.0.0 (released on ");
    const size_t fix = info.details.find("Version 4.4.3.9 (released on ");
    EXPECT_EQ(patch, 0u);
    EXPECT_LT(patch, big);
    EXPECT_LT(big, fix);
    // A heading is followed by a dashed line, the details with each double bar turned into a line
    // break, and an empty line.
    EXPECT_NE(info.details.find(")\r\n-------\r\nfix A\r\nfix B\r\n\r\n"), AnsiString::npos);
    EXPECT_EQ(info.details.find("current"), AnsiString::npos);
}

TEST_F(UpdateCheckTest, OldNewsLeavesBothListsAndHiddenNewsIsNotListed)
{
    // Ids in both lists are separated by double bars. The id gone has no section in the file, and
    // other has none either, so their age is unknown and they must stay.
    seen = "old||fresh||gone";
    hidden = "old||hidden||other";
    // Measured from 16 December 2026, old is 76 days back and expires, fresh is 6 days back, and
    // hidden and edge are exactly 30.
    file = "[General]\nUpdate_Count=4\n" + News(1, "old", 20261001) + News(2, "fresh", 20261210) +
           News(3, "hidden", 20261116) + News(4, "edge", 20261116);
    TUpdateCheck check(services, services);
    check.StartUpdateCheck();
    check.ProcessUpdateInfo();
    ASSERT_EQ(check.infoState, uisRead);
    ASSERT_EQ(check.info.news.size(), 2u);
    EXPECT_EQ(check.info.news[0].id, "fresh");
    // Unlike the text of releases, the details of news keep their double bars at this stage.
    EXPECT_EQ(check.info.news[0].details, "News fresh||second line");
    EXPECT_EQ(check.info.news[0].url, "https://example.org/fresh");
    EXPECT_EQ(check.info.news[1].id, "edge") << "30 days old still counts";
    EXPECT_EQ(seen, "fresh||gone") << "only ids of old items named in the file leave";
    // The hidden item is still recent, so its id stays in the list and keeps the item out of the
    // news.
    EXPECT_EQ(hidden, "hidden||other");
    EXPECT_FALSE(check.info.newer);
}

TEST_F(UpdateCheckTest, DamagedFilesReadWhatIsThereAndNeverCrash)
{
    struct Case
    {
        const char *name;
        std::string file;
        uint8_t state;
        size_t news;
    };
    // Ten bytes above the limit are enough to have the file refused as a whole, which is the one
    // case here that ends in uisFailed.
    std::string huge(kMaxUpdateInfoBytes + 10, 'x');
    std::string garbage;
    // 37 is odd, so any 256 consecutive steps produce each byte value once, zero included. The
    // sequence is the same in every run, so a failure can be repeated.
    for (int i = 0; i < 5000; ++i)
        garbage += char((i * 37) & 0xFF);
    // A huge count must not cause a loop over sections that do not exist, and a negative one reads
    // none although a section is there. A size that is not a number becomes 0.
    const std::vector<Case> cases = {
        {"missing keys", "[General]\n", uisRead, 0},
        {"count far beyond the sections",
         "[General]\nUpdate_Count=2147483647\nSnd_Size=x\n" + News(1, "n", 20261215), uisRead, 1},
        {"negative count", "[General]\nUpdate_Count=-5\n" + News(1, "n", 20261215), uisRead, 0},
        {"truncated", "[General]\nUpdate_Count=2\n[Update_1]\nVersion=5.0\nRelease_Da", uisRead, 0},
        {"binary", garbage, uisRead, 0},
        {"larger than any information file", huge, uisFailed, 0},
    };
    for (const Case &c : cases) {
        file = c.file;
        TUpdateCheck check(services, services);
        check.StartUpdateCheck();
        check.ProcessUpdateInfo();
        EXPECT_EQ(check.infoState, c.state) << c.name;
        EXPECT_EQ(check.info.news.size(), c.news) << c.name;
        EXPECT_EQ(check.info.standardSchemeSize, 0) << c.name;
        // A failed read must not announce a newer version.
        EXPECT_FALSE(check.info.newer && c.state == uisFailed) << c.name;
    }
    // A file cut in the middle of a newer release still names it.
    file = "[General]\nUpdate_Count=1\n[Update_1]\nVersion=5.0\nRelease_Date=2026";
    TUpdateCheck check(services, services);
    check.StartUpdateCheck();
    check.ProcessUpdateInfo();
    EXPECT_TRUE(check.info.newer);
    // The cut date 2026 has no month and day, so the heading is built with an empty date instead
    // of being dropped.
    EXPECT_NE(check.info.details.find("Version 5.0 (released on )"), AnsiString::npos);
}

TEST_F(UpdateCheckTest, AServerThatIsDownFailsQuietlyInTheBackgroundAndLoudlyForTheCommand)
{
    {
        // The server lives only to the end of this block. What remains is a well-formed loopback
        // address at which nothing listens any more.
        LoopbackHttpServer gone{[](const LoopbackRequest &) { return LoopbackReply{}; }};
        server = "http://" + gone.Host();
    }
    TUpdateCheck background(services, services);
    background.StartUpdateCheck();
    // Starting returns before the connection attempt has failed, so the state is still
    // uisDownloading here.
    EXPECT_EQ(background.infoState, uisDownloading);
    // The background path waits for the transfer by itself, so the result is picked up from a
    // download that has already ended.
    WaitUntil([&] { return !background.DownloadRunning(); });
    background.ProcessUpdateInfo();
    EXPECT_EQ(background.infoState, uisFailed);
    EXPECT_TRUE(log.empty()) << "nothing asked or shown";

    TUpdateCheck command(services, services);
    command.CheckForUpdatesCommand();
    // Three entries are the usual contact, hide and removal; the fourth is the error, which the
    // background check above did not show.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3], "error Cannot connect to the remote host 127.0.0.1.\rPlease make sure "
                      "that your computer is online, and your security software (antivirus, "
                      "firewall, etc) does not prevent Quillmar from accessing the internet.");

    // Without a server address nothing is fetched at all.
    server.clear();
    TUpdateCheck none(services, services);
    none.StartUpdateCheck();
    none.ProcessUpdateInfo();
    // An empty address ends in the same failed state as a server that does not answer.
    EXPECT_EQ(none.infoState, uisFailed);
}

TEST(UpdateAddressTest, OnlyPlainPathsOnTheConfiguredServer)
{
    // The address includes a port, which must survive in the full download address but not in the
    // host name shown to the user.
    const AnsiString server = "https://updates.example:8443";
    EXPECT_EQ(AddressOnServer(server, "/dl/setup.bin"),
              "https://updates.example:8443/dl/setup.bin");
    // One slash joins the two parts, whether the server ends in one and the path lacks it or the
    // other way round.
    EXPECT_EQ(AddressOnServer(server + "/", "dl/setup.bin"),
              "https://updates.example:8443/dl/setup.bin");
    // An empty result means refusal. Refused are full addresses, parent folder steps, spaces,
    // backslashes, an empty path, and a leading double slash, after which URL rules expect a host
    // name.
    for (const char *path :
         {"https://evil.example/setup", "/a/../../setup", "/a b", "/a\\b", "", "//evil.example/x"})
        EXPECT_EQ(AddressOnServer(server, path), "") << path;
    EXPECT_EQ(AddressOnServer("", "/x"), "");
    EXPECT_EQ(HostOfServer(server), "updates.example");
    EXPECT_EQ(HostOfServer("host.example"), "host.example");
    // The query after the question mark is not part of the file name, while inner dots are kept.
    EXPECT_EQ(SetupFileName("/dl/quillmar-setup.tar.gz?x=1"), u"quillmar-setup.tar.gz");
    // A path that ends without a usable name, be it empty or two dots, gets the standard name.
    EXPECT_EQ(SetupFileName("/dl/"), u"Quillmar Word Processor Setup");
    EXPECT_EQ(SetupFileName("/dl/.."), u"Quillmar Word Processor Setup");
}

// Saves into the home's "Downloads" under the root and logs the questions: the abort
// question answered as told, a worker's question with Cancel.
class LoggingSetupDownloadHost final : public SetupDownloadHost
{
public:
    LoggingSetupDownloadHost(const std::string &root, std::vector<AnsiString> &log)
        : root_(root), log_(log)
    {
    }

    int32_t Ask(const AnsiString &text, uint8_t, uint16_t) override
    {
        log_.push_back(text);
        return mrCancel;
    }
    bool AskYesNo(const AnsiString &question) override
    {
        log_.push_back(question);
        return abortAnswer;
    }
    WideString DownloadFolder() override
    {
        return platform::Utf8ToWide(root_ + "/home/Downloads/");
    }

    // Read when the question is asked, so a test can still set it after the host has been built.
    bool abortAnswer = false;

private:
    // A reference, so a value assigned to the fixture's root_ after this member is constructed is
    // seen as well.
    const std::string &root_;
    std::vector<AnsiString> &log_;
};

// Extends the update check fixture by the host of the setup download. Its questions go into the
// same log that the update services write to.
class SetupDownloadTest : public UpdateCheckTest
{
protected:
    std::string Root() const { return root_; }

    // Polls until an event other than Running arrives and returns that event, because it is
    // remembered from the very call that ended the wait. If the time limit passes first, the
    // result is Running and the caller's expectation fails.
    TSetupDownloadEvent PollToEnd(TSetupDownload &download)
    {
        TSetupDownloadEvent event = TSetupDownloadEvent::Running;
        WaitUntil([&] { return (event = download.Poll()) != TSetupDownloadEvent::Running; });
        return event;
    }

    LoggingSetupDownloadHost setupHost{root_, log};
};

TEST_F(SetupDownloadTest, NoToTheAbortQuestionFinishesAndTheFileIsMovedNotRun)
{
    std::string setup(300000, 's');
    // The content begins like an ELF program, so the permission check below concerns a file that
    // could otherwise be started. The literal is split because E is a hex digit and would join the
    // escape.
    setup.replace(0, 4,
                  "\x7F"
                  "ELF");
    LoopbackHttpServer slow{[&](const LoopbackRequest &request) {
        // The delay keeps the transfer running long enough for QueryClose to find it unfinished
        // and ask.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return FileReply(setup, request);
    }};
    TSetupDownload download(&setupHost);
    ASSERT_TRUE(download.Start("http://" + slow.Host(), "/dl/quillmar-setup.bin", nullptr));
    // No is the answer set by default: the window must stay open and the transfer must go on
    // undisturbed.
    EXPECT_FALSE(download.QueryClose());
    EXPECT_EQ(log, (std::vector<AnsiString>{"Do you really want to abort updating Quillmar?"}));
    ASSERT_EQ(PollToEnd(download), TSetupDownloadEvent::Finished);
    const fs::path saved = platform::WideToUtf8(download.SavedFile());
    EXPECT_EQ(saved.filename(), "quillmar-setup.bin");
    EXPECT_EQ(saved.parent_path().filename(), "Downloads");
    EXPECT_EQ(ReadFile(saved.string()), setup);
    // Only the three execute bits are compared; the read and write bits may differ with the user's
    // mask.
    EXPECT_EQ(fs::status(saved).permissions() &
                  (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
              fs::perms::none);
    EXPECT_TRUE(download.QueryClose()) << "once finished it closes without asking";
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(DownloadThreadStatus().State(), dtsIdle);

    // A second download does not replace the first file.
    TSetupDownload again(&setupHost);
    ASSERT_TRUE(again.Start("http://" + slow.Host(), "/dl/quillmar-setup.bin", nullptr));
    ASSERT_EQ(PollToEnd(again), TSetupDownloadEvent::Finished);
    // The number goes before the extension, so the second copy keeps its file type.
    EXPECT_EQ(fs::path(platform::WideToUtf8(again.SavedFile())).filename(),
              "quillmar-setup (2).bin");
}

TEST_F(SetupDownloadTest, YesToTheAbortQuestionStopsTheTransfer)
{
    setupHost.abortAnswer = true;
    // With 1000 of 500000 bytes sent and the rest held back, the transfer cannot finish by itself;
    // only the abort can end it.
    LoopbackHttpServer stalling{[](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.body = std::string(500000, 'x');
        reply.sendOnly = 1000;
        reply.stall = true;
        return reply;
    }};
    TSetupDownload download(&setupHost);
    ASSERT_TRUE(download.Start("http://" + stalling.Host(), "/setup.bin", nullptr));
    // Gives the worker time to receive the first bytes, so the abort meets a transfer that is
    // under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(download.QueryClose());
    // QueryClose has to end the stalled worker itself. The wide limit allows for a slow machine
    // but not for a wait without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(download.Downloading());
    // An aborted download must leave nothing in the target folder, not even the part already
    // received.
    EXPECT_FALSE(fs::exists(Root() + "/home/Downloads/setup.bin"));
    EXPECT_EQ(DownloadThreadStatus().State(), dtsIdle);
    // A path that is not on the configured server starts nothing.
    TSetupDownload elsewhere(&setupHost);
    EXPECT_FALSE(elsewhere.Start(server, "https://evil.example/setup.bin", nullptr));
}

// Lays out the installation's common, hidden and public folders, the user's two folders, and a
// folder named outside that belongs to none of them. The helpers write logs and stamps in the
// binary forms that the update log code reads.
class UpdateLogTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        base = Make("log");
        for (const char *name : {"common", "common/Hidden", "common/Public/Templates", "appdata",
                                 "data/Templates", "outside"})
            fs::create_directories(base + "/" + name);
        // The values are matched by position: common, hidden, public, user application data, user
        // data. The paths end in a slash.
        folders = {W(base + "/common/"), W(base + "/common/Hidden/"), W(base + "/common/Public/"),
                   W(base + "/appdata/"), W(base + "/data/")};
    }
    // Builds a section header: a star and the eight bytes of the date as 16 hex digits in memory
    // order. On a little-endian machine 1.25 gives *000000000000F43F.
    static std::string Header(double dateTime)
    {
        unsigned char bytes[8];
        std::memcpy(bytes, &dateTime, 8);
        // Each snprintf writes two digits and a terminator that the next one overwrites. The last
        // terminator needs the 18th place and is not part of the returned 17 characters.
        char text[18];
        text[0] = '*';
        for (int i = 0; i < 8; ++i)
            std::snprintf(text + 1 + 2 * i, 3, "%02X", bytes[i]);
        return std::string(text, 17);
    }
    // A stamp file is nothing but the eight raw bytes of the date, without text or line end.
    static void Stamp(const std::string &folder, double dateTime)
    {
        std::ofstream(folder + "/install_stamp", std::ios::binary)
            .write(reinterpret_cast<const char *>(&dateTime), 8);
    }
    void Put(const std::string &name, const std::string &text)
    {
        std::ofstream(base + "/" + name, std::ios::binary) << text;
    }
    std::string Get(const std::string &name) { return ReadFile(base + "/" + name); }

    std::string base;
    UpdateLogFolders folders;
};

TEST_F(UpdateLogTest, NewerSectionsCopyPublicFilesOnceAndNothingOutside)
{
    // The installation is at 46000.5 and the user at 45000, so there is something to do. The
    // section dated 44000 is behind the user's stamp and skipped; the one dated 45500 applies.
    Stamp(base + "/common/Hidden", 46000.5);
    Stamp(base + "/appdata", 45000.0);
    Put("common/Hidden/extra.dat", "hidden data");
    Put("common/Public/Templates/Letter.rtf", "new letter");
    Put("common/Public/Normal.rtf", "new normal");
    Put("common/Public/Kept.txt", "new kept");
    Put("common/Public/Old.txt", "old section");
    Put("data/Kept.txt", "user's own");
    Put("data/Normal.rtf", "user's normal");
    Put("outside/secret", "secret");
    const std::string pub = base + "/common/Public/";
    // Both kinds of line end appear on purpose. The two secret lines, one climbing out of the
    // public folder and one naming the other folder outright, must copy nothing, and a line that
    // merely starts with a star must not open a section.
    Put("common/Update.log", Header(44000) + "\n" + pub + "Old.txt\n" + Header(45500) + "\r\n" +
                                 pub + "Templates/Letter.rtf\r\n" + pub + "Normal.rtf\n" + pub +
                                 "Kept.txt !\n" + pub + "../../outside/secret\n" + base +
                                 "/outside/secret\n*NOTAHEADER00000\n");
    int registered = 0;
    ASSERT_TRUE(ProcessUpdateLog(folders, [&] { ++registered; }));
    // The callback runs once per processed log, not once per copied file.
    EXPECT_EQ(registered, 1);
    // The path below the public folder is repeated below the user's data folder.
    EXPECT_EQ(Get("data/Templates/Letter.rtf"), "new letter");
    EXPECT_EQ(Get("data/Normal.rtf"), "new normal") << "overwritten";
    EXPECT_EQ(Get("data/Kept.txt"), "user's own") << "\"!\" copies only a missing file";
    EXPECT_FALSE(fs::exists(base + "/data/Old.txt")) << "a section older than the user's stamp";
    EXPECT_FALSE(fs::exists(base + "/data/secret"));
    EXPECT_FALSE(fs::exists(base + "/outside/outside"));
    // Files from the hidden folder reach the user's application data without being named in the
    // log.
    EXPECT_EQ(Get("appdata/extra.dat"), "hidden data");
    // Taking over the installation's stamp is what makes the second call below return false.
    EXPECT_DOUBLE_EQ(ReadInstallStamp(folders.userAppData), 46000.5);

    // Processed once: the stamps now agree.
    Put("data/Normal.rtf", "changed again");
    EXPECT_FALSE(ProcessUpdateLog(folders, [&] { ++registered; }));
    EXPECT_EQ(Get("data/Normal.rtf"), "changed again");
    EXPECT_EQ(registered, 1);
}

TEST_F(UpdateLogTest, StampsAndHeaders)
{
    EXPECT_EQ(ReadInstallStamp(folders.hidden), 0.0) << "missing";
    // Five bytes are too few for a date, so the stamp counts as missing and reads 0.0.
    Put("common/Hidden/install_stamp", "short");
    EXPECT_EQ(ReadInstallStamp(folders.hidden), 0.0);
    // Both stamps read 0.0 here, so the installation is not newer and nothing is processed.
    EXPECT_FALSE(ProcessUpdateLog(folders, {}));
    // A path before the first header belongs to no section and is dropped, as is a line with a
    // lone exclamation mark, which names no file. A header at the very end counts even without a
    // line break and gives an empty section.
    const std::vector<TUpdateLogSection> sections =
        ParseUpdateLog("/before/any/header\n" + Header(1.25) + "\n/a\n/b !\n!\n" + Header(2.5));
    ASSERT_EQ(sections.size(), 2u);
    // The date travels as raw bytes, so exact equality can be expected.
    EXPECT_EQ(sections[0].dateTime, 1.25);
    ASSERT_EQ(sections[0].files.size(), 2u);
    EXPECT_EQ(sections[0].files[1].path, u"/b");
    EXPECT_TRUE(sections[0].files[1].onlyWhenMissing);
    EXPECT_TRUE(sections[1].files.empty());
}

} // namespace
