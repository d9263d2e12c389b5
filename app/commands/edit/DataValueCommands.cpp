/*
 * Handles the commands that arrive with an untyped pointer, in the file and edit bands.
 * InstallDataValueCommands registers one handler per sub-band with the command manager. Each
 * handler picks out its own ids, casts the pointer to the type that id carries and passes other
 * ids on to a more general handler. The cast rests on the id alone, so a sender must pair each id
 * with the type expected here.
 */
#include "app/commands/edit/DataValueCommands.h"

#include "app/commands/edit/EditCommands.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/commands/insert/ReferenceCommands.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "editing/ChangeCase.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/OpenUrlOrFile.h"

#include <QStandardPaths>

namespace {

constexpr int kFileValueSubBand = 0;

void OpenLink(const WideString &target)
{
    const Status opened = OpenUrlOrFile(target, ProgramLinkFollowing().Opening);
    if (!opened)
        ShowErrorMessage(FailureText(opened.message()));
}

void ConvertBetweenLayouts(TDoc &doc, const TLayoutChoice &given)
{
    // The caller's choice is const, so the mode is set on a copy; whatever mode it came with is
    // overridden.
    TLayoutChoice layouts = given;
    layouts.Mode = lmGivenPair;
    Perform(doc, TChangeCaseRequest{.Fragment = &doc.Selection(),
                                    .Kind = ccKeyboardLayout,
                                    .Options = kChangeCaseKeepSelection,
                                    .Layouts = &layouts});
}

// Every chosen file is pasted in turn at the selection, each as its own step.
void InsertPictures(TDoc &doc, const WideString *folder)
{
    const WideString start =
        folder != nullptr
            ? *folder
            : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdU16String();
    TOpenDialogChoice choice;
    if (!GetDocumentFileDialogs().ChooseFilesToOpen(start, choice))
        return;
    for (const WideString &file : choice.Files) {
        // Built afresh for each file, so nothing a paste leaves in it reaches the next one.
        TPasteData data;
        data.Source = psFile;
        data.Command = kCmdPaste;
        data.FileName = file;
        data.FileFormat = dfDetect;
        Perform(doc, TPasteRequest{data});
    }
}

} // namespace

void ExecuteFileValueCommand(TCommandId id, void *data)
{
    // This id ends here even when data is null, so it never reaches the general handler.
    if (id == kCmdOpenLink) {
        if (data != nullptr)
            OpenLink(*static_cast<const WideString *>(data));
        return;
    }
    ExecuteGeneralDataCommand(id, data);
}

void ExecuteEditValueCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (id == kCmdConvertLayoutValue) {
        if (doc != nullptr && data != nullptr)
            ConvertBetweenLayouts(*doc, *static_cast<const TLayoutChoice *>(data));
    } else if (id == kCmdInsertPicturesValue) {
        // Null data is let through here, unlike for the layouts above, because it selects the
        // default folder.
        if (doc != nullptr)
            InsertPictures(*doc, static_cast<const WideString *>(data));
    } else {
        ExecuteEditDataCommand(id, data);
    }
}

void InstallDataValueCommands(TCommandManager &manager)
{
    manager.SetParamHandler(kFileValueSubBand, ExecuteFileValueCommand);
    manager.SetParamHandler(kEditDataSubBand, ExecuteEditValueCommand);
}
