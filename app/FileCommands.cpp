/*
 * Runs the file commands: creating, opening, saving and closing documents and leaving the program.
 * ExecuteFileCommand maps an id to a helper, which works on the command target or on the
 * dispatcher's list and leaves the rest of the ids to the recent lists. Closing goes through
 * MayClose first, so that the document's form can refuse.
 */
#include "app/FileCommands.h"

#include "app/DocumentFileDialogs.h"
#include "app/DocumentFormOf.h"
#include "app/EnabledRuleContext.h"
#include "app/RecentListCommands.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "document/TDocFormat.h"
#include "files/FileCommandHost.h"
#include "files/LoadStateFlags.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "foundation/Shell.h"
#include "services/DispatcherFlags.h"
#include "services/TDocDispatcher.h"
#include "services/Templates.h"

#include <vector>

namespace {

constexpr TCommandId kNew = 100;
constexpr TCommandId kNewFromTemplate = 105;
constexpr TCommandId kOpen = 120;
constexpr TCommandId kReadOnly = 121;
constexpr TCommandId kShowInFileManager = 124;
constexpr TCommandId kClose = 140;
constexpr TCommandId kCloseAll = 160;
constexpr TCommandId kSave = 180;
constexpr TCommandId kSaveAs = 200;
constexpr TCommandId kSaveAll = 220;
constexpr TCommandId kExit = 360;
constexpr TCommandId kFirstNewOfFormat = 1000;
constexpr TCommandId kLastNewOfFormat = 1099;

bool MayClose(TDoc &doc)
{
    // Starts as true, so a document without a form can be closed; a form refuses by clearing the
    // flag.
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
    // A cancelled choice creates nothing.
    if (ChooseTemplateFile(name))
        GetDocDispatcher().NewDocument(name, dfDetect, true);
}

void OpenDocumentsDialog()
{
    if (!CanOpenAnotherDocument())
        return;
    TDoc *target = GetCommandTargetDoc();
    // The dialog starts in the folder of the target document; without a target the folder is
    // empty.
    const WideString folder = target ? ExtractFilePath(target->Path()) : WideString();
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(folder, choice))
        return;
    // Has to stay a named variable: the scope holds the read-only flag until the function ends, so
    // it covers all the files opened in the loop. With 0 it adds no flag.
    DispatcherFlagScope readOnly(choice.ReadOnly ? uint32_t(ddfOpenReadOnly) : 0u);
    for (const WideString &file : choice.Files)
        GetDocDispatcher().OpenDocument(file, dfDetect, ofDefault);
}

// Does nothing when there is no target. The command's result is dropped, which lets functions with
// and without a return value be passed.
template <class Command> void OnTarget(Command command)
{
    if (TDoc *doc = GetCommandTargetDoc())
        command(*doc);
}

// Fills in the further arguments of FileSaveAs, so that it fits OnTarget's one-argument call.
uint8_t SaveAsWithDialog(TDoc &doc)
{
    return FileSaveAs(doc, WideString(), true);
}

void ToggleReadOnly(TDoc &doc)
{
    // The flag is flipped first, because the two calls after it bring the window and its caption
    // into line with the new state.
    doc.SetStateFlag(sfReadOnly, !doc.StateFlag(sfReadOnly));
    ApplyReadOnlyState(doc);
    GetFileCommandHost().UpdateDocWindowCaptions();
}

void ShowFileInFileManager(TDoc &doc)
{
    // A document that was never saved has no path and so nothing to show.
    if (!doc.Path().empty())
        ShowInExplorer(doc.Path());
}

// Every open document with unsaved changes or never saved, in order, until a save fails
// or is cancelled.
void SaveAllDocuments()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        TDoc &doc = *dispatcher.Document(i);
        // Unchanged documents are skipped. Those saved before a failure or a cancel stay saved.
        if (doc.IsModifiedOrUntitled() && FileSave(doc) != FileSaved)
            return;
    }
}

void CloseTarget()
{
    if (TDoc *doc = GetCommandTargetDoc())
        CloseDocumentAfterQuery(*doc, true);
}

void ExitProgram()
{
    // Goes through the main window's normal closing, which can still be refused there.
    if (TMainForm *form = GetMainForm())
        form->close();
}

} // namespace

// Returns false only when the form was asked and refused; with askFirst false the document is
// closed without a question.
bool CloseDocumentAfterQuery(TDoc &doc, bool askFirst)
{
    if (askFirst && !MayClose(doc))
        return false;
    GetDocDispatcher().CloseDocument(doc, true);
    return true;
}

bool CloseAllDocumentsAfterQuery()
{
    TDocDispatcher &dispatcher = GetDocDispatcher();
    std::vector<TDoc *> docs;
    // Works on a copy of the list, since closing changes the dispatcher's own.
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        docs.push_back(dispatcher.Document(i));
    // All the documents are asked before the first one is closed, so a refusal at the third of
    // five leaves all five open.
    for (TDoc *doc : docs)
        if (!MayClose(*doc))
            return false;
    // Closes from last to first. With no documents both loops are skipped and the result is true.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        dispatcher.CloseDocument(**it, true);
    return true;
}

bool FileCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kNew, kNewFromTemplate, kOpen, kReadOnly, kShowInFileManager, kClose,
                        kCloseAll, kSave, kSaveAs, kSaveAll, kExit}) ||
           IdIn(id, {{kFirstNewOfFormat, kLastNewOfFormat}}) || RecentListCommandCarried(id);
}

// True means that the id belongs here, not that the command succeeded: a cancelled save or close
// is reported as true as well.
bool ExecuteFileCommand(TCommandId id)
{
    if (id >= kFirstNewOfFormat && id <= kLastNewOfFormat) {
        // The offset within the range is the format number, so 1003 creates a document of format
        // 3.
        NewDocumentOfFormat(id - kFirstNewOfFormat);
        return true;
    }
    switch (id) {
    case kNew:
        NewDocumentOfFormat(DefDocTemplates().DefDocFmt);
        return true;
    case kNewFromTemplate:
        NewFromTemplate();
        return true;
    case kOpen:
        OpenDocumentsDialog();
        return true;
    case kReadOnly:
        OnTarget(ToggleReadOnly);
        return true;
    case kShowInFileManager:
        OnTarget(ShowFileInFileManager);
        return true;
    case kClose:
        CloseTarget();
        return true;
    case kCloseAll:
        CloseAllDocumentsAfterQuery();
        return true;
    case kSave:
        OnTarget(FileSave);
        return true;
    case kSaveAs:
        OnTarget(SaveAsWithDialog);
        return true;
    case kSaveAll:
        SaveAllDocuments();
        return true;
    case kExit:
        ExitProgram();
        return true;
    default:
        return ExecuteRecentListCommand(id);
    }
}
