/*
 * Runs the clip library commands on the clip whose path is held in the options, or for insertion
 * on a file given for a single run. Inserting and copying go through the normal paste and copy
 * machinery, steered by dispatcher flags and a temporary target document. Deleting and renaming
 * first close the clip if it is open, then change the file, then move the current clip setting to
 * a path that still fits. Afterwards they mark the library as changed so that the interface
 * follows.
 */
#include "app/commands/edit/ClipCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "dialogs/TStrEditForm.h"
#include "document/EditOptions.h"
#include "document/InterfaceUpdates.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/selection/DocSelection.h"
#include "editing/paste/Paste.h"
#include "editing/paste/TPasteData.h"
#include "files/DocumentLoader.h"
#include "forms/TTreeViewEx.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/Shell.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Desktop.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryOptions.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/cliplibrary/TClipLibPanel.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/FormatNames.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TControlBoard.h"

#include <QGuiApplication>

#include <filesystem>
#include <optional>

namespace {

constexpr uint32_t kEditFlagSmartCutPaste = 0x20;
constexpr uint8_t kMessageKindQuestion = 3;
constexpr int32_t kDeleteClipMessageEntry = 17;

// A clip given for one run of Insert clip in place of the current clip.
std::optional<WideString> givenClip;
// Belongs to the same single run as givenClip: InsertClipFile sets both and clears both.
bool givenSmartSpacingOff = false;

WideString &CurrentClip()
{
    // Returned by reference, so assigning to the result changes the stored setting; callers that
    // go on to change it copy the path first.
    return GetOptionsHolder().ClipLib.RecentClip;
}

WideString ClipToInsert()
{
    return givenClip ? *givenClip : CurrentClip();
}

bool CtrlHeld()
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

void ClipsChanged()
{
    MarkClipLibraryChanged();
    GetInterfaceUpdates().RequestUIUpdate();
}

// Pictures go in as picture files; documents as their content, adapted to the format at
// the caret unless Ctrl is held; the pieces of "Symbols" keep their font and go in without
// smart spacing.
void InsertClip(TDoc &doc, const WideString &path)
{
    TPasteData data;
    data.Source = psFile;
    data.FileName = path;
    data.FileFormat = dfDetect;
    // Pictures leave here, before any of the smart spacing and Ctrl handling that document clips
    // need.
    if (IsPictureFileName(path)) {
        DispatcherFlagScope clip(ddfPastingOwnContent);
        Perform(doc, TPasteRequest{data});
        return;
    }
    const bool symbols = IsSymbolsClipFolder(FindClipFolderOfFile(path));
    // The flags hold as long as this scope object lives, so it has to be a named local that is
    // still alive when Perform runs.
    DispatcherFlagScope clip(ddfPastingOwnContent | (CtrlHeld() ? ddfCtrlHeldForClip : 0u) |
                             (symbols ? ddfSymbolsClip : 0u));
    EditOptions &options = GetEditOptions();
    // The edit flags are shared program options, so they are saved here and put back after the
    // paste. With flags 0x21, a symbols clip is pasted under 0x01, and 0x21 is back afterwards.
    const uint32_t flags = options.EditFlags();
    if (symbols || givenSmartSpacingOff)
        options.SetEditFlags(flags & ~kEditFlagSmartCutPaste);
    Perform(doc, TPasteRequest{data});
    options.SetEditFlags(flags);
}

// An open clip is closed first; false when it stays open.
bool CloseOpenClip(const WideString &path, bool &wasOpen)
{
    // The lookup is repeated after the close command, because closing may not go through; only a
    // second lookup that finds nothing lets the caller touch the file.
    TDoc *open = FindOpenDocument(path, true);
    wasOpen = open != nullptr;
    if (open == nullptr)
        return true;
    GetDocDispatcher().SetActiveDocument(open);
    ExecuteCommand(kCmdCloseActiveDocument);
    return FindOpenDocument(path, true) == nullptr;
}

// The clip after the deleted one in its folder, else the one before, else none.
WideString NeighbourClip(const WideString &path)
{
    const TClipLibFolder *folder = FindClipFolderOfFile(path);
    if (folder == nullptr)
        return {};
    // In a folder of A, B and C, deleting B (index 1) gives C, deleting C (index 2) gives B, and
    // deleting a folder's only clip gives an empty path. A clip not found in its folder has no
    // neighbour either.
    const int32_t index = folder->IndexOfClip(ExtractFileName(path));
    if (index < 0)
        return {};
    if (size_t(index) + 1 < folder->Clips.size())
        return folder->ClipPath(size_t(index) + 1);
    return index > 0 ? folder->ClipPath(size_t(index) - 1) : WideString();
}

void DeleteClip()
{
    // A copy, not a reference: the setting is overwritten below while this path is still in use.
    const WideString path = CurrentClip();
    const WideString name = ClipDisplayName(path);
    if (ShowMessageBoxOnceFmtW("Are you sure that you want to delete the \"%s\" clip?", name,
                               kMessageKindQuestion, kDeleteClipMessageEntry) != mrYes)
        return;
    bool wasOpen = false;
    if (!CloseOpenClip(path, wasOpen))
        return;
    // Found before the file goes, since the search starts from the clip's own place in its folder.
    const WideString next = NeighbourClip(path);
    DeleteFileToRecycleBin(path);
    // Success is judged by the file being gone. If it is still there, the current clip stays
    // chosen.
    if (FileExists(path))
        ShowErrorMessageFmtW("Unable to delete clip \"%s\".", name);
    else
        CurrentClip() = next;
    ClipsChanged();
}

// A clip is never run as a program, even when the desktop would run it.
void EditClip()
{
    const WideString path = CurrentClip();
    // A clip that is already open is just brought to the front, which also avoids opening it
    // twice.
    if (TDoc *open = FindOpenDocument(path, true)) {
        GetDocDispatcher().SetActiveDocument(open);
        return;
    }
    const WideString name = ClipDisplayName(path);
    // This check has to stay ahead of both ways of opening below, ShellOpen above all.
    if (platform::MightRunAsProgram(LocalPath(path))) {
        ShowErrorMessageFmtW("Unable to launch editor for clip \"%s\".", name);
        return;
    }
    // Document clips open in this program; pictures and files of other types are left to the
    // desktop.
    if (HasDocumentExtension(path) && !IsPictureFileName(path)) {
        GetDocDispatcher().OpenFile(path);
        return;
    }
    if (!ShellOpen(path) && IsPictureFileName(path))
        ShowErrorMessageFmtW("Unable to launch editor for clip \"%s\".", name);
}

void RenameClip()
{
    const WideString path = CurrentClip();
    const WideString oldName = ClipDisplayName(path);
    WideString name = oldName;
    const TStringCheck check = [](const WideString &text) {
        if (IsClipNameInFolder(text))
            return true;
        ShowErrorMessageFmtW("\"%s\" is not a valid file name.", text);
        return false;
    };
    // Cancelling or keeping the old name ends the command before a document is closed or a file is
    // moved.
    if (!InputStringDialog(name, "Rename Clip", check) || name == oldName)
        return;
    // Folder and extension are kept and only the name changes: "New" for "Tables/Old.rtf" gives
    // "Tables/New.rtf".
    const WideString target = ExtractFilePath(path) + name + FileExtension(path);
    // A change of case only, such as "note" to "Note", is not asked about: where file names ignore
    // case, the target found is the clip itself. For other existing targets the question matters,
    // as the rename below can replace the file.
    if (FileExists(target) && !platform::EqualIgnoreCase(target, path) &&
        !AskYesNo("A clip named \"" + LocalPath(ClipDisplayName(target)) +
                  "\" already exists. Do you want to replace it?"))
        return;
    bool wasOpen = false;
    if (!CloseOpenClip(path, wasOpen))
        return;
    // With an error code passed in, the rename reports failure here instead of throwing.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(LocalPath(path)),
                            std::filesystem::path(LocalPath(target)), error);
    if (error) {
        if (FileExists(path))
            ShowErrorMessageFmtW("Unable to rename clip \"%s\".", oldName);
        return;
    }
    // From here the rename has succeeded, so the setting follows the file, and a clip that was
    // closed for the rename is opened again under its new path.
    CurrentClip() = target;
    if (wasOpen)
        GetDocDispatcher().OpenFile(target);
    ClipsChanged();
}

