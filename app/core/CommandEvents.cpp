/*
 * Finds the program event that announces a command by searching a table of id ranges from top to
 * bottom. A range either gives one event for all its commands or counts the event up with the id,
 * and CommandEvent works out which from the row it finds.
 */
#include "app/core/CommandEvents.h"

#include "foundation/ProgramEventIds.h"

namespace {

struct CommandEventRange
{
    // Both ends belong to the range; a row for a single command has the same id twice.
    TCommandId first;
    TCommandId last;
    int32_t event;
    bool eventPerCommand = false; // the event counts up with the command, as alignments do
};

constexpr int32_t evPrintPreview = 2100;
constexpr int32_t evAppendToRevoveZedu = 2380;
constexpr int32_t evClearRevoveZedu = 2400;
constexpr int32_t evPasteFromRevoveZedu = 2420;
constexpr int32_t evInsertMode = 2520;
constexpr int32_t evFullScreen = 3020;
constexpr int32_t evLeftAlignment = 4000;
constexpr int32_t evBullets = 4100;
constexpr int32_t evBold = 4200;
constexpr int32_t evItalic = 4220;
constexpr int32_t evUnderline = 4240;
constexpr int32_t evFormatBrush = 10080;

// The first row that holds the id wins, so a range that overlapped an earlier one would lose the
// shared ids to it.
constexpr CommandEventRange kCommandEvents[] = {
    {kCmdCreateANewDocument, kCmdCreateANewDocument, evNewDocument},
    {kCmdCreateNewDocumentFromTemplate, kCmdCreateNewDocumentFromTemplate, evNewDocument},
    {kCmdCloseActiveDocument, kCmdCloseActiveDocument, evCloseDocument},
    {kCmdPrintPreview, kCmdClosePrintPreview, evPrintPreview},
    {kCmdFirstNewOfFormat, kCmdLastNewOfFormat, evNewDocument},
    {kCmdDelete, kCmdDeleteToEndOfLine, evDelete},
    {kCmdCopy, kCmdCopy, evCopy},
    {kCmdPaste, kCmdPaste, evPaste},
    {kCmdPasteAsEnvironment, kCmdPasteAsCellContents, evPaste},
    {kCmdCut, kCmdCut, evCut},
    {kCmdAppendToRevoveZedu, kCmdAppendToRevoveZedu, evAppendToRevoveZedu},
    {kCmdEmptyRevoveZedu, kCmdEmptyRevoveZedu, evClearRevoveZedu},
    {kCmdPasteFromRevoveZedu, kCmdPasteFromRevoveZedu, evPasteFromRevoveZedu},
    {kCmdToggleInsertOverwriteMode, kCmdToggleInsertOverwriteMode, evInsertMode},
    {kCmdUndo, kCmdUndo, evUndo},
    {kCmdUndoAll, kCmdUndoAll, evUndo},
    {kCmdRedo, kCmdRedo, evRedo},
    {kCmdRedoAll, kCmdRedoAll, evRedo},
    {kCmdFullScreen, kCmdFullScreen, evFullScreen},
    {kCmdLeftAlign, kCmdJustifiedAlign, evLeftAlignment, true},
    {kCmdBullets, kCmdBullets, evBullets},
    {kCmdBold, kCmdBold, evBold},
    {kCmdItalic, kCmdItalic, evItalic},
    {kCmdUnderline, kCmdHeavyWaveUnderline, evUnderline},
    {kCmdApplyFormatBrush, kCmdApplyFormatBrush, evFormatBrush},
    {kCmdAboutQuillmar, kCmdAboutQuillmar, evAbout},
};

} // namespace

int32_t CommandEvent(TCommandId id)
{
    for (const CommandEventRange &range : kCommandEvents)
        if (id >= range.first && id <= range.last)
            return range.event + (range.eventPerCommand ? id - range.first : 0);
    return 0;
}
