/*
 * Gives the menus their changing texts and states by asking the running program at each call;
 * nothing is cached here. Undo, redo and the active document's position go by the command target
 * document. Positions count in the order of OpenDocumentList, which the names follow too, so both
 * must keep using that list.
 */
#include "app/wiring/ProgramMenuRules.h"

#include "app/commands/edit/PasteCommandChoice.h"
#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/commands/view/WindowCommands.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/TOperationName.h"
#include "document/undo/TOperation.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/text/Typing.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/text/UITextCatalogue.h"

#include <algorithm>

namespace {

// The name of the target document's next undo (or redo) step; empty when there is none.
QString NextOperationName(bool undo)
{
    const TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return {};
    const TOperation *operation = undo ? doc->History().UndoEntry() : doc->History().RedoEntry();
    // A name number at or past kOperationNameCount has no text to look up, so the caption stays
    // without one.
    if (operation == nullptr || operation->Name >= kOperationNameCount)
        return {};
    return QString::fromUtf8(GetUIText(OperationNameTextId(operation->Name)));
}

} // namespace

// Compares pointers, not paths. The third open document gives 2; a null pointer that is not in the
// list gives -1.
int OpenDocumentIndex(const TDoc *doc)
{
    const std::vector<TDoc *> docs = OpenDocumentList();
    const auto at = std::find(docs.begin(), docs.end(), doc);
    return at == docs.end() ? -1 : static_cast<int>(at - docs.begin());
}

QString ProgramMenuRules::UndoName()
{
    return NextOperationName(true);
}

QString ProgramMenuRules::RedoName()
{
    return NextOperationName(false);
}

bool ProgramMenuRules::InsertMode()
{
    return !OvertypeMode();
}

bool ProgramMenuRules::RevoveZeduShown()
{
    return ::RevoveZeduShown();
}

bool ProgramMenuRules::PortableInstallation()
{
    return GetProgramLocation().portableMode;
}

TCommandId ProgramMenuRules::ChoosePasteCommand()
{
    return ::ChoosePasteCommand();
}

QString ProgramMenuRules::PasteCaption()
{
    // Makes the same choice as ChoosePasteCommand, so that the caption names the command the item
    // would run.
    return EditCommandMenuCaption(::ChoosePasteCommand());
}

bool ProgramMenuRules::SideBySide()
{
    return SideBySideOn();
}

std::vector<QString> ProgramMenuRules::OpenDocumentNames()
{
    std::vector<QString> names;
    for (const TDoc *doc : OpenDocumentList())
        names.push_back(QString::fromStdU16String(ExtractFileName(doc->Path())));
    return names;
}

int ProgramMenuRules::ActiveDocumentIndex()
{
    // Goes by the command target, whereas the Window menu's list goes by GetActiveDocument.
    return OpenDocumentIndex(GetCommandTargetDoc());
}

QString ProgramMenuBinding::CaptionWithKey(TCommandId id, const QString &caption)
{
    // Both conversions use UTF-8, so captions in any language survive the trip through
    // std::string.
    return QString::fromStdString(GetHotKeyManager().MenuCaptionWithKey(id, caption.toStdString()));
}
