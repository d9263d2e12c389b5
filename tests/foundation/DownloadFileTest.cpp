/*
 * Runs DownloadFile against a loopback HTTP server whose handlers break, stall, redirect or hide
 * the length, and checks the target file, the questions asked and the requests made. Tests on the
 * calling thread answer questions through AnsweringMessageBox. Worker tests instead steer the
 * download through the shared DownloadThreadStatus record, whose state must be set before the
 * thread starts. Throughout, a failed download must leave an existing target as it was.
 */
#include "foundation/archives/DownloadFile.h"

#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "platform/Unicode.h"

#include "ScratchFolders.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Builds repeatable bytes that differ by salt. The i / 7 term breaks the 256-byte cycle of i *
// 131, so pieces joined at a wrong offset are likely to show. With salt 1, byte 7 is (917 + 1 + 1)
// & 0xFF = 151.
std::string Pattern(size_t size, char salt)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 7 + salt) & 0xFF);
    return bytes;
}

const std::string kFile = Pattern(200000, 1);
// Shorter than kFile but longer than the 100,000 bytes after which the connection breaks, so the
// resuming offset still lies inside it and the length gives the change away.
const std::string kChangedFile = Pattern(150000, 2);
const std::string kOldTarget = "the old target";

using Replies = std::vector<LoopbackHttpServer::Handler>;

LoopbackHttpServer::Handler Serve(const std::string &content)
{
    // The content is copied into the handler, which may therefore outlive the argument.
    return [content](const LoopbackRequest &request) { return FileReply(content, request); };
}

// The file announced whole, but the connection breaks (or stalls) after `sent` bytes.
LoopbackHttpServer::Handler BreakAfter(size_t sent, bool stall = false)
{
    return [sent, stall](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.body = kFile;
        // The body stays whole so that the full length is announced; only the sending is cut
        // short.
        reply.sendOnly = sent;
        reply.stall = stall;
        return reply;
    };
}

// The file without its length: the end of the connection ends it.
LoopbackHttpServer::Handler Unannounced()
{
    return [](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.body = kFile;
        reply.contentLength = false;
        return reply;
    };
}

LoopbackHttpServer::Handler Status(int status, std::vector<std::string> headers = {})
{
    return [status, headers](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.status = status;
        reply.headers = headers;
        // Differs from both files and from the old target, so an error page saved by mistake would
        // be noticed.
        reply.body = "not the file";
        return reply;
    };
}

// Records what the progress display was told.
class ProgressRecord : public TDownloadProgress
{
public:
    void SetRange(int64_t maximum, int64_t position) override
    {
        std::lock_guard lock(mutex);
        // Calls are collected rather than overwritten, so a test can tell that the range was set
        // exactly once.
        ranges.emplace_back(maximum, position);
    }
    void SetPosition(int64_t position) override
    {
        std::lock_guard lock(mutex);
        last = position;
    }
    std::mutex mutex;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    int64_t last = 0;
};

