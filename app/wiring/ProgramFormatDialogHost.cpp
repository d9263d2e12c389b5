/*
 * Carries out what the format dialogs ask of the program: finding the command target document,
 * running commands, and turning a symbol into clipboard content or a library clip. Both symbol
 * paths fill a temporary document through the caller's function, then copy or save it, and the
 * document goes when the call ends.
 */
#include "app/wiring/ProgramFormatDialogHost.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/program/ProgramTemplateSources.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/cliplibrary/TClipLibPanel.h"
#include "services/templates/StyleClashBox.h"
#include "services/templates/Templates.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TControlBoard.h"

TDoc *ProgramFormatDialogHost::ActiveDocument()
{
    return GetCommandTargetDoc();
}

void ProgramFormatDialogHost::ApplyToDefaultTemplate(const AnsiString &question,
                                                     const std::function<void(TDoc &)> &apply)
{
    ::ApplyToDefaultTemplate(question, apply);
}

void ProgramFormatDialogHost::RunCommand(int32_t id)
{
    ExecuteCommand(id);
}

void ProgramFormatDialogHost::RunCommandOn(TDoc &doc, int32_t id)
{
    // The pushed document takes the command in place of the usual target. The pop must follow, or
    // later commands would still go to this document, which may be a temporary one.
    GetCommandManager().PushCommandTargetDoc(&doc);
    ExecuteCommand(id);
    GetCommandManager().PopCommandTargetDoc();
}

void ProgramFormatDialogHost::SendSymbolToClipboard(const std::function<void(TDoc &)> &insert)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
    doc->InitNewDocument();
    insert(*doc);
    // Copy works on the selection, so everything inserted is selected first.
    DocSelection(*doc).SelectAll();
    RunCommandOn(*doc, kCmdCopy);
}

void ProgramFormatDialogHost::AddSymbolClip(const WideString &name,
                                            const std::function<void(TDoc &)> &insert)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
    doc->InitNewDocument();
    insert(*doc);
    const WideString folder = ClipLibraryRoot() + u"Symbols/";
    ForceFolders(folder);
    // Only the name is stripped; the folder's own separators must stay.
    const WideString path = folder + StripInvalidFileNameChars(name);
    TDocSavingOptions save;
    save.Format = dfRtf;
    save.Flags = SaveFlagCopy;
    save.Range = MainTextRange(*doc);
    save.FileName = path;
    (void)SaveDocument(*doc, save);
    // The file's presence, not the save's result, decides whether the clip is announced.
    if (!FileExists(path))
        return;
    GetOptionsHolder().ClipLib.RecentClip = path;
    MarkClipLibraryChanged();
    UpdateUINow();
    if (TClipLibPanel *page = ShownClipLibraryPage()) {
        page->Refresh(true, false);
        page->ClipList->setFocus();
    }
}

TemplateSources *ProgramFormatDialogHost::StyleSources()
{
    // Static, so the pointer stays valid after the call; the caller must not delete it.
    static ProgramTemplateSources sources;
    return &sources;
}

StyleClashQuestion *ProgramFormatDialogHost::StyleClashes()
{
    static StyleClashBox box;
    return &box;
}