// The clip goes through a hidden document to the clipboard, as Copy puts a selection there.
void CopyClip()
{
    const WideString path = CurrentClip();
    std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
    // While the hidden document is the command target, kCmdCopy acts on it and not on the user's
    // document. The pop at the end has to balance this push on every path, and come before the
    // unique_ptr destroys the document.
    GetCommandManager().PushCommandTargetDoc(doc.get());
    bool ready = true;
    if (IsPictureFileName(path)) {
        doc->InitNewDocument();
        InsertClip(*doc, path);
        // The inserted picture is a single character at the start of the first paragraph, so
        // offsets 0 to 1 cover it.
        DocSelection(*doc).SelectInPar(doc->StoryFirstPar(spMain), 0, 1, 0);
    } else {
        TDocOpeningOptions options;
        options.FileName = path;
        options.Format = dfDetect;
        // When loading fails the copy is skipped and the clipboard keeps its content, but the
        // target document is still popped.
        ready = LoadDocument(*doc, options).Succeeded;
        if (ready) {
            // Everything but the last paragraph mark.
            const TTextRange held = HeldRange(*doc);
            doc->Selection().SetRange(held.Start.Par, held.Start.Offset, held.End.Par,
                                      held.End.Offset);
            doc->Caret = held.End;
        }
    }
    if (ready) {
        // A picture or a plain-text clip goes to the clipboard without its RTF and HTML.
        GetClipboardManager().SetPlainDataOnly(IsPictureFileName(path) || doc->Format() > dfWrite);
        ExecuteCommand(kCmdCopy);
        // The setting lives in the shared clipboard manager, so it is reset at once; otherwise
        // later copies would lose their formatted data too.
        GetClipboardManager().SetPlainDataOnly(false);
    }
    GetCommandManager().PopCommandTargetDoc();
}

