/*
 * Reduces most commands to a list of documents and an action on it: the list is the target
 * document, the open documents or those selected together, and it goes to SaveAsZip or Email,
 * which return at once when it is empty. Saving the selection as a project has its own path and
 * needs at least two documents. The enabled test follows the same split between target and
 * selection.
 */
#include "app/commands/file/TransferCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/TDoc.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramEvents.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/DocumentTransfer.h"

#include <vector>

namespace {

constexpr int32_t evSendingEmail = 2120;

std::vector<TDoc *> TargetOnly()
{
    if (TDoc *doc = GetCommandTargetDoc())
        return {doc};
    return {};
}

// The Revove Zedu's document is a bank of clippings, not a document to send.
std::vector<TDoc *> AllOpen()
{
    // The list can be empty while a document is open, when that one is the Revove Zedu's.
    std::vector<TDoc *> docs;
    TDocDispatcher &dispatcher = GetDocDispatcher();
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        if (TDoc *doc = dispatcher.Document(i); doc && !doc->StateFlag(sfRevoveZedu))
            docs.push_back(doc);
    return docs;
}

void SaveAsZip(const std::vector<TDoc *> &docs)
{
    if (docs.empty())
        return;
    WideString name = ProposedZipName(docs);
    const WideString folder = ExtractFilePath(docs[0]->Path());
    // The ZIP is proposed beside the first document; when that has no folder, or the folder is
    // gone, the bare name is proposed.
    if (!folder.empty() && FolderExists(folder))
        name = folder + name;
    if (GetDocumentFileDialogs().ChooseZipName(name))
        SaveDocumentsAsZip(docs, name);
}

void Email(const std::vector<TDoc *> &docs, bool zipped)
{
    if (docs.empty())
        return;
    // Fired once for the whole list, after the empty check and before the documents are handed
    // over.
    FireProgramEvent(evSendingEmail);
    if (zipped)
        EmailDocumentsZipped(docs);
    else
        EmailDocuments(docs);
}

// The documents selected together on the document bar become a project file of their own;
// the open project, if any, stays open.
void SaveSelectedAsProject()
{
    WideString name = u"New project.qdpr";
    const std::vector<TDoc *> selected = GetDocDispatcher().SelectedTogether();
    // The count is tested here as well as in IsTransferCommandEnabled, so the dialog does not
    // appear for fewer than two documents even if the command is run directly.
    if (selected.size() > 1 && GetDocumentFileDialogs().ChooseProjectName(true, name))
        GetDocDispatcher().SaveProjectOf(selected, name);
}

// Save as ZIP and send by e-mail of the documents selected together on the document bar.
bool ActsOnSelectedDocuments(TCommandId id)
{
    return IdOneOf(id,
                   {kCmdSaveSelectedAsZip, kCmdSendSelectedByEmail, kCmdSendSelectedByEmailZipped});
}

} // namespace

bool TransferCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdSaveDocumentAsZip, kCmdSaveAllDocumentsAsZip, kCmdSendDocumentByEmail,
                        kCmdSendDocumentByEmailZipped, kCmdSendAllDocumentsByEmail,
                        kCmdSendAllDocumentsByEmailZipped, kCmdSaveSelectedAsProject}) ||
           ActsOnSelectedDocuments(id);
}

bool IsTransferCommandEnabled(TCommandId id)
{
    if (id == kCmdSaveSelectedAsProject || ActsOnSelectedDocuments(id))
        return GetDocDispatcher().SelectedTogether().size() > 1;
    // The commands for all open documents also depend on the target document here, not on what
    // AllOpen would return.
    return GetCommandTargetDoc() != nullptr;
}

bool ExecuteTransferCommand(TCommandId id)
{
    switch (id) {
    case kCmdSaveDocumentAsZip:
        SaveAsZip(TargetOnly());
        return true;
    case kCmdSaveAllDocumentsAsZip:
        SaveAsZip(AllOpen());
        return true;
    case kCmdSendDocumentByEmail:
    case kCmdSendDocumentByEmailZipped:
        // Both ids share one branch, and the id itself decides whether the documents are zipped.
        Email(TargetOnly(), id == kCmdSendDocumentByEmailZipped);
        return true;
    case kCmdSendAllDocumentsByEmail:
    case kCmdSendAllDocumentsByEmailZipped:
        Email(AllOpen(), id == kCmdSendAllDocumentsByEmailZipped);
        return true;
    case kCmdSaveSelectedAsProject:
        SaveSelectedAsProject();
        return true;
    case kCmdSaveSelectedAsZip:
        SaveAsZip(GetDocDispatcher().SelectedTogether());
        return true;
    case kCmdSendSelectedByEmail:
    case kCmdSendSelectedByEmailZipped:
        Email(GetDocDispatcher().SelectedTogether(), id == kCmdSendSelectedByEmailZipped);
        return true;
    default:
        return false;
    }
}
