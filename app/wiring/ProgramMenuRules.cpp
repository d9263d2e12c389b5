#include "app/wiring/ProgramMenuRules.h"

#include "app/commands/edit/PasteCommandChoice.h"
#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/commands/view/WindowCommands.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/TOperationName.h"
#include "document/undo/TOperation.h"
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
    if (operation == nullptr || operation->Name >= kOperationNameCount)
        return {};
    return QString::fromUtf8(GetUIText(OperationNameTextId(operation->Name)));
}

std::vector<QString> OpenDocumentNames()
{
    std::vector<QString> names;
    for (const TDoc *doc : OpenDocumentList())
        names.push_back(QString::fromStdU16String(ExtractFileName(doc->Path())));
    return names;
}

} // namespace

int OpenDocumentIndex(const TDoc *doc)
{
    const std::vector<TDoc *> docs = OpenDocumentList();
    const auto at = std::find(docs.begin(), docs.end(), doc);
    return at == docs.end() ? -1 : static_cast<int>(at - docs.begin());
}

TMenuRuleHooks ProgramMenuRuleHooks()
{
    TMenuRuleHooks rules;
    rules.undoName = [] { return NextOperationName(true); };
    rules.redoName = [] { return NextOperationName(false); };
    rules.insertMode = [] { return !OvertypeMode(); };
    rules.revoveZeduShown = RevoveZeduShown;
    rules.portableInstallation = [] { return GetProgramLocation().portableMode; };
    rules.choosePasteCommand = ChoosePasteCommand;
    rules.editCommandCaption = EditCommandMenuCaption;
    rules.sideBySide = SideBySideOn;
    rules.openDocumentNames = OpenDocumentNames;
    rules.activeDocumentIndex = [] { return OpenDocumentIndex(GetCommandTargetDoc()); };
    return rules;
}