// Gives each test a scratch target and an idle status record. The record is shared by the whole
// process, so a state left by a worker test would otherwise carry over into the next download.
class DownloadFileTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        EnsureGuiApp();
        LoadWinInet();
        target_ = root_ + "/downloads/sub/file.bin";
        DownloadThreadStatus().SetState(dtsIdle);
    }
    void TearDown() override
    {
        DownloadThreadStatus().SetState(dtsIdle);
        ScratchFolders::TearDown();
    }

    void WriteOldTarget()
    {
        fs::create_directories(fs::path(target_).parent_path());
        // Opening truncates what an earlier case left, and the temporary stream closes at the end
        // of the statement, so the text is on disk before the download starts.
        std::ofstream(target_, std::ios::binary) << kOldTarget;
    }
    // A missing target reads as an empty string.
    std::string ReadTarget() const
    {
        std::ifstream in(target_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Besides the target, nothing may be left in its folder.
    size_t FilesBesideTarget() const
    {
        // The folder must exist, since directory_iterator throws otherwise.
        size_t count = 0;
        for (const auto &entry : fs::directory_iterator(fs::path(target_).parent_path()))
            count += entry.path() != fs::path(target_);
        return count;
    }

    std::string target_;
};

struct DownloadCase
{
    const char *name;
    Replies replies; // by request; the last one answers every later request
    // One per question, in order; once they are used up the test answers mrAbort, so an unexpected
    // question cannot cause endless retries.
    std::vector<int32_t> answers;
    uint32_t options;
    TDownloadLimits limits;
    bool succeeds;
    const std::string *content;      // the target afterwards when it succeeds
    std::vector<std::string> ranges; // of the requests the server saw
    size_t questions;
};

TEST_F(DownloadFileTest, AttemptsQuestionsAndResumption)
{
    TDownloadLimits quick;
    // Keeps the stalled case down to about a second.
    quick.stallSeconds = 1;
    TDownloadLimits small;
    // Far below the 200,000 bytes of kFile, so both the announced and the unannounced download
    // must go over it.
    small.maxBytes = 1000;
    const std::vector<DownloadCase> cases = {
        {"whole file", {Serve(kFile)}, {}, 0, {}, true, &kFile, {""}, 0},
        {"break after 100,000 bytes, Retry resumes there",
         {BreakAfter(100000), Serve(kFile)},
         {mrRetry},
         0,
         {},
         true,
         &kFile,
         {"", "bytes=100000-"},
         1},
        {"changed length on resuming starts again at 0",
         {BreakAfter(100000), Serve(kChangedFile)},
         {mrRetry},
         0,
         {},
         true,
         &kChangedFile,
         {"", "bytes=100000-", ""},
         1},
        {"a 200 answer to the range starts again at 0",
         {BreakAfter(100000),
          [](const LoopbackRequest &) {
              // Ignores the requested range and sends the whole changed file from its first byte.
              // Appending it to the 100,000 bytes already received would corrupt the target.
              LoopbackReply reply;
              reply.body = kChangedFile;
              return reply;
          }},
         {mrRetry},
         0,
         {},
         true,
         &kChangedFile,
         {"", "bytes=100000-"},
         1},
        {"break with Abort fails", {BreakAfter(100000)}, {mrAbort}, 0, {}, false, nullptr, {""}, 1},
        {"short body fails silently", {BreakAfter(500)}, {}, doSilent, {}, false, nullptr, {""}, 0},
        {"stall ends as a read failure",
         {BreakAfter(1000, true)},
         {},
         doSilent,
         quick,
         false,
         nullptr,
         {""},
         0},
        {"404 fails without a question", {Status(404)}, {}, 0, {}, false, nullptr, {""}, 0},
        {"redirect on the same scheme is followed",
         {Status(302, {"Location: /moved"}), Serve(kFile)},
         {},
         0,
         {},
         true,
         &kFile,
         {"", ""},
         0},
        {"redirect to another scheme fails",
         {Status(302, {"Location: ftp://127.0.0.1/file"})},
         {},
         0,
         {},
         false,
         nullptr,
         {""},
         0},
        {"no length announced", {Unannounced()}, {}, 0, {}, true, &kFile, {""}, 0},
        {"announced beyond the size limit", {Serve(kFile)}, {}, 0, small, false, nullptr, {""}, 0},
        {"unannounced beyond the size limit",
         {Unannounced()},
         {},
         0,
         small,
         false,
         nullptr,
         {""},
         0},
    };
    for (const DownloadCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Rewritten for every row, so a failing row must preserve this text and cannot pass on the
        // result of the row before.
        WriteOldTarget();
        size_t served = 0;
        LoopbackHttpServer server([&](const LoopbackRequest &request) {
            // With two replies, requests 1, 2 and 3 get entries 0, 1 and 1. The counter is
            // declared before the server because the handler refers to it for as long as the
            // server lives.
            return row.replies[std::min(served++, row.replies.size() - 1)](request);
        });
        std::vector<std::string> questions;
        AnsweringMessageBox box([&](TMessageBoxModel &model) -> std::optional<int32_t> {
            questions.push_back(model.Text());
            // The question is already recorded here, so the first one sees a size of 1 and takes
            // answer 0.
            return questions.size() <= row.answers.size() ? row.answers[questions.size() - 1]
                                                          : mrAbort;
        });
        const bool done =
            DownloadFile("http", server.Host(), "lang/de.zip", platform::Utf8ToWide(target_),
                         nullptr, row.options, row.limits);
        EXPECT_EQ(done, row.succeeds);
        // Compared as a bool so that a mismatch does not print 200,000 bytes. A failing row has no
        // content, and the condition keeps its null pointer from being read.
        EXPECT_EQ(ReadTarget() == (row.succeeds ? *row.content : kOldTarget), true);
        // Partial data must be gone after success and failure alike.
        EXPECT_EQ(FilesBesideTarget(), 0u);
        EXPECT_EQ(questions.size(), row.questions);
        std::vector<std::string> ranges;
        for (const LoopbackRequest &request : server.Requests())
            ranges.push_back(request.range);
        // Comparing the whole list also checks the number of requests; an empty string is a
        // request without a range.
        EXPECT_EQ(ranges, row.ranges);
    }
}

TEST_F(DownloadFileTest, RequestNamesTheProgramAndAsksAboutTheHost)
{
    LoopbackHttpServer server([](const LoopbackRequest &) { return LoopbackReply{}; });
    std::vector<std::string> questions;
    AnsweringMessageBox box([&](TMessageBoxModel &model) -> std::optional<int32_t> {
        questions.push_back(model.Text());
        return mrAbort;
    });
    // The scheme is in capitals, yet the attempt gets as far as connecting and asks about the host
    // with its port.
    EXPECT_FALSE(
        DownloadFile("HTTP", "127.0.0.1:1", "x", platform::Utf8ToWide(target_), nullptr, 0));
    ASSERT_EQ(questions.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(questions[0].rfind("Cannot connect to the remote host 127.0.0.1:1.", 0), 0u)
        << questions[0];
    // No scheme means https, which the loopback server does not speak: no plain request.
    TDownloadLimits quick;
    quick.connectTimeoutSeconds = 1; // the handshake gets no answer
    EXPECT_FALSE(DownloadFile("", server.Host(), "x", platform::Utf8ToWide(target_), nullptr,
                              doSilent, quick));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(DownloadFile("http", server.Host(), "lang/de.zip", platform::Utf8ToWide(target_),
                             nullptr, 0));
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().back().userAgent, "Quillmar Word Processor");
    // The path was passed without its leading slash; the request has it added.
    EXPECT_EQ(server.Requests().back().path, "/lang/de.zip");
}

TEST_F(DownloadFileTest, UnreachableSilentFailsAtOnceWithoutAQuestion)
{
    size_t questions = 0;
    AnsweringMessageBox box([&](TMessageBoxModel &) -> std::optional<int32_t> {
        ++questions;
        // Retry is the answer that would keep a wrongly asked download going, which the question
        // count and the time limit below would both reveal.
        return mrRetry;
    });
    WriteOldTarget();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(
        DownloadFile("http", "127.0.0.1:1", "x", platform::Utf8ToWide(target_), nullptr, doSilent));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(questions, 0u);
    EXPECT_EQ(ReadTarget(), kOldTarget);
    // No server configured: fails the same way.
    EXPECT_FALSE(DownloadFile("http", "", "x", platform::Utf8ToWide(target_), nullptr, 0));
    // The options were 0 in the last call, so it is the empty host and not doSilent that prevents
    // a question.
    EXPECT_EQ(questions, 0u);
}

TEST_F(DownloadFileTest, ProgressBarShowsTheLengthOrTheUnknownOne)
{
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced);
        LoopbackHttpServer server([announced](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.body = kFile;
            reply.contentLength = announced;
            return reply;
        });
        ProgressRecord bar;
        ASSERT_TRUE(DownloadFile("http", server.Host(), "f", platform::Utf8ToWide(target_), &bar,
                                 doProgressBar));
        // One range per download, even when its length is unknown; the position must still end at
        // the full size.
        ASSERT_EQ(bar.ranges.size(), 1u);
        EXPECT_EQ(bar.ranges[0].first,
                  announced ? static_cast<int64_t>(kFile.size()) : kUnknownDownloadLength);
        EXPECT_EQ(bar.ranges[0].second, 0);
        EXPECT_EQ(bar.last, static_cast<int64_t>(kFile.size()));
        // Without the option the display given is left alone.
        ProgressRecord unused;
        // The display is passed but doProgressBar is missing, so it must not receive a range.
        ASSERT_TRUE(
            DownloadFile("http", server.Host(), "f", platform::Utf8ToWide(target_), &unused, 0));
        EXPECT_TRUE(unused.ranges.empty());
    }
}

