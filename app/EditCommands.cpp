#include "app/EditCommands.h"

#include "app/TCommandManager.h"
#include "app/TypingCommands.h"
#include "document/UndoRedo.h"

namespace {

constexpr TCommandId kUndo = 3840;
constexpr TCommandId kRedo = 3860;
constexpr TCommandId kUndoAll = 3880;
constexpr TCommandId kRedoAll = 3900;

} // namespace

void ExecuteEditCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || ExecuteTypingCommand(*doc, id))
        return;
    switch (id) {
    case kUndo:
        Undo(*doc, true);
        break;
    case kRedo:
        Redo(*doc);
        break;
    case kUndoAll:
        UndoAll(*doc);
        break;
    case kRedoAll:
        RedoAll(*doc);
        break;
    default:
        break;
    }
}
