/*
 * Turns a command id into an action: a range and some whole command groups are tried first, then a
 * switch for single commands, then a chain of executors until one answers true. FileCommandCarried
 * tells which ids belong here without running them, so the two functions have to be kept in step.
 * Commands run through OnTarget do nothing without a target document, yet still count as run.
 * Closing has two stages, the question to the document's window and then the dispatcher's close,
 * so that one refusal can stop a whole batch.
 */
#include "app/commands/file/FileCommands.h"

#include "app/commands/file/DocumentFileCommands.h"
#include "app/commands/file/EnvelopeCommands.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/commands/file/PageSettingsCommand.h"
#include "app/commands/file/PrintPreviewCommands.h"
#include "app/commands/file/ProjectCommands.h"
#include "app/commands/file/RecentListCommands.h"
#include "app/commands/file/SelectedDocumentsCommands.h"
#include "app/commands/file/TransferCommands.h"
#include "app/commands/file/WritingTimeCommands.h"
#include "app/commands/format/MouseModeCommands.h"
#include "app/commands/tools/AutoCorrectCommand.h"
#include "app/commands/tools/AutoCorrectMenuOptions.h"
#include "app/commands/tools/CustomizeStatusBar.h"
#include "app/commands/tools/HotKeysCommand.h"
#include "app/commands/tools/InstallCommands.h"
#include "app/commands/tools/OptionsDialogCommands.h"
#include "app/commands/tools/SpellingCommands.h"
#include "app/commands/tools/SpellingOptionCommands.h"
#include "app/commands/view/DocBarCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/CustomizeToolbars.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/dialogs/StatisticsBox.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/TMainForm.h"
#include "document/TDocFormat.h"
#include "docwindow/DocFormHost.h"
#include "files/CopyCommands.h"
#include "files/FileCommandHost.h"
#include "files/LoadStateFlags.h"
#include "files/SaveCommands.h"
#include "files/text/TextEncodingChoice.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFlags.h"
#include "foundation/Shell.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/PrintDocument.h"
#include "output/SaveAsEbook.h"
#include "output/SaveAsWebPage.h"
#include "output/TBatConvFormView.h"
#include "services/dialogs/TBackupFilesForm.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/TemplateSaving.h"
#include "services/templates/Templates.h"

#include <QApplication>

#include <vector>

namespace {

constexpr int32_t evOpeningDocument = 2020;

// A document without a window has nobody to ask and may close. With one, the answer starts as true
// and FormCloseQuery can change it.
bool MayClose(TDoc &doc)
{
    // A long count that lets the program run meanwhile still uses the document.
    if (IsProgramBusy())
        return false;
    bool canClose = true;
    if (TDocForm *form = DocumentFormOf(doc))
        form->FormCloseQuery(canClose);
    return canClose;
}

void NewDocumentOfFormat(int32_t format)
{
    GetDocDispatcher().NewDocument(WideString(), format, false);
}

void NewFromTemplate()
{
    WideString name;
    // The dispatcher gets the name as chosen, whereas OpenTemplate turns it into a path first
    // because it opens the template as a document.
    if (ChooseTemplateFile(name))
        GetDocDispatcher().NewDocument(name, dfDetect, true);
}

// The chosen template itself, opened for editing and kept off the recent lists.
void OpenTemplate()
{
    WideString name;
    if (ChooseTemplateFile(name) &&
        GetDocDispatcher().OpenDocument(TemplatePath(name), dfDetect, ofNotRecent))
        GetFileCommandHost().FireEvent(evOpeningDocument);
}

void OpenDocumentsDialog()
{
    // Checked before the dialog, so that nobody picks files which then could not be opened.
    if (!CanOpenAnotherDocument())
        return;
    // The dialog is given the target document's folder, or an empty one when there is no target.
    TDoc *target = GetCommandTargetDoc();
    const WideString folder = target ? ExtractFilePath(target->Path()) : WideString();
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(folder, choice))
        return;
    // This object has to outlive the loop below, because the read-only choice is meant for every
    // file of the batch. Without that choice the flag value is 0.
    DispatcherFlagScope readOnly(choice.ReadOnly ? uint32_t(ddfOpenReadOnly) : 0u);
    // Done once for the batch and not for each file, so a choice made for the first file is not
    // dropped here before the second is opened.
    ForgetTextEncodingChoice();
    for (const WideString &file : choice.Files)
        GetDocDispatcher().OpenDocument(file, dfDetect, ofDefault);
}

