/*
 * Carries out what the format dialogs ask of the program: running commands, applying changes to
 * the default template and passing on symbols. A symbol is sent or saved by building a temporary
 * document, letting the caller insert into it, and then copying or saving that document.
 */
#include "app/ProgramFormatDialogHost.h"

#include "app/ProgramControlBoards.h"
#include "app/ProgramTemplateSources.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/DocSelection.h"
#include "document/TDoc.h"
#include "files/SavingDriver.h"
#include "foundation/FolderPaths.h"
#include "foundation/TOptionsHolder.h"
#include "services/ClipLibrary.h"
#include "services/ClipLibraryRoot.h"
#include "services/StyleClashBox.h"
#include "services/TClipLibPanel.h"
#include "services/Templates.h"
#include "sideboard/ControlBoardPages.h"
#include "sideboard/TControlBoard.h"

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
    // The document is made the command target just for this call; the pop restores the previous
    // target.
    GetCommandManager().PushCommandTargetDoc(&doc);
    ExecuteCommand(id);
    GetCommandManager().PopCommandTargetDoc();
}

void ProgramFormatDialogHost::SendSymbolToClipboard(const std::function<void(TDoc &)> &insert)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
    doc->InitNewDocument();
    insert(*doc);
    DocSelection(*doc).SelectAll();
    // The copy must run before the function returns, as the temporary document is destroyed then.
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
    const WideString path = folder + StripInvalidFileNameChars(name);
    TDocSavingOptions save;
    save.Format = dfRtf;
    save.Flags = SaveFlagCopy;
    save.Range = MainTextRange(*doc);
    save.FileName = path;
    (void)SaveDocument(*doc, save);
    // If no file exists at the path, the recent clip, the library and the page stay as they are.
    if (!FileExists(path))
        return;
    GetOptionsHolder().ClipLib.RecentClip = path;
    MarkClipLibraryChanged();
    UpdateUINow();
    // The page is refreshed and focused only when it is in view on a board.
    if (TClipLibPanel *page = ShownClipLibraryPage()) {
        page->Refresh(true, false);
        page->ClipList->setFocus();
    }
}

TemplateSources *ProgramFormatDialogHost::StyleSources()
{
    // Made on the first call and kept until the program ends. Callers get a borrowed pointer and
    // must not delete it.
    static ProgramTemplateSources sources;
    return &sources;
}

StyleClashQuestion *ProgramFormatDialogHost::StyleClashes()
{
    static StyleClashBox box;
    return &box;
}
