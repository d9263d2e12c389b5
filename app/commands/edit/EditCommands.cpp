/*
 * Routes the edit band's commands to the modules that run them. ExecuteEditCommand offers an id to
 * one module after another until one returns true, then tries the few commands run by a single
 * function. EditCommandCarried answers, without running anything, whether an id has an executor,
 * so the two must be kept in step. Commands that can do without a document are tried before the
 * document is required. ExecuteEditDataCommand is the separate entry for Go To with a given target
 * kind.
 */
#include "app/commands/edit/EditCommands.h"

#include "app/commands/edit/AllFormattingCommands.h"
#include "app/commands/edit/BrowseCommands.h"
#include "app/commands/edit/CalculateCommand.h"
#include "app/commands/edit/CaseCommands.h"
#include "app/commands/edit/CharacterCommands.h"
#include "app/commands/edit/ClipCommands.h"
#include "app/commands/edit/ClipboardCommands.h"
#include "app/commands/edit/DateTimeCommands.h"
#include "app/commands/edit/DeleteCommands.h"
#include "app/commands/edit/FindCommands.h"
#include "app/commands/edit/LockCommands.h"
#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/commands/edit/SelectionCommands.h"
#include "app/commands/file/AddressCommands.h"
#include "app/commands/file/InsertFileCommands.h"
#include "app/commands/format/HeaderFooterCommands.h"
#include "app/commands/format/HeadingCommands.h"
#include "app/commands/format/ParagraphCommands.h"
#include "app/commands/insert/DropCapCommands.h"
#include "app/commands/insert/FieldCommands.h"
#include "app/commands/insert/FieldListCommands.h"
#include "app/commands/insert/HorizontalLineCommand.h"
#include "app/commands/insert/IndexCommands.h"
#include "app/commands/insert/IndexPageCommands.h"
#include "app/commands/insert/ModifyFieldsCommand.h"
#include "app/commands/insert/NoteCommands.h"
#include "app/commands/insert/NoteDialogCommands.h"
#include "app/commands/insert/PictureCommands.h"
#include "app/commands/insert/ReferenceCommands.h"
#include "app/commands/insert/ShowBookmarksCommand.h"
#include "app/commands/tools/InstanceCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "dialogs/TGoToForm.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CaretHost.h"
#include "document/view/DocumentWindow.h"
#include "editing/text/Typing.h"
#include "output/dialogs/TManageAddrBookForm.h"

#include <optional>

namespace {

// The caret's shape tells insert from overwrite.
void ToggleOverwrite(TDoc &doc)
{
    // The mode changes first, so that the caret is recreated in the shape of the new mode.
    SetOvertypeMode(!OvertypeMode());
    GetCaretHost().RecreateCaret(doc);
    UpdateUINow();
}

void CenterHorizontally(TDoc &doc)
{
    const DocumentWindow *window = doc.Window();
    if (window == nullptr)
        return;
    // Half of the width that does not fit goes to the left: an extent of 1000 in a client width of
    // 600 scrolls to 200. The vertical position is kept.
    doc.SetScrollPos({(doc.Extent.x - window->ClientWidth()) / 2, doc.ScrollPos().y});
}

// The window walks the body and the notes: a header or footer edited in place is left first.
void ShowGoToFor(TDoc &doc, std::optional<TGoToKind> kind = std::nullopt)
{
    // kNoHandle means that no header or footer is being edited. The command is run only otherwise,
    // since it serves here to leave that editing.
    if (doc.EditedHeaderFooter != kNoHandle)
        ExecuteHeaderFooterCommandOn(doc, kCmdHeaderFooter);
    ShowGoToDialog(kind);
}

// True means that the id belongs to the history, not that there was anything to undo or redo.
bool ExecuteHistoryCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdUndo:
        Undo(doc, true);
        return true;
    case kCmdRedo:
        Redo(doc);
        return true;
    case kCmdUndoAll:
        UndoAll(doc);
        return true;
    case kCmdRedoAll:
        RedoAll(doc);
        return true;
    default:
        return false;
    }
}

} // namespace

