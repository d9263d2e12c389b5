/*
 * Lets the user change the number style and start value of one section's page numbers. The section
 * is found from the edited header or footer, the selection or the caret; its current values fill
 * the dialog, and the confirmed ones go to the document as an operation.
 */
#include "app/PageNumberFormatCommand.h"

#include "dialogs/TPgnFmtForm.h"
#include "document/DocumentFields.h"
#include "document/OperationDispatcher.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "editing/InsertionOperations.h"

bool PageNumberFormatCommandCarried(TCommandId id)
{
    return id == kCmdPageNumberingFormat;
}

bool ExecutePageNumberFormatCommand(TDoc &doc)
{
    // Brings the section ranges up to date before the lookups by page and by paragraph below.
    doc.UpdateSectionRanges();
    TSection *section = nullptr;
    if (doc.EditedHeaderFooter != kNoHandle) {
        // The section whose page shows the edited header or footer.
        section = doc.SectionOfPage(doc.EditedPage);
    } else {
        // Without a selected range, first is null and the caret's paragraph decides.
        const TTextRange *first =
            doc.Selection().Count() > 0 ? doc.Selection().GetRange(0) : nullptr;
        section = doc.SectionOfPar(first ? first->Start.Par : doc.Caret.Par);
    }
    if (section == nullptr)
        return true;
    // Carries values both ways: it starts with the section's settings and holds the user's choice
    // once the dialog is confirmed.
    TPageNumbering numbering{section->PageNumberFormat, section->PageNumberStart};
    if (!ShowPageNumberFormatDialog(numbering))
        return true;
    TPageNumberOptions options;
    options.Format = numbering.Style;
    options.Start = numbering.Start;
    PerformWithArg(doc, ocInsertPageNumbers, &options);
    return true;
}
