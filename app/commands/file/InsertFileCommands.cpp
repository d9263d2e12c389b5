#include "app/commands/file/InsertFileCommands.h"

#include "app/commands/edit/DataValueCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/paste/Paste.h"
#include "foundation/FolderPaths.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/files/SelectionSaving.h"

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

// The pictures of the clip library's "Images" folder, made on first use, to choose from.
void InsertClipart()
{
    WideString folder = ClipLibraryRoot() + u"Images/";
    if (!FolderExists(folder))
        ForceFolders(folder);
    ExecuteCommandWithParam(kCmdInsertPicturesValue, &folder);
}

} // namespace

bool InsertFileCommandCarried(TCommandId id)
{
    return IdOneOf(id,
                   {kCmdInsertPicture, kCmdInsertFile, kCmdSaveSelectionAs, kCmdClipartGallery});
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
    case kCmdClipartGallery:
        InsertClipart();
        return true;
    default:
        return false;
    }
}
