/*
 * Lets save tests run without a window or a user. A test registers a writer with UseWriter, queues
 * answers, makes a document with NewDoc and calls the saving code; the writer supplies the bytes,
 * a box takes the next queued answer, and the service calls end up in fields to compare
 * afterwards. The writer table is static and outlives a fixture, so the destructor has to clear
 * the registrations.
 */
#pragma once
// A document with fake program services, a scratch folder, a test writer registered the
// way real writers register, and message boxes answered from a script.
#include "../document/FakeDocumentServices.h"
#include "tests/support/AnsweringMessageBox.h"

#include "document/TDoc.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "files/SavingServices.h"
#include "files/TSaveContext.h"
#include "files/WriterRegistry.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

class RecordingSavingServices : public SavingServices
{
public:
    // Declared first, so it is built before the recording vectors and destroyed after them.
    ScopedService<SavingServices> installed_{SavingServicesSlot(), *this};

    void BeginProgress(const WideString &caption, int32_t max) override
    {
        captions.push_back(caption);
        progressMax = max;
    }
    void EndProgress(bool full) override { endedFull.push_back(full); }
    void AddRecentFile(const WideString &path) override { recent.push_back(path); }
    bool IsInClipLibraryFolder(const WideString &path) const override
    {
        // Both slashes are needed: "/tmp/x/clips/c.rtf" matches, a file "/tmp/x/clips" does not.
        return path.find(u"/clips/") != WideString::npos;
    }
    void RefreshClipLibrary() override { ++clipRefreshes; }
    void DocumentFileReplaced(TDoc &, const WideString &path) override { rebound.push_back(path); }

    std::vector<WideString> captions;
    int32_t progressMax = 0;
    std::vector<bool> endedFull;
    std::vector<WideString> recent;
    int clipRefreshes = 0;
    std::vector<WideString> rebound;
};

// The file commands' messages and questions shown as the program shows them, so that the
// boxes answer from the test's script.
class BoxFileCommandHost : public FileCommandHost
{
public:
    BoxFileCommandHost() = default;
    BoxFileCommandHost(const BoxFileCommandHost &) = delete;
    BoxFileCommandHost &operator=(const BoxFileCommandHost &) = delete;

    ScopedService<FileCommandHost> installed_{FileCommandHostSlot(), *this};

    void Tell(const AnsiString &text, uint8_t kind) override
    {
        ShowMessageBox(text, kind, mbSetOK);
    }
    bool AskToRetry(const AnsiString &text) override { return RetryBox(text); }
    int32_t AskOnce(const AnsiString &question, int32_t entry) override
    {
        return ShowMessageBoxOnce(question, mtConfirmation, entry);
    }

    static bool RetryBox(const AnsiString &text)
    {
        // Any answer other than mrRetry counts as no, including the mrCancel that an empty script
        // gives.
        return ShowMessageBox(text, mtError, mbSetCancelRetry) == mrRetry;
    }
};

class SaveTest : public ::testing::Test
{
public:
    using Writer = std::function<uint8_t(TSaveContext &)>;

protected:
    SaveTest()
    {
        // The process id keeps test programs running side by side apart, the counter the fixtures
        // within one: process 4711 starts with "qm-save-4711-1".
        folder = std::filesystem::temp_directory_path() /
                 ("qm-save-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
        messageBox.emplace([this](TMessageBoxModel &box) -> std::optional<int32_t> {
            ++boxes;
            texts.push_back(box.Text());
            if (answers.empty())
                return mrCancel;
            // Answers are functions so that they can act at the moment the user would, such as
            // lifting a file-size limit. The entry is copied and removed before it runs, so it may
            // change the script itself.
            std::function<int32_t()> next = answers.front();
            answers.pop_front();
            return next();
        });
    }
    ~SaveTest() override
    {
        // The registered functions may hold references to a finished test's locals, so no later
        // save may reach them. An entry used twice is listed twice and just cleared again.
        for (TWriterEntry entry : registered)
            RegisterWriter(entry, nullptr);
        messageBox.reset();
        std::filesystem::remove_all(folder);
    }

    void UseWriter(TWriterEntry entry, Writer writer)
    {
        Writers()[entry] = std::move(writer);
        registered.push_back(entry);
        // A registered writer is a plain function pointer and cannot carry captures, so each entry
        // gets a captureless function that looks up the table when called. The array is indexed by
        // the entry's value: its order must match the enumeration, and a new entry needs its own
        // element in the same place.
        static constexpr TWriterProc trampolines[] = {
            [](TSaveContext &c) { return Writers()[weRtf](c); },
            [](TSaveContext &c) { return Writers()[weDoc](c); },
            [](TSaveContext &c) { return Writers()[weDocx](c); },
            [](TSaveContext &c) { return Writers()[weHtml](c); },
            [](TSaveContext &c) { return Writers()[wePlainText](c); }};
        RegisterWriter(entry, trampolines[entry]);
    }

    static std::array<Writer, WriterEntryCount> &Writers()
    {
        static std::array<Writer, WriterEntryCount> writers;
        return writers;
    }

    // The question after a failed write as the program asks it: an error box with Cancel
    // and Retry, answered from the script.
    static bool RetryInBox(const UserMessage &failure)
    {
        return BoxFileCommandHost::RetryBox(FailureText(failure));
    }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    static void WriteFile(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string &path)
    {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TDoc &NewDoc()
    {
        // The vector holds pointers, so a returned reference stays valid when later documents make
        // it grow.
        docs.push_back(NewDocumentWithoutWindow());
        return *docs.back();
    }

    inline static int counter = 0;
    std::filesystem::path folder;
    std::vector<TWriterEntry> registered;
    std::deque<std::function<int32_t()>> answers;
    int boxes = 0;
    std::vector<AnsiString> texts; // of the boxes, in order
    std::optional<AnsweringMessageBox> messageBox;
    FakeDocumentHost host;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    RecordingSavingServices services;
    // Declared last, so the documents are destroyed first, while the fake host, layout, editing
    // and services still exist.
    std::vector<std::unique_ptr<TDoc>> docs;
};