// Accepts functions and lambdas alike. Whatever they return is dropped, so a command that needs
// the outcome of a save has to fetch the target itself, as SaveCopy does.
template <class Command> void OnTarget(Command command)
{
    if (TDoc *doc = GetCommandTargetDoc())
        command(*doc);
}

uint8_t SaveAsWithDialog(TDoc &doc)
{
    return FileSaveAs(doc, WideString(), true);
}

// Copies fire the saving event once written.
void SaveCopy(uint8_t (*command)(TDoc &))
{
    // The event depends on the result: without a target, or with any answer other than kFileSaved,
    // nothing is fired.
    TDoc *doc = GetCommandTargetDoc();
    if (doc && command(*doc) == kFileSaved)
        GetFileCommandHost().FireEvent(evSavingDocument);
}

void ToggleReadOnly(TDoc &doc)
{
    SetDocumentReadOnly(doc, !doc.StateFlag(sfReadOnly));
}

void ShowFileInFileManager(TDoc &doc)
{
    // A new document can have an empty path, and then there is no file to show.
    if (!doc.Path().empty())
        ShowInExplorer(doc.Path());
}

void CloseTarget()
{
    if (TDoc *doc = GetCommandTargetDoc())
        CloseDocumentAfterQuery(*doc, true);
}

void ExitProgram()
{
    // The program is left by closing its main window, not by ending the process here; without a
    // window nothing happens.
    if (TMainForm *form = GetMainForm())
        form->close();
}

} // namespace

bool CloseDocumentAfterQuery(TDoc &doc, bool askFirst)
{
    // Without askFirst MayClose is skipped altogether, its busy check included, and the document
    // is closed at once.
    if (askFirst && !MayClose(doc))
        return false;
    GetDocDispatcher().CloseDocument(doc, true);
    return true;
}

bool CloseAllDocumentsAfterQuery()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    std::vector<TDoc *> docs;
    // The pointers are copied out first, because closing documents changes the dispatcher's own
    // list and its indexes.
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        docs.push_back(dispatcher.Document(i));
    return CloseDocumentsAfterQuery(docs);
}

bool CloseDocumentsAfterQuery(const std::vector<TDoc *> &docs)
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    // A full pass of questions before any closing: when the second of three documents refuses, the
    // first is still open although it agreed, and the third is not asked.
    for (TDoc *doc : docs)
        if (!MayClose(*doc))
            return false;
    // Runs from the back, so documents A, B, C close as C, B, A. An empty list closes nothing and
    // the answer is true.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        dispatcher.CloseDocument(**it, true);
    return true;
}

void SetDocumentReadOnly(TDoc &doc, bool readOnly)
{
    // The flag has to be set first: ApplyReadOnlyState is given only the document and no value of
    // its own, and the captions are refreshed last to show the new state.
    doc.SetStateFlag(sfReadOnly, readOnly);
    ApplyReadOnlyState(doc);
    GetFileCommandHost().UpdateDocWindowCaptions();
}

bool SaveAllDocuments()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        TDoc &doc = *dispatcher.Document(i);
        // Unchanged documents are skipped without a save. The first save that does not succeed
        // ends the loop: if the second of three is cancelled, the first stays saved and the third
        // is not reached.
        if (doc.IsModifiedOrUntitled() && FileSave(doc) != kFileSaved)
            return false;
    }
    return true;
}

