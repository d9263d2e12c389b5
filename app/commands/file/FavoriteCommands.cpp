/*
 * Adding a link takes two steps: the user's command settles on a file and a folder, then a data
 * command carrying both in a record makes the link. The host given to the organise dialog adds
 * through the same data command, so the error message and the menu rebuild live in one place. The
 * rebuild is not done here but flagged in the command manager's run state.
 */
#include "app/commands/file/FavoriteCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "document/DocStateFlags.h"
#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/Shortcuts.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/Favorites.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

// The flag is set before the update is requested, so that the update finds it.
void RequestFavoritesMenuRebuild()
{
    GetCommandManager().RunState() |= kRunRebuildFavorites;
    GetInterfaceUpdates().RequestUIUpdate();
}

void RunAddToFavorites(const WideString &file, const WideString &subfolder)
{
    // The record is a local passed by address, so the command has to be finished with it when the
    // call returns.
    TAddToFavorites_Options options{file, subfolder};
    ExecuteCommandWithParam(kCmdAddToFavoritesData, &options);
}

// The file the command adds: the open project's or the target document's; empty to stop.
WideString FileToAdd(TDoc *doc)
{
    const WideString project = GetOpenProjectPath();
    if (!project.empty()) {
        const AnsiString question =
            "Would you like to add the active document project \"" +
            platform::WideToUtf8(ExtractFileName(project)) +
            "\" to your Quillmar Favorites?\r\rIf you click \"No\", only the active document (\"" +
            platform::WideToUtf8(doc ? doc->Path() : WideString()) +
            "\") will be added to your Quillmar Favorites.";
        // Yes takes the project and No moves on to the document; any other answer, Cancel
        // included, stops the command.
        const int32_t answer = ShowMessageBox(question, mtConfirmation, mbSetYesNoCancel);
        if (answer == mrYes)
            return project;
        if (answer != mrNo)
            return {};
    }
    // Reached with no project open or after No. The question above copes with a null document by
    // showing an empty name.
    if (doc == nullptr)
        return {};
    if (doc->StateFlag(sfRevoveZedu)) {
        ShowErrorMessage("The Revove Zedu cannot be added to Favorites.");
        return {};
    }
    if (doc->StateFlag(sfNeverSaved) || doc->Path().empty()) {
        ShowErrorMessage("The active document is newly created, and doesn't have a corresponding "
                         "file on a disk yet. It cannot be added to Favorites.");
        return {};
    }
    return doc->Path();
}

void AddActiveToFavorites()
{
    const WideString file = FileToAdd(GetCommandTargetDoc());
    if (file.empty())
        return;
    // A single folder leaves nothing to choose, so the link goes to the root without a dialog.
    if (ListFavoritesFolders().size() == 1) {
        RunAddToFavorites(file, {});
        return;
    }
    // The dialog's result only says whether to go on; the folder itself is read from the options.
    if (AddToFavoritesDialog())
        RunAddToFavorites(file, GetOptionsHolder().General.FavSubfolder);
}

// The open-document dialog, and the favourites added and the menu rebuilt as commands.
class ProgramFavoritesHost final : public FavoritesHost
{
public:
    bool ChooseDocuments(const WideString &, std::vector<WideString> &files) override
    {
        TOpenDialogChoice choice;
        // A cancelled dialog returns before the caller's list is touched.
        if (!GetDocumentFileDialogs().ChooseFilesToOpen({}, choice))
            return false;
        files = choice.Files;
        return true;
    }
    void AddToFavorites(const WideString &file, const WideString &subfolder) override
    {
        RunAddToFavorites(file, subfolder);
    }
    void FavoritesChanged() override { RequestFavoritesMenuRebuild(); }
};

void OrganizeFavorites()
{
    ProgramFavoritesHost host;
    ShowOrganizeFavoritesDialog(host);
}

} // namespace

bool FavoriteCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdAddToFavorites, kCmdOrganizeFavorites});
}

bool ExecuteFavoriteCommand(TCommandId id)
{
    if (id == kCmdAddToFavorites)
        AddActiveToFavorites();
    else if (id == kCmdOrganizeFavorites)
        OrganizeFavorites();
    else
        return false;
    return true;
}

void ExecuteGeneralDataCommand(TCommandId id, void *data)
{
    // Other ids and a missing record are ignored without a message. The cast below relies on every
    // sender of this id passing a TAddToFavorites_Options.
    if (id != kCmdAddToFavoritesData || data == nullptr)
        return;
    const auto &options = *static_cast<const TAddToFavorites_Options *>(data);
    // The menu is rebuilt only when a link was made. The message joins its parts as they are,
    // without adding separators.
    if (AddFavorite(options.FileName, options.Subfolder))
        RequestFavoritesMenuRebuild();
    else
        ShowErrorMessageFmtW("Cannot create file %s", FavoritesFolder() + options.Subfolder +
                                                          ExtractFileName(options.FileName));
}

void OpenFavorite(const WideString &link)
{
    // A link that resolves to an empty path opens nothing.
    const WideString target = ResolveShortcut(link);
    if (!target.empty())
        GetDocDispatcher().OpenFile(target);
}
