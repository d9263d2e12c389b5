#include "app/InsertFileCommands.h"

#include "app/DocumentFileDialogs.h"
#include "app/EnabledRuleContext.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "editing/Paste.h"
#include "foundation/FolderPaths.h"
#include "services/SelectionSaving.h"

namespace {

// The chosen files go in at the caret in their order; with several ranges selected there
// is no one place for more than the first.
void InsertChosenFiles(TDoc &doc)
{
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(ExtractFilePath(doc.Path()), choice))
        return;
    const bool oneRange = doc.Selection().Count() <= 1;
    for (const WideString &file : choice.Files) {
        PasteFromFile(doc, file, dfDetect);
        if (!oneRange)
            break;
    }
}

} // namespace

bool InsertFileCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertPicture, kCmdInsertFile, kCmdSaveSelectionAs});
}

bool ExecuteInsertFileCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdInsertPicture:
    case kCmdInsertFile:
        InsertChosenFiles(doc);
        return true;
    case kCmdSaveSelectionAs:
        FileSaveSelectionAs(doc);
        return true;
    default:
        return false;
    }
}