bool FileCommandCarried(TCommandId id)
{
    // An id added to ExecuteFileCommand has to be added here or in its group's own test as well,
    // otherwise it is answered as not available although there is code to run it.
    if (id == kCmdSoundSettings || id == kCmdBackupOptions || id == kCmdInstallCopy ||
        id == kCmdEnvelopes)
        return true;
    if (PrintPreviewCommandCarried(id))
        return true;
    return IdOneOf(id, {kCmdCreateANewDocument,
                        kCmdCreateNewDocumentFromTemplate,
                        kCmdOpenDocument,
                        kCmdReadOnlyDocument,
                        kCmdOpenContainingFolder,
                        kCmdCloseActiveDocument,
                        kCmdCloseAllDocuments,
                        kCmdSaveDocument,
                        kCmdSaveDocumentAs,
                        kCmdSaveAllDocuments,
                        kCmdExit,
                        kCmdDocumentTemplates,
                        kCmdSaveCopyOfDocumentAs,
                        kCmdSaveDocumentAsTemplate,
                        kCmdWordCount,
                        kCmdSaveAsWebPage,
                        kCmdSaveAsEBook,
                        kCmdBatchConversion,
                        kCmdPrintDocument,
                        kCmdAutoCorrect,
                        kCmdHotKeys,
                        kCmdCustomizeStatusBar,
                        kCmdDocumentProperties,
                        kCmdCustomizeToolbars,
                        kCmdCustomizeToolbarsFromABar}) ||
           IdIn(id, {{kCmdFirstNewOfFormat, kCmdLastNewOfFormat},
                     {kCmdFirstToolbarOption, kCmdLastToolbarOption}}) ||
           RecentListCommandCarried(id) || SpellingCommandCarried(id) ||
           MouseModeCommandCarried(id) || PageSettingsCommandCarried(id) ||
           ProjectCommandCarried(id) || FavoriteCommandCarried(id) || SettingsCommandCarried(id) ||
           DocumentFileCommandCarried(id) || SpellingOptionCommandCarried(id) ||
           TransferCommandCarried(id) || DocBarFileCommandCarried(id) ||
           SelectedDocumentsCommandCarried(id) || WritingTimeCommandCarried(id) ||
           AutoCorrectMenuOptionCarried(id);
}

