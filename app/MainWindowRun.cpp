/*
 * Takes the main window from start-up to the exit code. RunMainWindow installs the program-wide
 * pieces first (menus, enabled-state rules, document commands, the command runner), then builds
 * the form and the document session in an inner block and enters the event loop there.
 * ProgramHooks hands the form its links to commands and documents as callbacks. When the loop
 * ends, the block destroys the window's objects, and the shared command state is cleared after
 * that.
 */
#include "app/MainWindowRun.h"

#include "app/CommandLine.h"
#include "app/DocumentCommandFacts.h"
#include "app/DocumentFileDialogs.h"
#include "app/DocumentSession.h"
#include "app/EnabledRuleContext.h"
#include "app/EnabledStateRules.h"
#include "app/FileCommands.h"
#include "app/GuardedRun.h"
#include "app/MainPendingFlags.h"
#include "app/MenuStreams.h"
#include "app/TCommandManager.h"
#include "app/TInstanceServer.h"
#include "app/TMainForm.h"
#include "app/UIUpdate.h"
#include "document/TDoc.h"
#include "document/TOperation.h"
#include "docwindow/THotKeyManager.h"
#include "files/SaveCommands.h"
#include "forms/TMessageBoxForm.h"
#include "foundation/UITextCatalogue.h"

#include <QApplication>
#include <QStatusBar>

#include <memory>

namespace {

// The name of the target document's next undo (or redo) step; empty when there is none.
QString NextOperationName(bool undo)
{
    const TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return {};
    const TOperation *operation = undo ? doc->History().UndoEntry() : doc->History().RedoEntry();
    // The name is an index into consecutive UI texts: 0 gives the text at
    // FirstOperationNameTextId, 2 the one two ids further. An index of OperationNameCount or more
    // would reach past the operation names, so it counts as no name.
    if (operation == nullptr || operation->Name >= OperationNameCount)
        return {};
    return QString::fromUtf8(GetUIText(FirstOperationNameTextId + operation->Name));
}

TMainFormHooks ProgramHooks()
{
    const TCommandLine &line = ProgramCommandLine();
    TMainFormHooks hooks;
    hooks.printMode = line.startMode == smPrintFiles;
    hooks.factorySettings = line.Has(clsDontLoadSettings);
    // The hooks are built before the form that receives them, so the form is looked up at each
    // call. While there is none, the window counts as disabled.
    hooks.idle.mainWindowEnabled = [] {
        return GetMainForm() != nullptr && GetMainForm()->isEnabled();
    };
    hooks.idle.executeCommand = ExecuteCommand;
    hooks.idle.openFile = [](const WideString &fileName) {
        return GetDocDispatcher().OpenFile(fileName);
    };
    hooks.idle.showPendingCarets = ShowPendingCarets;
    hooks.openDocuments = OpenDocumentList;
    hooks.activeDocument = GetActiveDocument;
    hooks.closeDocument = CloseDocumentAfterQuery;
    hooks.saveCopyAs = [](TDoc &doc, const WideString &path) {
        return SaveAsFile(doc, path, false) == FileSaved;
    };
    hooks.timers.mainWindowEnabled = hooks.idle.mainWindowEnabled;
    hooks.menus.rules.undoName = [] { return NextOperationName(true); };
    hooks.menus.rules.redoName = [] { return NextOperationName(false); };
    hooks.menus.captionWithKey = [](TCommandId id, const QString &caption) {
        return QString::fromStdString(
            GetHotKeyManager().MenuCaptionWithKey(id, caption.toStdString()));
    };
    return hooks;
}

} // namespace

int RunMainWindow(const std::optional<AnsiString> &instanceFolder)
{
    RegisterBuiltInMenus();
    InstallMessageBoxForm();
    // Local to this function but outside the inner block, so the facts outlive the form and the
    // session. The pointer to them is cleared before returning.
    DocumentCommandFacts facts;
    InstallEnabledStateRules(GetCommandManager(), facts);
    InstallDocumentCommands();
    QtDocumentFileDialogs dialogs;
    TCommandForm::SetCommandRunner([](int32_t id) { RunGuarded([id] { ExecuteCommand(id); }); });
    int exitCode = 0;
    {
        TMainForm form(ProgramHooks());
        form.BuildMenus();
        DocumentSession session(form.DocumentArea(), *form.statusBar(), dialogs);
        session.Dispatcher().Startup = StartupDocumentsOf(ProgramCommandLine());
        // Declared after form and so destroyed before it, because the handler below holds a
        // reference to form. Without an instance folder it stays null and nothing listens.
        std::unique_ptr<TInstanceServer> server;
        if (instanceFolder) {
            server = std::make_unique<TInstanceServer>(*instanceFolder);
            server->Listen([&form](uint32_t code, const AnsiString &payload) {
                return form.AnswerInstanceMessage(code, payload);
            });
        }
        form.PostAfterStart();
        UpdateUINow();
        form.show();
        session.Dispatcher().OpenStartupDocuments();
        RequestUIUpdate();
        exitCode = QApplication::exec();
    }
    TCommandForm::SetCommandRunner({});
    SetCommandFacts(nullptr);
    return exitCode;
}
