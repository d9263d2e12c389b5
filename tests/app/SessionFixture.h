#pragma once
// A running document session for the app tests: the document unit, a command manager
// with the program's enabled rules and document commands, a document area with its
// dispatcher, and message boxes answered by the test.
#include "tests/app/ScriptedFileDialogs.h"
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/AnsweringMessageBox.h"
#include "tests/support/GuiApp.h"

#include "app/commands/rules/DocumentCommandFacts.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/wiring/CompositionRoot.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramHotKeys.h"
#include "dialogs/board/TFormatPalette.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "files/html/HtmlWriter.h"
#include "files/rtf/RtfWriter.h"
#include "files/text/PlainTextWriter.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ScreenUnits.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/UtilsStartUp.h"
#include "services/templates/Templates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QStatusBar>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SessionFixture : public ScratchFolders
{
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        SetScreenDpi(96);
        UtilsStartUp();
        RegisterRtfWriter();
        RegisterPlainTextWriter();
        RegisterHtmlWriter();
        StartDocumentUnit();
    }
    static void TearDownTestSuite()
    {
        // The palette's hidden document, loaded by the tests' commands and enabled rules,
        // goes while the document unit it asks still runs, as the program closes it.
        GetFormatPalette().Close();
        StopDocumentUnit();
        UtilsShutDown();
    }

    // The session's file dialogs are the test's.
    void StartSession(DocumentFileDialogs &dialogs)
    {
        ScratchFolders::SetUp();
        SetUserDataFolderSetting(W(Make("data")));
        DefDocTemplates() = TDefDocTemplates();
        MainPendingFlags() = {};
        ProgramRunFlags() = {};
        CreateCommandManager();
        commandSlots_.emplace(facts_);
        InstallEnabledStateRules(GetCommandManager());
        InstallDocumentCommands();
        messageBox_.emplace([this](TMessageBoxModel &box) {
            messages.push_back(box.Text());
            captions.push_back(box.Caption());
            return std::optional<int32_t>(answer);
        });
        area_.resize(800, 600);
        area_.show();
        session_ = std::make_unique<DocumentSession>(area_, statusBar_, dialogs);
    }
    void TearDown() override
    {
        session_.reset();
        FlushDeletes();
        // Before the program's slots, whose message-box window it replaced.
        messageBox_.reset();
        commandSlots_.reset();
        FreeCommandManager();
        ScratchFolders::TearDown();
    }

    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TDocDispatcher &Dispatcher() { return session_->Dispatcher(); }
    // Writes an RTF file of body under the scratch root and opens it through the open
    // command, the dialogs naming it; the opened document.
    TDoc &OpenRtf(ScriptedFileDialogs &dialogs, const std::string &file, const std::string &body)
    {
        const std::string name = root_ + "/" + file;
        WriteFile(name, "{\\rtf1\\ansi " + body + "\\par}");
        dialogs.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // A paragraph's characters without its mark, one byte each.
    static std::string ParagraphText(const TDoc &doc, int32_t p)
    {
        const TPar &par = *doc.ParagraphAt(p);
        std::string text;
        for (int32_t i = 0; i + 1 < par.Length(); ++i)
            text += static_cast<char>(par.CharAt(i));
        return text;
    }
    static std::string FirstParagraphText(const TDoc &doc) { return ParagraphText(doc, 0); }
    static std::vector<std::string> MainParagraphTexts(const TDoc &doc)
    {
        std::vector<std::string> texts;
        for (int32_t p = 0; p < doc.MainCount(); ++p)
            texts.push_back(ParagraphText(doc, p));
        return texts;
    }
    QStatusBar &StatusBar() { return statusBar_; }

    int32_t answer = mrCancel;
    std::vector<AnsiString> messages;
    std::vector<AnsiString> captions; // beside messages
    QMdiArea area_;

private:
    DocumentCommandFacts facts_;
    std::optional<CommandServiceSlots> commandSlots_;
    std::optional<AnsweringMessageBox> messageBox_;
    QStatusBar statusBar_;
    std::unique_ptr<DocumentSession> session_;
};

// A session whose document windows take their keys through the program's hot keys.
class HotKeySessionFixture : public SessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionFixture::SetUpTestSuite();
        CreateHotKeyManager();
        ConnectProgramHotKeys();
    }
};