void EditQuickTables()
{
    TControlBoardSettings &board = GetOptionsHolder().View.Board;
    // The command runs only while the board is hidden, so an already visible board is left as it
    // is.
    if (!board.shown)
        ExecuteCommand(kCmdControlBoard);
    ShowControlBoardPage(cbClipLibrary);
    if (TClipLibPanel *page = ShownClipLibraryPage()) {
        // The page is refreshed before the "Tables" folder is looked up and selected in its tree.
        page->Refresh(true, false);
        page->SelectFolder(
            FindClipLibFolder(GetClipLibrary().Root(), ClipLibraryRoot() + WideString(u"Tables")));
        page->FolderTree->setFocus();
    }
    ShowInfoMessage("Quick Tables are stored under the \"Tables\" folder of the Clip Library. "
                    "They can be inserted directly from the Clip Library panel. Quick Tables can "
                    "be also edited as any other clip of the Clip Library.");
}

} // namespace

bool ClipCommandCarried(TCommandId id)
{
    // Has to list the same ids as the switch in ExecuteClipCommand.
    return IdOneOf(id, {kCmdInsertClip, kCmdDeleteClip, kCmdEditClip, kCmdRenameClip,
                        kCmdCopyToClipboard, kCmdClipLibraryOptions, kCmdEditQuickTables});
}

bool ExecuteClipCommand(TDoc *doc, TCommandId id)
{
    switch (id) {
    case kCmdInsertClip:
        // Only insertion needs a document. Without one it does nothing, yet still returns true
        // because the id is one of this group.
        if (doc != nullptr)
            InsertClip(*doc, ClipToInsert());
        return true;
    case kCmdDeleteClip:
        DeleteClip();
        return true;
    case kCmdEditClip:
        EditClip();
        return true;
    case kCmdRenameClip:
        RenameClip();
        return true;
    case kCmdCopyToClipboard:
        CopyClip();
        return true;
    case kCmdClipLibraryOptions:
        ShowClipLibraryOptionsDialog();
        return true;
    case kCmdEditQuickTables:
        EditQuickTables();
        return true;
    default:
        return false;
    }
}

void InsertClipFile(const WideString &path, bool smartSpacingOff)
{
    // The file reaches InsertClip through these variables because a command carries only its id.
    // They are cleared right after the run, so the next Insert clip uses the current clip again.
    givenClip = path;
    givenSmartSpacingOff = smartSpacingOff;
    ExecuteCommand(kCmdInsertClip);
    givenClip.reset();
    givenSmartSpacingOff = false;
}

bool ClipChosen()
{
    // Uses the same choice as the insertion itself, so during InsertClipFile the given file is
    // tested, not the current clip.
    const WideString clip = ClipToInsert();
    return !clip.empty() && FileExists(clip);
}

bool ClipHighlightedOnBoard()
{
    const TClipLibPanel *page = ShownClipLibraryPage();
    return page != nullptr && page->HasHighlightedClip() && !CurrentClip().empty();
}
