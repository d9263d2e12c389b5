/*
 * Looks up a printer's two-sided options, runs the wizard and stores its result when there are
 * none, and asks about the paper for unusual page sizes, leaving it to the caller to save the
 * changed list.
 */
#include "output/TwoSidedChecks.h"

#include "embedded/UITextIds.h"
#include "foundation/ModalResult.h"
#include "foundation/PaperSizes.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "output/PrintUi.h"
#include "output/dialogs/TwoSidedWizardModel.h"

namespace {

constexpr uint32_t kUsLetterCode = 1;
constexpr uint32_t kA4Code = 9;

} // namespace

bool EditTwoSidedOptions(TwoSidedOptionsList &list, const AnsiString &printer)
{
    // An unlisted printer starts the wizard from the default options, all zero.
    TwoSidedWizardModel wizard(printer, list.Find(printer).value_or(TTwoSidedOptions{}));
    if (!GetPrintUi().RunTwoSidedWizard(wizard))
        return false;
    list.Store(printer, wizard.Options);
    return true;
}

bool CheckTwoSidedOptions(TwoSidedOptionsList &list, const AnsiString &printer, bool twoSided,
                          TTwoSidedOptions &options,
                          const std::function<void(const AnsiString &notice)> &tellMissing)
{
    options = {};
    if (!twoSided)
        return true;
    // Only an absent printer counts as missing; one listed with short or unreadable digits is
    // found and reads as zeros.
    if (!list.Find(printer)) {
        tellMissing(FillTextArgs(GetUIText(kTextTheTwoSidedPrintingOptionsAre), {printer}));
        if (!EditTwoSidedOptions(list, printer))
            return false;
    }
    // Looked up again because the wizard may just have stored the entry.
    options = list.Find(printer).value_or(TTwoSidedOptions{});
    return true;
}

bool AskPaperSizeMatches(int32_t pageWidth, int32_t pageHeight,
                         const std::function<int32_t(const AnsiString &question)> &ask)
{
    const uint32_t code = GetPaperCode(pageWidth, pageHeight);
    if (code == kUsLetterCode || code == kA4Code)
        return false;
    return ask(GetUIText(kTextQuillmarHasDetectedPotentialProblemsRegarding)) == mrNo;
}
