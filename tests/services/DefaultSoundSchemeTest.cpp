// The default scheme fetched from a loopback HTTP server: installed and loaded, or, when
// the download fails or breaks off, nothing changed.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/SoundFixtures.h"

#include "foundation/ProgramEventIds.h"
#include "foundation/archives/DownloadFile.h"
#include "services/sounds/DefaultSoundScheme.h"
#include "services/sounds/TSoundManager.h"

#include <gtest/gtest.h>

using namespace sound_fixtures;

// The download runs for real against the loopback server, while the question and the progress
// display are replaced by recorders. The server's handler notes each path and answers with
// whatever reply holds at that moment, so a test sets reply before it downloads.
class DefaultSoundSchemeTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        LoadWinInet();
        how.server = "http://" + server.Host();
        how.ask = [this](const AnsiString &) {
            ++questions;
            return answer;
        };
        how.download = [](const AnsiString &url, const WideString &target) {
            return DownloadUrl(url, target, nullptr, doSilent);
        };
        how.startProgress = [this](const AnsiString &text) { progress.push_back(text); };
        how.endProgress = [this] { progress.push_back("end"); };
    }
    static std::string InstalledPath()
    {
        return platform::WideToUtf8(GetUserDataPath(u"Standard.qsn"));
    }
    static std::string Installed() { return ReadFile(InstalledPath()); }

    const std::string scheme = Scheme({{"COPY", TaggedWave('c')}});
    LoopbackReply reply;
    LoopbackHttpServer server{[this](const LoopbackRequest &request) {
        paths.push_back(request.path);
        return reply;
    }};
    std::vector<std::string> paths;
    DefaultSchemeDownload how;
    int questions = 0;
    bool answer = true;
    std::vector<AnsiString> progress;
    ManualClock clock;
    RecordingAudioOutput output;
    TSoundManager manager;
};

TEST_F(DefaultSoundSchemeTest, InstallsAndLoadsTheScheme)
{
    reply.body = scheme;
    // Disabling the event beforehand shows that installing clears the disabled events; otherwise
    // the empty list checked below would prove nothing.
    manager.Settings().SetDisabled(evCopy, true);
    ASSERT_TRUE(DownloadDefaultSoundScheme(manager, false, how));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(paths, (std::vector<std::string>{"/download/sounds/Standard.qsn"}));
    EXPECT_EQ(progress, (std::vector<AnsiString>{"Downloading sound scheme ...", "end"}));
    EXPECT_EQ(Installed(), scheme);
    EXPECT_EQ(manager.Settings().SchemeFile, u"Standard.qsn");
    EXPECT_TRUE(manager.Settings().DisabledEvents.empty());
    // Playing the event shows that the scheme was loaded into the manager as well as written to
    // disk.
    EXPECT_TRUE(manager.PlayEvent(evCopy));

    // Once it is there, only a forced download fetches it again, without asking.
    EXPECT_FALSE(DownloadDefaultSoundScheme(manager, false, how));
    EXPECT_TRUE(DownloadDefaultSoundScheme(manager, true, how));
    EXPECT_EQ(questions, 1);
    // Of the three calls only the first and the forced one reached the server, and the question
    // was asked only for the first.
    EXPECT_EQ(paths.size(), 2u);
}

TEST_F(DefaultSoundSchemeTest, NoAnswerNoServerNoDownload)
{
    answer = false;
    EXPECT_FALSE(DownloadDefaultSoundScheme(manager, false, how));
    // The second call is forced and so does not depend on the answer; it is the empty server that
    // stops it. Neither call may send a request.
    how.server.clear();
    EXPECT_FALSE(DownloadDefaultSoundScheme(manager, true, how));
    EXPECT_TRUE(paths.empty());
}

TEST_F(DefaultSoundSchemeTest, FailedOrCutDownloadsChangeNothing)
{
    // The installed file, the chosen scheme and the disabled event all differ from what a
    // successful install would leave, so a partial change would show.
    const std::string old = Scheme({{"PASTE", TaggedWave('p')}});
    ForceFolders(ExtractFilePath(GetUserDataPath(u"Standard.qsn")));
    WriteFile(InstalledPath(), old);
    manager.Settings().SchemeFile = u"Other.qsn";
    manager.Settings().SetDisabled(evPaste, true);
    LoopbackReply missing;
    missing.status = 404;
    LoopbackReply cut;
    cut.body = scheme;
    // The server sends only half of the body, so this download starts normally and breaks off,
    // unlike the 404.
    cut.sendOnly = scheme.size() / 2;
    for (const LoopbackReply &failing : {missing, cut}) {
        reply = failing;
        // Forced, because a scheme file is already installed and an unforced call would return
        // without a request.
        EXPECT_FALSE(DownloadDefaultSoundScheme(manager, true, how));
        EXPECT_EQ(Installed(), old);
        EXPECT_EQ(manager.Settings().SchemeFile, u"Other.qsn");
        EXPECT_TRUE(manager.Settings().IsDisabled(evPaste));
        // The progress display is closed after a failure too.
        EXPECT_EQ(progress.back(), "end");
    }
}
