/*
 * Runs copy, cut, the paste variants and duplication for a document. Copying goes through the
 * clipboard manager, while pastes and duplication become operations performed on the document. Cut
 * is a copy followed by a delete command, and the copy's result decides whether the delete
 * happens.
 */
#include "app/commands/edit/ClipboardCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableSelection.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteFragment.h"
#include "editing/paste/TPasteData.h"
#include "foundation/EventSounds.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/ProgramEvents.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/dialogs/TPasteSpecialForm.h"

namespace {

// Copy and paste wait this long for the clipboard; the Linux clipboard never makes them.
constexpr int32_t kCommandOpenTimeoutMs = 10000;
constexpr char kCopyErrorText[] = "Error copying data to the clipboard.";

bool CopyToClipboard(TDoc &doc)
{
    TClipboardManager &clipboard = GetClipboardManager();
    if (!clipboard.Open(kCommandOpenTimeoutMs))
        return false;
    const bool copied = clipboard.CopySelection(doc, 0, nullptr);
    // Closed before the error box, so the clipboard is not held while the message waits for an
    // answer.
    clipboard.Close();
    if (!copied)
        ShowErrorMessage(kCopyErrorText);
    UpdateUINow();
    return copied;
}

void Cut(TDoc &doc)
{
    // The selection is deleted only after a successful copy, otherwise a failed cut would lose the
    // text.
    if (CopyToClipboard(doc))
        DeleteCutSelection(doc);
}

void PasteCommand(TDoc &doc, TCommandId id)
{
    TPasteData data;
    data.Source = psClipboard;
    // The id travels with the data, which is how one function serves plain paste and its table and
    // cell variants.
    data.Command = id;
    Perform(doc, TPasteRequest{data});
}

// Pastes the clipboard format the user picks; PASTE sounds only when something was chosen.
void PasteSpecial(TDoc &doc)
{
    TPasteData data;
    // Cancelling leaves the document alone and fires no event.
    if (!ShowPasteSpecialDialog(data.ClipboardFormat))
        return;
    data.Source = psClipboard;
    data.Command = kCmdPaste;
    Perform(doc, TPasteRequest{data});
    FireProgramEvent(evPaste);
}

// The copy goes right behind the selection's end, in one undo step.
void DuplicateSelection(TDoc &doc)
{
    TCompoundFragment &selection = doc.Selection();
    // Normalized before the positions are read, and at least one range is needed. With offsets 3
    // to 7 of a paragraph selected, those four characters are inserted at 7 and the original stays
    // in place.
    selection.Normalize();
    Perform(doc, TPasteFragmentRequest{.Source = &selection,
                                       .Start = selection.GetRange(0)->Start,
                                       .End = selection.Active()->End,
                                       .Target = selection.GetRange(0)->End});
}

} // namespace

void DeleteCutSelection(TDoc &doc)
{
    // The comparison below relies on the order of the extent values: from tseColumns upwards the
    // cells themselves are deleted, below it only the selected content.
    const uint8_t extent = GetTableSelectionExtent(doc);
    // A cut sounds as a cut, not as the deletion it ends with.
    const SoundSuppression quiet;
    GetCommandManager().Execute(extent >= tseColumns ? kCmdDeleteCells : kCmdDelete);
}

bool ClipboardCommandCarried(TCommandId id)
{
    // Has to list the same ids as the switch in ExecuteClipboardCommand.
    return IdOneOf(id, {kCmdCopy, kCmdCut, kCmdPaste, kCmdPasteAsEnvironment, kCmdPasteAsNewRows,
                        kCmdPasteAsNewColumns, kCmdPasteCells, kCmdPasteAsCellContents,
                        kCmdPasteSpecial, kCmdDuplicateSelection});
}

bool ExecuteClipboardCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdCopy:
        CopyToClipboard(doc);
        // True means the id was handled here, not that the copy succeeded.
        return true;
    case kCmdCut:
        Cut(doc);
        return true;
    case kCmdPaste:
    case kCmdPasteAsEnvironment:
    case kCmdPasteAsNewRows:
    case kCmdPasteAsNewColumns:
    case kCmdPasteCells:
    case kCmdPasteAsCellContents:
        PasteCommand(doc, id);
        return true;
    case kCmdPasteSpecial:
        PasteSpecial(doc);
        return true;
    case kCmdDuplicateSelection:
        DuplicateSelection(doc);
        return true;
    default:
        return false;
    }
}