// Stops a running worker from outside by changing the shared state. The server stalls after
// 100,000 bytes, so the worker cannot complete the file before it is told to stop.
TEST_F(DownloadFileTest, WorkerStopsOnStateThreeAndLeavesNoPartialFile)
{
    LoopbackHttpServer server(BreakAfter(100000, true));
    WriteOldTarget();
    TDownloadThreadStatus &status = DownloadThreadStatus();
    status.SetState(dtsDownloading);
    // Starts as true, so the false expected below can only come from DownloadFile.
    bool done = true;
    std::thread worker([&] {
        done = DownloadFile("http", server.Host(), "f", platform::Utf8ToWide(target_), nullptr,
                            doSilent);
    });
    while (server.Requests().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The request has arrived by now; the pause gives the first bytes time to be received, so that
    // there is partial data to clean up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    status.SetState(dtsFinished);
    worker.join();
    EXPECT_FALSE(done);
    EXPECT_EQ(status.State(), dtsFinished);
    EXPECT_EQ(ReadTarget(), kOldTarget);
    EXPECT_EQ(FilesBesideTarget(), 0u);
}

TEST_F(DownloadFileTest, PausedWorkerWaitsAndGoesOn)
{
    LoopbackHttpServer server(Serve(kFile));
    TDownloadThreadStatus &status = DownloadThreadStatus();
    // Set before the thread starts; otherwise the small file could be complete before the pause
    // took effect.
    status.SetState(dtsPaused);
    // Atomic because it is read while the worker still runs, whereas done is read only after join.
    std::atomic<bool> ended = false;
    bool done = false;
    std::thread worker([&] {
        done = DownloadFile("http", server.Host(), "f", platform::Utf8ToWide(target_), nullptr,
                            doSilent);
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ended);
    EXPECT_FALSE(fs::exists(target_));
    status.SetState(dtsDownloading);
    worker.join();
    EXPECT_TRUE(done);
    // The worker's download sets this state itself when it succeeds; the test last set
    // dtsDownloading.
    EXPECT_EQ(status.State(), dtsFinished);
    EXPECT_EQ(ReadTarget(), kFile);
}

// The test thread stands in for the one that shows questions: it polls the status record until a
// question is pending and hands back the answer.
TEST_F(DownloadFileTest, WorkerAsksThroughTheStatusRecordAndFailsWithStateFour)
{
    LoopbackHttpServer server(BreakAfter(1000));
    TDownloadThreadStatus &status = DownloadThreadStatus();
    status.SetState(dtsDownloading);
    bool done = true;
    std::thread worker([&] {
        done = DownloadFile("http", server.Host(), "f", platform::Utf8ToWide(target_), nullptr, 0);
    });
    AnsiString asked;
    // Returns true once a question was answered. The join has to come after this loop, because the
    // worker waits for its answer and joining first would block both threads.
    while (!status.AnswerPendingQuestion([&](const AnsiString &text, uint8_t, uint16_t) {
        asked = text;
        return int32_t(mrAbort);
    }))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    worker.join();
    EXPECT_FALSE(done);
    // The break came after 1000 bytes had arrived, yet the message starts like the one for a
    // failed connection.
    EXPECT_EQ(asked.rfind("Cannot connect to the remote host " + server.Host(), 0), 0u);
    EXPECT_EQ(status.State(), dtsFailed);
}

} // namespace