bool ExecuteFileCommand(TCommandId id)
{
    // The distance from the first id is the format number: the first id gives 0, the next 1. The
    // ids of this range must therefore keep the order of the formats.
    if (id >= kCmdFirstNewOfFormat && id <= kCmdLastNewOfFormat) {
        NewDocumentOfFormat(id - kCmdFirstNewOfFormat);
        return true;
    }
    // These groups return their executor's answer directly, so an id they claim never reaches the
    // switch or the chain at its end, even when the answer is false.
    if (ProjectCommandCarried(id))
        return ExecuteProjectCommand(id);
    if (TransferCommandCarried(id))
        return ExecuteTransferCommand(id);
    if (PrintPreviewCommandCarried(id))
        return ExecutePrintPreviewCommand(id);
    if (WritingTimeCommandCarried(id))
        return ExecuteWritingTimeCommand(id);
    if (AutoCorrectMenuOptionCarried(id))
        return ToggleAutoCorrectMenuOption(id);
    switch (id) {
    case kCmdCreateANewDocument:
        NewDocumentOfFormat(DefDocTemplates().DefDocFmt);
        return true;
    case kCmdCreateNewDocumentFromTemplate:
        NewFromTemplate();
        return true;
    case kCmdOpenDocument:
        OpenDocumentsDialog();
        return true;
    case kCmdReadOnlyDocument:
        OnTarget(ToggleReadOnly);
        return true;
    case kCmdOpenContainingFolder:
        OnTarget(ShowFileInFileManager);
        return true;
    case kCmdCloseActiveDocument:
        CloseTarget();
        // Comes after the close so that it sees which documents are left. It runs whether or not a
        // document was closed, since CloseTarget reports nothing back.
        OfferProjectClose();
        return true;
    case kCmdCloseAllDocuments:
        CloseAllDocumentsAfterQuery();
        OfferProjectClose();
        return true;
    case kCmdSaveDocument:
        OnTarget(FileSave);
        return true;
    case kCmdSaveDocumentAs:
        OnTarget(SaveAsWithDialog);
        return true;
    // The project file is written last and only when every save succeeded; one cancelled document
    // leaves it as it was. The command counts as run either way.
    case kCmdSaveAllDocuments:
        // A project open ends the command by saving its file too.
        if (SaveAllDocuments() && !GetOpenProjectPath().empty())
            GetDocDispatcher().SaveProject(GetOpenProjectPath());
        return true;
    case kCmdDocumentTemplates:
        OpenTemplate();
        return true;
    case kCmdSaveCopyOfDocumentAs:
        SaveCopy(FileSaveCopyAs);
        return true;
    case kCmdSaveDocumentAsTemplate:
        SaveCopy(FileSaveAsTemplate);
        return true;
    case kCmdSaveAsWebPage:
        OnTarget([](TDoc &doc) { (void)SaveAsWebPage(doc); });
        return true;
    case kCmdBatchConversion:
        // activeWindow() can be null when no window of the program has the focus. Progress texts
        // are passed to the status display through the callback.
        BatchConversionCommand(QApplication::activeWindow(), [](const WideString &text) {
            GetDocFormHost().ShowStatusMessage(text);
        });
        return true;
    case kCmdSaveAsEBook:
        OnTarget([](TDoc &doc) { (void)SaveAsEbookCommand(doc); });
        return true;
    case kCmdPrintDocument:
        OnTarget([](TDoc &doc) {
            // Has to stay ahead of PrintDocument, which then works with the white space already
            // shown.
            ShowHiddenWhiteSpace();
            PrintDocument(doc);
        });
        return true;
    case kCmdExit:
        ExitProgram();
        return true;
    case kCmdSoundSettings:
        RunSoundsDialog();
        return true;
    case kCmdInstallCopy:
        RunInstallWizard();
        return true;
    case kCmdEnvelopes:
        RunEnvelopesCommand();
        return true;
    case kCmdWordCount:
        OnTarget(ShowStatistics);
        return true;
    case kCmdAutoCorrect:
        OnTarget(AutoCorrectDocumentCommand);
        return true;
    case kCmdHotKeys:
        RunHotKeysDialog();
        return true;
    case kCmdCustomizeStatusBar:
        RunCustomizeStatusBar();
        return true;
    case kCmdDocumentProperties:
        OnTarget([](TDoc &doc) { GetFileCommandHost().ShowDocPropertiesDialog(doc); });
        return true;
    case kCmdCustomizeToolbars:
    case kCmdCustomizeToolbarsFromABar:
        RunCustomizeToolbars();
        return true;
    case kCmdBackupOptions:
        // The dialog gets the way to the backup folder as a callback, which runs the ordinary
        // command instead of opening the folder by itself.
        ShowBackupFilesDialog(GetOptionsHolder().LoadSave, [] { ExecuteCommand(kCmdViewBackups); });
        return true;
    default:
        // Evaluation stops at the first executor that answers true, so an id claimed by two of
        // them goes to the earlier one. ExecutePageSettingsCommand answers false for its own ids
        // too when there is no target document, and the search then goes on.
        return ExecuteSettingsCommand(id) || ExecuteToolbarOptionCommand(id) ||
               ExecuteSpellingCommand(id) || ExecuteRecentListCommand(id) ||
               ExecuteMouseModeCommand(id) || ExecutePageSettingsCommand(id) ||
               ExecuteFavoriteCommand(id) || ExecuteDocumentFileCommand(id) ||
               ExecuteSpellingOptionCommand(id) || ExecuteDocBarFileCommand(id) ||
               ExecuteSelectedDocumentsCommand(id);
    }
}