bool EditCommandCarried(TCommandId id)
{
    // The ranges and the list name the commands whose modules have no Carried function of their
    // own, such as the character, delete, selection and paragraph ones, and those run directly in
    // this file. The other modules answer for themselves in the calls at the end. A new command
    // therefore needs an entry here or in its module's Carried function, besides its place in
    // ExecuteEditCommand.
    return IdIn(id, {{kCmdInsertParagraphEndMark, kCmdInsert1_4EmSpace},
                     {kCmdInsertSectionBreakContinuous, kCmdInsertSectionBreakOddPage},
                     {kCmdSortInAscendingOrder, kCmdSortInDescendingOrder},
                     {kCmdMoveParagraphsUp, kCmdMoveParagraphsDown}}) ||
           IdOneOf(id, {kCmdDelete,
                        kCmdAddressBooks,
                        kCmdInsertAddresses,
                        kCmdDeleteSelectionCharacterBeforeCursor,
                        kCmdDeletePreviousWord,
                        kCmdDeleteNextWord,
                        kCmdDeleteCurrentLine,
                        kCmdDeleteToBeginningOfLine,
                        kCmdDeleteToEndOfLine,
                        kCmdToggleInsertOverwriteMode,
                        kCmdSelectAll,
                        kCmdInvertSelection,
                        kCmdSelectCurrentWord,
                        kCmdSelectCurrentLine,
                        kCmdSelectCurrentSentence,
                        kCmdSelectCurrentParagraph,
                        kCmdSelectCurrentPage,
                        kCmdSelectCurrentSection,
                        kCmdUndo,
                        kCmdRedo,
                        kCmdUndoAll,
                        kCmdRedoAll,
                        kCmdJoinParagraphs,
                        kCmdSplitParagraphs,
                        kCmdCenterDocumentWindowHorizontally,
                        kCmdCalculate,
                        kCmdShowBookmarks,
                        kCmdInsertSymbol,
                        kCmdGoTo}) ||
           ReferenceCommandCarried(id) || FieldCommandCarried(id) ||
           ModifyFieldsCommandCarried(id) || DateTimeCommandCarried(id) ||
           IndexCommandCarried(id) || DropCapCommandCarried(id) ||
           HorizontalLineCommandCarried(id) || NoteCommandCarried(id) ||
           PictureCommandCarried(id) || ClipboardCommandCarried(id) || LockCommandCarried(id) ||
           FindCommandCarried(id) || InstanceCommandCarried(id) || BrowseCommandCarried(id) ||
           CaseCommandCarried(id) || NoteDialogCommandCarried(id) || RevoveZeduCommandCarried(id) ||
           ClipCommandCarried(id) || FieldListCommandCarried(id) || InsertFileCommandCarried(id) ||
           HeadingCommandCarried(id) || IndexPageCommandCarried(id) ||
           AllFormattingCommandCarried(id);
}

bool ExecuteEditCommand(TCommandId id)
{
    // Handled before the document lookup because the address book dialog takes no document.
    if (id == kCmdAddressBooks) {
        ShowManageAddrBooksDialog();
        return true;
    }
    TDoc *doc = GetCommandTargetDoc();
    // With no target document this id falls through to the tests below instead of ending here.
    if (id == kCmdInsertAddresses && doc) {
        InsertAddressesCommand(*doc);
        return true;
    }
    // These two take the pointer itself, so they run ahead of the null check and may be called
    // with no document. Everything after that check receives a reference.
    if (ExecuteRevoveZeduCommand(doc, id) || ExecuteClipCommand(doc, id))
        return true;
    // With no document the history command counts as run although nothing is done, and the search
    // list commands still work. Any other id that gets this far returns false.
    if (doc == nullptr)
        return id == kCmdCloseHyperlinkHistory || // always enabled; without a document no history
               ExecuteSearchListCommand(id);
    // The chain stops at the first module that returns true, so each module must return false for
    // a foreign id and leave the document untouched by it. True means handled, not changed:
    // ExecuteDeleteCommand returns true even when a note's closing mark keeps the text from being
    // deleted.
    if (ExecuteCharacterCommand(*doc, id) || ExecuteDeleteCommand(*doc, id) ||
        ExecuteSelectionCommand(*doc, id) || ExecuteParagraphCommand(*doc, id) ||
        ExecuteHistoryCommand(*doc, id) || ExecuteReferenceCommand(*doc, id) ||
        ExecuteFieldCommand(*doc, id) || ExecuteModifyFieldsCommand(*doc, id) ||
        ExecuteDateTimeCommand(*doc, id) || ExecuteIndexCommand(*doc, id) ||
        ExecuteIndexPageCommand(*doc, id) || ExecuteDropCapCommand(*doc, id) ||
        ExecuteHorizontalLineCommand(*doc, id) || ExecuteNoteCommand(*doc, id) ||
        ExecutePictureCommand(*doc, id) || ExecuteClipboardCommand(*doc, id) ||
        ExecuteLockCommand(*doc, id) || ExecuteFindCommand(*doc, id) ||
        ExecuteInstanceCommand(*doc, id) || ExecuteBrowseCommand(*doc, id) ||
        ExecuteCaseCommand(*doc, id) || ExecuteNoteDialogCommand(*doc, id) ||
        ExecuteFieldListCommand(*doc, id) || ExecuteInsertFileCommand(*doc, id) ||
        ExecuteHeadingCommand(*doc, id) || ExecuteAllFormattingCommand(*doc, id))
        return true;
    // The functions below take no id and report nothing back, so the id is matched here and a
    // match always counts as run.
    if (id == kCmdToggleInsertOverwriteMode)
        ToggleOverwrite(*doc);
    else if (id == kCmdCenterDocumentWindowHorizontally)
        CenterHorizontally(*doc);
    else if (id == kCmdCalculate)
        CalculateExpression(*doc);
    else if (id == kCmdShowBookmarks)
        ShowBookmarks(*doc);
    else if (id == kCmdInsertSymbol)
        ShowInsertSymbolWindow();
    else if (id == kCmdGoTo)
        ShowGoToFor(*doc);
    else
        return false;
    return true;
}

// Reached from ExecuteEditValueCommand for the ids it does not run itself. There is no result to
// return, so an id other than the Go To target is dropped silently, as is a call without a
// document or data.
void ExecuteEditDataCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr || id != kCmdGoToTarget)
        return;
    // The number is checked before it becomes a TGoToKind: 0 up to kGoToKindCount - 1 pass, while
    // a negative number or the count itself opens nothing.
    const int32_t kind = *static_cast<const int32_t *>(data);
    if (kind >= 0 && kind < kGoToKindCount)
        ShowGoToFor(*doc, static_cast<TGoToKind>(kind));
}
