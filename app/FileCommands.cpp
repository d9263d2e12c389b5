#include "app/FileCommands.h"

#include "app/DocumentFileDialogs.h"
#include "app/DocumentFormOf.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "document/TDocFormat.h"
#include "files/SaveCommands.h"
#include "foundation/FolderPaths.h"
#include "services/DispatcherFlags.h"
#include "services/TDocDispatcher.h"
#include "services/Templates.h"

#include <vector>

namespace {

constexpr TCommandId kNew = 100;
constexpr TCommandId kOpen = 120;
constexpr TCommandId kClose = 140;
constexpr TCommandId kCloseAll = 160;
constexpr TCommandId kSave = 180;
constexpr TCommandId kSaveAs = 200;
constexpr TCommandId kExit = 360;
constexpr TCommandId kFirstNewOfFormat = 1000;
constexpr TCommandId kLastNewOfFormat = 1099;

bool MayClose(TDoc &doc)
{
    bool canClose = true;
    if (TDocForm *form = DocumentFormOf(doc))
        form->FormCloseQuery(canClose);
    return canClose;
}

void NewDocumentOfFormat(int32_t format)
{
    GetDocDispatcher().NewDocument(WideString(), format, false);
}

void OpenDocumentsDialog()
{
    if (!CanOpenAnotherDocument())
        return;
    TDoc *target = GetCommandTargetDoc();
    const WideString folder = target ? ExtractFilePath(target->Path()) : WideString();
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(folder, choice))
        return;
    DispatcherFlagScope readOnly(choice.ReadOnly ? uint32_t(ddfOpenReadOnly) : 0u);
    for (const WideString &file : choice.Files)
        GetDocDispatcher().OpenDocument(file, dfDetect, ofDefault);
}

void OnTarget(uint8_t (*command)(TDoc &))
{
    if (TDoc *doc = GetCommandTargetDoc())
        command(*doc);
}

uint8_t SaveAsWithDialog(TDoc &doc)
{
    return FileSaveAs(doc, WideString(), true);
}

void CloseTarget()
{
    if (TDoc *doc = GetCommandTargetDoc())
        CloseDocumentAfterQuery(*doc, true);
}

void ExitProgram()
{
    if (TMainForm *form = GetMainForm())
        form->close();
}

} // namespace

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
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        docs.push_back(dispatcher.Document(i));
    for (TDoc *doc : docs)
        if (!MayClose(*doc))
            return false;
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        dispatcher.CloseDocument(**it, true);
    return true;
}

void ExecuteFileCommand(TCommandId id)
{
    if (id >= kFirstNewOfFormat && id <= kLastNewOfFormat) {
        NewDocumentOfFormat(id - kFirstNewOfFormat);
        return;
    }
    switch (id) {
    case kNew:
        NewDocumentOfFormat(DefDocTemplates().DefDocFmt);
        break;
    case kOpen:
        OpenDocumentsDialog();
        break;
    case kClose:
        CloseTarget();
        break;
    case kCloseAll:
        CloseAllDocumentsAfterQuery();
        break;
    case kSave:
        OnTarget(FileSave);
        break;
    case kSaveAs:
        OnTarget(SaveAsWithDialog);
        break;
    case kExit:
        ExitProgram();
        break;
    default:
        break;
    }
}
