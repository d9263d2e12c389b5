/*
 * Lets service tests run without real windows, dialogs or a real user data folder. ServicesTest
 * builds a scratch data folder and hooks message boxes, so each box text lands in messages and is
 * answered with the current value of answer. DispatcherTest adds a TDocDispatcher that talks to
 * FakeDispatcherHost, which stores what it is told in public containers for the test to compare.
 * Template dialogs are answered separately, by a ScriptedTemplateDialog that a test creates for as
 * long as it needs one. Set-up runs from base to derived and tear-down in reverse, because the
 * dispatcher relies on everything the bases install.
 */
#pragma once
// The services in tests: fake document window, layout and editing services, a user data
// folder of the test's own, the RTF writer for template copies, message boxes answered
// by the test, and a main window that records what the dispatcher asks of it.
#include "tests/document/FakeDocumentServices.h"
#include "tests/document/FakeLineLayout.h"
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/AnsweringMessageBox.h"

#include "files/DocumentDump.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ScreenUnits.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "services/dispatcher/DispatcherHost.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"

#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Documents are kept here only as addresses, without ownership, and an entry is not dropped when
// its document goes. Compare the recorded pointers, but don't follow one after its document may
// have been destroyed.
class FakeDispatcherHost : public DispatcherHost
{
public:
    void ShowDocumentWindow(TDoc &doc, bool maximize) override
    {
        shown.push_back(&doc);
        states[&doc] = maximize ? dwsMaximized : dwsNormal;
    }
    // A document whose bounds were never set gets a value-initialised TRect rather than an error,
    // and the lookup adds no entry to the map.
    TRect DocumentWindowBounds(const TDoc &doc) const override
    {
        auto it = bounds.find(&doc);
        return it == bounds.end() ? TRect{} : it->second;
    }
    void SetDocumentWindowBounds(TDoc &doc, const TRect &rect) override { bounds[&doc] = rect; }
    TDocWindowState DocumentWindowState(const TDoc &doc) const override
    {
        auto it = states.find(&doc);
        return it == states.end() ? dwsNormal : it->second;
    }
    void SetDocumentWindowState(TDoc &doc, TDocWindowState state) override { states[&doc] = state; }
    TPoint DocumentAreaSize() const override { return area; }
    void ActivateDocumentWindow(TDoc &doc) override { activated.push_back(&doc); }
    void UpdateCaptions() override { ++captionUpdates; }
    // The dispatcher passes null when the bar changed without losing a document, so only removals
    // are recorded.
    void DocumentBarChanged(const TDoc *removed) override
    {
        if (removed)
            removedFromBar.push_back(removed);
    }
    void RequestUIUpdate() override {}
    void UpdateUINow() override {}
    void ResetStatusMessage() override {}
    void NoDocumentsLeft() override { ++noneLeft; }
    bool IsApplicationTerminating() const override { return false; }
    void AddToRecentLists(const WideString &fileName) override { recent.push_back(fileName); }
    void RestoreEditingTime(TDoc &) override {}
    bool AskNewDocumentPassword(TDoc &) override { return passwordGiven; }
    void ForgetTextConversionAnswer() override {}

    std::vector<TDoc *> shown;
    std::map<const TDoc *, TDocWindowState> states;
    std::map<const TDoc *, TRect> bounds;
    std::vector<TDoc *> activated;
    TPoint area{800, 600};
    std::vector<const TDoc *> removedFromBar;
    std::vector<WideString> recent;
    int captionUpdates = 0;
    int noneLeft = 0;
    bool passwordGiven = true;
};

// The template dialog, answered by the test's function while this lives.
class ScriptedTemplateDialog : public TemplateFileDialog
{
public:
    using Answer =
        std::function<bool(const AnsiString &title, const WideString &start, WideString &chosen)>;
    explicit ScriptedTemplateDialog(Answer answer) : answer_(std::move(answer)) {}

    bool ChooseFile(const AnsiString &title, const WideString &start, WideString &chosen) override
    {
        return answer_(title, start, chosen);
    }

private:
    Answer answer_;
    // Declared after answer_, so the dialog is installed once the function is in place and taken
    // out before the function is destroyed. Swapping the two members would break that order.
    ScopedService<TemplateFileDialog> installed_{TemplateFileDialogSlot(), *this};
};

class ServicesTest : public ScratchFolders
{
protected:
    // The base runs first, because the data folder is made inside the scratch folder it prepares.
    void SetUp() override
    {
        ScratchFolders::SetUp();
        SetScreenDpi(96);
        SetUserDataFolderSetting(W(Make("data")));
        RegisterRtfWriter();
        // The handler reads answer when a box opens, not when it is installed, so a test can
        // change answer between two boxes. It holds this, which is why TearDown removes it
        // explicitly.
        messageBox_.emplace([this](TMessageBoxModel &box) {
            messages.push_back(box.Text());
            return std::optional<int32_t>(answer);
        });
        SetOptionalMessageAnswer(1, 0);
    }
    void TearDown() override
    {
        messageBox_.reset();
        ScratchFolders::TearDown();
    }

    // A file in the test's folder; the path as the program names files.
    WideString WriteDocument(const std::string &name, const std::string &bytes)
    {
        WriteFile(root_ + "/" + name, bytes);
        return W(root_ + "/" + name);
    }
    // The text goes in unescaped, so braces and backslashes act as RTF. The space after \ansi ends
    // that control word and does not become part of the document.
    static std::string Rtf(const std::string &text) { return "{\\rtf1\\ansi " + text + "\\par}"; }
    static std::string TextOf(const TDoc &doc) { return DumpDocumentText(doc); }

    FakeLineLayout lines;
    FakeDocumentHost host;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    // A box the test did not expect is therefore cancelled, not confirmed.
    int32_t answer = mrCancel;
    std::vector<AnsiString> messages;
    std::optional<AnsweringMessageBox> messageBox_;
};

// A dispatcher over a recording host, made for each test.
class DispatcherTest : public ServicesTest
{
protected:
    // The default templates are shared by the whole process, so they are reset before the
    // dispatcher is built, and no test starts with those of another.
    void SetUp() override
    {
        ServicesTest::SetUp();
        DefDocTemplates() = TDefDocTemplates();
        dispatcher_ = std::make_unique<TDocDispatcher>(main_);
    }
    // The dispatcher goes first, while its host, the fake services and the message box hook still
    // exist. Its flags are global too, and are cleared so that they don't reach the next test.
    void TearDown() override
    {
        dispatcher_.reset();
        DocDispatcherFlags() = 0;
        ServicesTest::TearDown();
    }

    TDocDispatcher &Dispatcher() { return *dispatcher_; }

    // Declared before dispatcher_, which is given a reference to it, so the host also outlives the
    // dispatcher on destruction.
    FakeDispatcherHost main_;

private:
    std::unique_ptr<TDocDispatcher> dispatcher_;
};
