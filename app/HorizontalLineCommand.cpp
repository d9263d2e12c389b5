/*
 * Carries out the single command that inserts a horizontal line: the properties start from the
 * stored options, may be edited in a dialog, and are turned into RTF that goes into the document
 * as an ordinary paste.
 */
#include "app/HorizontalLineCommand.h"

#include "dialogs/HorizontalLineModel.h"
#include "dialogs/THorizontalLineForm.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionQueries.h"
#include "document/TDoc.h"
#include "document/TPageSetup.h"
#include "document/TPar.h"
#include "editing/TPasteData.h"
#include "foundation/TMemory.h"
#include "foundation/TOptionsHolder.h"

bool HorizontalLineCommandCarried(TCommandId id)
{
    return id == kCmdInsertHorizontalLine;
}

bool ExecuteHorizontalLineCommand(TDoc &doc, TCommandId id)
{
    if (id != kCmdInsertHorizontalLine)
        return false;
    TGeneralOptions &general = GetOptionsHolder().General;
    TShapeProps props = DefaultHorizontalLineProps(general.HRProps);
    TPageSetup setup;
    doc.GetCaretPageSetup(setup);
    // With the flag set the stored properties are used unasked. A cancelled dialog still returns
    // true, because the command was recognised and handled.
    if ((general.Flags & kFlagNoHorizontalLineDialog) == 0 &&
        !ShowHorizontalLineDialog(props, setup.TextWidth))
        return true;
    // Without a selection the line stands in a paragraph of its own.
    const bool selection = HasSelection(doc);
    const int32_t length = doc.ParagraphAt(doc.Caret.Par)->Length();
    // With Length() 10 and no selection, offset 0 gives false and true, offset 9 gives true and
    // false.
    const AnsiString rtf = HorizontalLineRtf(props, !selection && doc.Caret.Offset > 0,
                                             !selection && doc.Caret.Offset < length - 1);
    TMemory data;
    data.Append(rtf.data(), static_cast<int32_t>(rtf.size()));
    TPasteData paste;
    paste.Source = psRtfData;
    paste.Command = kCmdPaste;
    paste.Data = &data;
    PerformWithArg(doc, ocPaste, &paste);
    return true;
}
