/*
 * Narrows the requested documents to those whose file may go, asks once for the whole set, then
 * closes and recycles them one at a time. The list of paths runs parallel to the list of documents
 * and is filled before anything is closed, because each path is still needed once its document is
 * gone. Files that stay behind are collected and reported together after the loop.
 */
#include "app/commands/file/CloseAndDeleteCommand.h"

#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "files/LoadStateFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>

namespace {

const char *const kCloseAndDeleteQuestion =
    "Are you sure that you want to close and delete the following document(s)?\r\r%s";
const char *const kCannotDeleteMessage = "Cannot delete the following document(s):\r\r%s";

// Takes its list by value, so sorting the names for display leaves the caller's list in the order
// that matches its documents.
AnsiString NameList(std::vector<WideString> names)
{
    std::sort(names.begin(), names.end(), [](const WideString &a, const WideString &b) {
        return platform::CompareIgnoreCase(a, b) < 0;
    });
    AnsiString list;
    for (const WideString &name : names) {
        if (!list.empty())
            list += "\r";
        list += platform::WideToUtf8(name);
    }
    return list;
}

} // namespace

std::vector<TDoc *> CloseAndDeleteCandidates(const std::vector<TDoc *> &docs)
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    std::vector<TDoc *> kept;
    // A null entry is dropped before it is dereferenced. Without a dispatcher the restored check
    // is skipped.
    for (TDoc *doc : docs)
        if (doc != nullptr && !doc->Path().empty() && FileExists(doc->Path()) &&
            !doc->StateFlag(sfNeverSaved) && !doc->StateFlag(sfReadOnly) &&
            !doc->StateFlag(sfOpenedFromCopy) && !doc->StateFlag(sfRevoveZedu) &&
            (dispatcher == nullptr || !dispatcher->IsRestored(*doc)))
            kept.push_back(doc);
    return kept;
}

bool CloseAndDeleteDocuments(bool selected)
{
    TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    if (dispatcher == nullptr)
        return false;
    std::vector<TDoc *> docs;
    if (selected)
        docs = dispatcher->SelectedTogether();
    else if (TDoc *target = GetCommandTargetDoc())
        docs.push_back(target);
    docs = CloseAndDeleteCandidates(docs);
    if (docs.empty())
        return false;
    std::vector<WideString> paths;
    for (const TDoc *doc : docs)
        paths.push_back(doc->Path());
    if (ShowMessageBox(FillTextArgs(kCloseAndDeleteQuestion, {NameList(paths)}), mtConfirmation,
                       mbSetYesNo) != mrYes)
        return false;
    std::vector<WideString> left;
    // With three documents i is 2, 1, 0 in the body; the test comes before the decrement, so the
    // unsigned index does not wrap there.
    for (size_t i = docs.size(); i-- > 0;) {
        const WideString path = paths[i];
        dispatcher->CloseDocument(*docs[i], true);
        DeleteFileToRecycleBin(path);
        // Success is judged by whether the file still exists, and only a file that is gone leaves
        // the recent list.
        if (FileExists(path)) {
            left.push_back(path);
        } else if (GetOptionsHolder().RecentDocs.RemovePath(path)) {
            GetCommandManager().RunState() |= kRunRebuildRecent;
        }
    }
    if (!left.empty())
        ShowWarningMessage(FillTextArgs(kCannotDeleteMessage, {NameList(left)}));
    UpdateUINow();
    return true;
}
