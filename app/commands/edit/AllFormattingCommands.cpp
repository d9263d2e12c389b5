/*
 * Runs the paragraph and font format commands as a pair, then edits the undo entries the paste
 * left behind.
 */
#include "app/commands/edit/AllFormattingCommands.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"

namespace {

// The undo name "paste all formatting".
constexpr TOperationName kPasteAllFormattingName = 14;

void CopyAllFormatting()
{
    ExecuteCommand(kCmdCopyParagraphFormat);
    ExecuteCommand(kCmdCopyFontFormat);
}

// The paragraph and the font paste are named as one, and undone together when both
// changed the document.
void PasteAllFormatting(TDoc &doc)
{
    const TOperationHistory &history = doc.History();
    // Marks where the history stood, so that only operations recorded by the two pastes are
    // counted.
    const uint32_t before = history.LastOperationId();
    ExecuteCommand(kCmdPasteParagraphFormat);
    ExecuteCommand(kCmdPasteFontFormat);
    const int32_t recorded = history.CountOperationsAfter(before);
    TOperation *last = history.UndoEntry();
    // If neither paste recorded anything, the newest entry is an older operation and must keep its
    // name.
    if (recorded < 1 || last == nullptr)
        return;
    last->Name = kPasteAllFormattingName;
    // A single operation needs only the name. With two, the last is chained to the one before it
    // and both get the name.
    if (recorded != 2)
        return;
    last->Flags |= ofChained;
    if (TOperation *previous = history.At(history.Index() - 1))
        previous->Name = kPasteAllFormattingName;
}

} // namespace

bool AllFormattingCommandCarried(TCommandId id)
{
    return id == kCmdCopyAllFormatting || id == kCmdPasteAllFormatting;
}

bool ExecuteAllFormattingCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdCopyAllFormatting)
        CopyAllFormatting();
    else if (id == kCmdPasteAllFormatting)
        PasteAllFormatting(doc);
    else
        return false;
    return true;
}
