/*
 * Runs the paragraph dialog either on the Format Brush or on the selected paragraphs. In both
 * cases the dialog edits a copy, so cancelling changes nothing. For paragraphs only the difference
 * from the original common format goes to the document.
 */
#include "app/ParagraphFormatCommand.h"

#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "dialogs/FormatDialogs.h"
#include "dialogs/ParFormatModel.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionFormats.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "editing/FormatBrush.h"
#include "editing/FormatOperationHandlers.h"

namespace {

constexpr int32_t kDocumentParagraphHelp = 10000;

void EditBrushParagraphFormat()
{
    TParAttrs brush = FormatBrush().ParAttrs;
    if (ShowParagraphFormatDialog(brush, pfUnsetMode, kDocumentParagraphHelp)) {
        FormatBrush().ParAttrs = brush;
        RequestUIUpdate();
    }
}

} // namespace

bool ExecuteParagraphFormatCommand(TDoc &doc, TCommandId id)
{
    if (id != kCmdParagraphFormat)
        return false;
    // This test comes first because in brush mode the selected paragraphs must stay as they are.
    if (GetCommandManager().MouseMode() == mmFormatBrush) {
        EditBrushParagraphFormat();
        return true;
    }
    TParAttrs old;
    GetCommonParFormat(doc, &doc.Selection(), *doc.Selection().Active(), old);
    // The untouched original stays in old, since it is needed afterwards to tell which values the
    // user changed.
    TParAttrs change = old;
    if (ShowParagraphFormatDialog(change, 0, kDocumentParagraphHelp)) {
        // Drops the values that still equal the original. If the user changed a single value, only
        // that one is applied, and the paragraphs keep their other differences. If nothing is
        // left, no operation is performed.
        RemoveEqualParFields(change, old);
        if (!IsParAttrsEmpty(change))
            PerformWith3Args(doc, ocFormatParagraphs, &doc.Selection(), nullptr, &change);
    }
    return true;
}

bool ParagraphFormatCommandCarried(TCommandId id)
{
    return id == kCmdParagraphFormat;
}
