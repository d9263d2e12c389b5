/*
 * Holds the state of the wizard, which is the current page and its own copy of the options, and
 * decides which page follows. NextBtnClick branches on Options.Duplex when it leaves the main
 * page, so that answer has to be stored before the call. The labels are worked out from the page
 * on each call, so a caller reads them again after a move.
 */
#include "output/dialogs/TwoSidedWizardModel.h"

#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

namespace {

} // namespace

TwoSidedWizardModel::TwoSidedWizardModel(const AnsiString &printer, const TTwoSidedOptions &options)
    : Options(options), printer_(printer)
{
}

WideString TwoSidedWizardModel::Caption() const
{
    return u"Two-Sided Printing Options (" + platform::Utf8ToWide(printer_) + u")";
}

WideString TwoSidedWizardModel::MainLabel() const
{
    return platform::Utf8ToWide(GetUIText(page_ == DuplexTabSheet
                                              ? kTextDuplexPrintersAllowToPrintDouble
                                              : kTextInOrderToPrintTheDocument));
}

WideString TwoSidedWizardModel::NextCaption() const
{
    return page_ == MainTabSheet || page_ == NonDuplexTabSheet1 ? u"&Next >" : u"OK";
}

bool TwoSidedWizardModel::NextBtnClick()
{
    switch (page_) {
    case MainTabSheet:
        page_ = Options.Duplex ? DuplexTabSheet : NonDuplexTabSheet1;
        return false;
    case NonDuplexTabSheet1:
        page_ = NonDuplexTabSheet2;
        return false;
    default:
        return true;
    }
}

void TwoSidedWizardModel::BackBtnClick()
{
    // The duplex page and the first feed page both go back to the main page; on the main page the
    // call changes nothing.
    page_ = page_ == NonDuplexTabSheet2 ? NonDuplexTabSheet1 : MainTabSheet;
}

void TwoSidedWizardModel::SetPrintsToFront(bool front)
{
    Options.Feed =
        uint8_t(front ? Options.Feed | kFeedPrintsFront : Options.Feed & ~kFeedPrintsFront);
}

void TwoSidedWizardModel::SetOutputFaceUp(bool up)
{
    Options.Feed =
        uint8_t(up ? Options.Feed | kFeedOutputFaceUp : Options.Feed & ~kFeedOutputFaceUp);
}
