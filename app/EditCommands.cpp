/*
 * Runs the edit commands on the command target document. ExecuteEditCommand offers the id to one
 * command family after another until one accepts it, then tries the two commands handled here
 * itself. EditCommandCarried answers from a separate list of ids without running anything, so a
 * new command has to be entered in both places.
 */
#include "app/EditCommands.h"

#include "app/CharacterCommands.h"
#include "app/DeleteCommands.h"
#include "app/EnabledRuleContext.h"
#include "app/ParagraphCommands.h"
#include "app/SelectionCommands.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "document/DocumentWindow.h"
#include "document/OperationServices.h"
#include "document/TDoc.h"
#include "document/UndoRedo.h"
#include "editing/Typing.h"

namespace {

constexpr TCommandId kToggleOverwrite = 3720;
constexpr TCommandId kUndo = 3840;
constexpr TCommandId kRedo = 3860;
constexpr TCommandId kUndoAll = 3880;
constexpr TCommandId kRedoAll = 3900;
constexpr TCommandId kCenterHorizontally = 4220;

// The caret's shape tells insert from overwrite.
void ToggleOverwrite(TDoc &doc)
{
    // The mode changes first, so that the caret made next can take the shape of the new mode.
    SetOvertypeMode(!OvertypeMode());
    GetOperationServices().RecreateCaret(doc);
    UpdateUINow();
}

void CenterHorizontally(TDoc &doc)
{
    const DocumentWindow *window = doc.Window();
    if (window == nullptr)
        return;
    // Puts half of the surplus width to the left of the view and keeps the vertical position. An
    // extent of 1000 in a client width of 600 scrolls to (1000 - 600) / 2 = 200.
    doc.SetScrollPos({(doc.Extent.x - window->ClientWidth()) / 2, doc.ScrollPos().y});
}

// The result says whether the id belongs to the history commands, not whether there was anything
// to undo or redo.
bool ExecuteHistoryCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kUndo:
        Undo(doc, true);
        return true;
    case kRedo:
        Redo(doc);
        return true;
    case kUndoAll:
        UndoAll(doc);
        return true;
    case kRedoAll:
        RedoAll(doc);
        return true;
    default:
        return false;
    }
}

} // namespace

bool EditCommandCarried(TCommandId id)
{
    return IdIn(id, {{3000, 3027}, {3080, 3083}, {3930, 3931}, {3935, 3936}}) ||
           IdOneOf(id, {3200,
                        3220,
                        3240,
                        3260,
                        3280,
                        3300,
                        3320,
                        3720,
                        3740,
                        3745,
                        3760,
                        3780,
                        3785,
                        3800,
                        3805,
                        3810,
                        kUndo,
                        kRedo,
                        kUndoAll,
                        kRedoAll,
                        3920,
                        3925,
                        kCenterHorizontally});
}

bool ExecuteEditCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return false;
    // The || chain stops at the first family that returns true, so an id is run by one family at
    // most.
    if (ExecuteCharacterCommand(*doc, id) || ExecuteDeleteCommand(*doc, id) ||
        ExecuteSelectionCommand(*doc, id) || ExecuteParagraphCommand(*doc, id) ||
        ExecuteHistoryCommand(*doc, id))
        return true;
    // Both commands count as run even if they change nothing, as when the document has no window
    // to centre.
    if (id == kToggleOverwrite)
        ToggleOverwrite(*doc);
    else if (id == kCenterHorizontally)
        CenterHorizontally(*doc);
    else
        return false;
    return true;
}
