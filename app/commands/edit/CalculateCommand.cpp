/*
 * Evaluates the selected text as an expression and delivers the result, either typed into the
 * document or put on the clipboard. Without a selection nothing is calculated: the user is offered
 * a search around the caret, and a hit is only selected, so the command has to be run again to get
 * its result. A failed calculation ends with the faulty part selected and a message, and neither
 * writes a result nor fires the program event.
 */
#include "app/commands/edit/CalculateCommand.h"

#include "app/core/UIUpdate.h"
#include "document/OperationDispatcher.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/DocFormHost.h"
#include "editing/Calculation.h"
#include "editing/text/Typing.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramEvents.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "services/clipboard/TClipboardManager.h"

#include <QLocale>

namespace {

constexpr int32_t kDetectExpressionEntry = 28;
constexpr int32_t kCalculateEvent = 2660;
constexpr int16_t kOwnDataCalculatorResult = 4;
constexpr int32_t kScrollCentred = 4;

char16_t LocaleDecimalSeparator()
{
    return QLocale::system().decimalPoint().at(0).unicode();
}

void ScrollToCaret(TDoc &doc)
{
    // The post-edit layout is an optional service, so without one the caret moves but the view
    // stays where it is.
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, kScrollCentred);
}

void OfferToFindExpression(TDoc &doc)
{
    // Any answer but Yes ends the command with the caret and document untouched.
    if (ShowMessageBoxOnce(GetUIText(kTextNoCalculableExpressionIsCurrentlySelected),
                           mtConfirmation, kDetectExpressionEntry) != mrYes)
        return;
    if (FindExpressionAtCaret(doc, LocaleDecimalSeparator()))
        DocSelection(doc).ScrollSelectionIntoView();
    else
        ShowInfoMessage(GetUIText(kTextQuillmarCouldNotDetectAnyCalculable));
}

void WriteResult(TDoc &doc, const WideString &result)
{
    if (GetOptionsHolder().General.FlagsDOff & kFlagsDOffCalculateReplaces) {
        TMemory text;
        text.Append(result.data(), static_cast<int32_t>(result.size() * sizeof(char16_t)));
        Perform(doc, TTypeTextRequest{&text});
        return;
    }
    // Only an opened clipboard is written and closed; a failed open leaves its old content in
    // place.
    TClipboardManager &clipboard = GetClipboardManager();
    if (!clipboard.Open(0))
        return;
    clipboard.SetTextWithOwnData(result, kOwnDataCalculatorResult);
    clipboard.Close();
}

} // namespace

void CalculateExpression(TDoc &doc)
{
    if (!HasSelection(doc)) {
        OfferToFindExpression(doc);
        return;
    }
    const CalculationOutcome outcome = CalculateSelection(doc, LocaleDecimalSeparator());
    if (!outcome.Ok) {
        // Selected and scrolled to before the message box, so the user sees the faulty part while
        // reading the error.
        SelectCalculationError(doc, outcome);
        ScrollToCaret(doc);
        ShowErrorMessage(FormatUIText(kTextCalculationError, {outcome.Error.Message}));
        return;
    }
    WriteResult(doc, outcome.Result);
    FireProgramEvent(kCalculateEvent);
    UpdateUINow();
}
