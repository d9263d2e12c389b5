/*
 * Runs the two page-number commands around one shared routine. Inserting passes a
 * PageNumbersDialog to InsertPageNumberFields, whose questions it answers through Ask, and that
 * dialog can open the number-format dialog through a callback. Formatting picks one section, shows
 * its current style and start, and on acceptance dispatches a single request with the new values.
 */
#include "app/commands/format/PageNumberFormatCommand.h"

#include "dialogs/page/TPageNumForm.h"
#include "dialogs/page/TPgnFmtForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/InsertionOperations.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

bool FormatPageNumbers(TDoc &doc);

class PageNumbersDialog : public PageNumberQuestions
{
public:
    // Keeps a reference, so the document must outlive this object; here it lives for one insert
    // call.
    explicit PageNumbersDialog(TDoc &doc) : doc_(doc) {}
    bool Ask(TPageNumberChoice &choice) override
    {
        TPageSetup setup;
        doc_.GetCaretPageSetup(setup);
        // The dialog opens with the last accepted choice. A cancel returns before the choice is
        // stored, so the remembered one survives.
        choice = RememberedDialogs().PageNumbers;
        // A format change made through the callback is dispatched at once, and cancelling this
        // dialog does not take it back here.
        if (!ShowInsertPageNumbersDialog(choice, setup, [this] { return FormatPageNumbers(doc_); }))
            return false;
        RememberedDialogs().PageNumbers = choice;
        return true;
    }

private:
    TDoc &doc_;
};

void InsertPageNumbersWithDialog(TDoc &doc)
{
    PageNumbersDialog dialog(doc);
    if (InsertPageNumberFields(doc, dialog) == PageNumberResult::Refused)
        ShowWarningMessage(GetUIText(kTextThisDocumentContainsOneOrMore));
}

// Whether the format was changed.
bool FormatPageNumbers(TDoc &doc)
{
    // Both lookups below depend on the section ranges, so these are brought up to date first.
    doc.UpdateSectionRanges();
    TSection *section = nullptr;
    if (doc.EditedHeaderFooter != kNoHandle) {
        // The section whose page shows the edited header or footer.
        section = doc.SectionOfPage(doc.EditedPage);
    } else {
        const TTextRange *first =
            doc.Selection().Count() > 0 ? doc.Selection().GetRange(0) : nullptr;
        section = doc.SectionOfPar(first ? first->Start.Par : doc.Caret.Par);
    }
    if (section == nullptr)
        return false;
    TPageNumbering numbering{section->PageNumberFormat, section->PageNumberStart};
    if (!ShowPageNumberFormatDialog(numbering))
        return false;
    Perform(doc, TInsertPageNumbersRequest{TPageNumberOptions{numbering.Style, numbering.Start}});
    return true;
}

} // namespace

bool PageNumberFormatCommandCarried(TCommandId id)
{
    return id == kCmdPageNumberingFormat || id == kCmdInsertPageNumbers;
}

bool ExecutePageNumberFormatCommand(TDoc &doc, TCommandId id)
{
    // Every other id falls through to the format dialog, so callers must filter with
    // PageNumberFormatCommandCarried first.
    if (id == kCmdInsertPageNumbers)
        InsertPageNumbersWithDialog(doc);
    else
        FormatPageNumbers(doc);
    return true;
}
