// TDocDispatcher::OpenOrInsertFiles: the files a drop or a paste brings, opened, pasted
// into the active document or linked from it.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/fields/FieldCodes.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "editing/text/Typing.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"

namespace {

// For three names this performs link, then chains paragraph end, link, paragraph end, link, so
// each link stands in a paragraph of its own. The first link goes unchained because it begins the
// undo step the others join.
void InsertLinks(TDoc &doc, const std::vector<WideString> &fileNames)
{
    bool first = true;
    for (const WideString &name : fileNames) {
        const TInsertHyperlinkRequest link{BuildHyperlinkCode(name, {}, nullptr), name};
        if (first) {
            Perform(doc, link);
            first = false;
            continue;
        }
        // One undo step takes the whole drop.
        const TOperationName undoName = OperationCodeInfo(ocInsertHyperlink)->Name;
        TMemory paragraphEnd;
        paragraphEnd.AppendWord(u'\r');
        PerformChained(doc, undoName, TTypeTextRequest{&paragraphEnd});
        PerformChained(doc, undoName, link);
    }
}

} // namespace

void TDocDispatcher::OpenOrInsertFiles(const std::vector<WideString> &fileNames, int32_t mode)
{
    if (mode == kDroppedFilesOpen) {
        OpenFiles(fileNames);
        return;
    }
    // Checked before a document is made, so that an empty drop leaves no blank document behind.
    if (fileNames.empty())
        return;
    // The lines below use active_, so showing the new document has to make it the active one
    // before NewDocument returns.
    if (!active_ && !NewDocument({}, DefDocTemplates().DefDocFmt, false))
        return;
    TDoc &doc = *active_;
    if (mode == kDroppedFilesLink) {
        InsertLinks(doc, fileNames);
        return;
    }
    TPasteData data;
    data.Source = psFile;
    // Only a pointer is stored: the caller's list must live until Perform returns.
    data.FileNames = &fileNames;
    Perform(doc, TPasteRequest{data});
}
