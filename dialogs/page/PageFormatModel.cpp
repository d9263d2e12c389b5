/*
 * Edits one page setup in which a value may be unset, and works out what the controls show for it.
 * Init or Paste loads the record, the change methods alter Setup, and Controls() derives the whole
 * display from it afresh. Two accessors map an edit or check box number to its field, which lets
 * loading, merging and display loop over the fields. ConfirmClose ties together the printer's
 * minimum margins, the check against them and the raising.
 */
#include "dialogs/page/PageFormatModel.h"

#include "document/DocumentLayout.h"
#include "document/TDoc.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "foundation/ModalResult.h"
#include "foundation/PaperSizes.h"
#include "foundation/PrinterMinMargins.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"

#include <algorithm>
#include <utility>

namespace {

bool IsSet(int32_t value)
{
    return value != kUnsetPageSetupValue;
}

void RaiseTo(int32_t &value, int32_t minimum)
{
    // An unset value has to stay unset, since raising it would replace "the sections differ" with
    // one concrete length.
    if (IsSet(value))
        value = std::max(value, minimum);
}

bool Below(int32_t value, int32_t minimum)
{
    return IsSet(value) && value < minimum;
}

// The lengths the margin check looks at, each with its minimum.
std::vector<std::pair<int32_t *, int32_t>> CheckedLengths(TPageSetup &s, const TRect &minimum,
                                                          bool headersCount)
{
    // The pointers lead into the caller's setup: RaiseToMinimum writes through them, and the list
    // must not outlive s.
    std::vector<std::pair<int32_t *, int32_t>> lengths = {{&s.LeftMargin, minimum.left},
                                                          {&s.TopMargin, minimum.top},
                                                          {&s.RightMargin, minimum.right},
                                                          {&s.BottomMargin, minimum.bottom}};
    if (headersCount) {
        lengths.emplace_back(&s.HeaderDistance, minimum.top);
        lengths.emplace_back(&s.FooterDistance, minimum.bottom);
    }
    return lengths;
}

} // namespace

int32_t &PageSetupLength(TPageSetup &setup, TPageFormatEdit edit)
{
    switch (edit) {
    case pePageWidth:
        return setup.PageWidth;
    case pePageHeight:
        return setup.PageHeight;
    case peLeftMargin:
        return setup.LeftMargin;
    case peRightMargin:
        return setup.RightMargin;
    case peTopMargin:
        return setup.TopMargin;
    case peBottomMargin:
        return setup.BottomMargin;
    case peHeaderDistance:
        return setup.HeaderDistance;
    case peFooterDistance:
        // The last edit leaves the switch and is answered by the return below, so that the
        // function returns a reference on every path.
        break;
    }
    return setup.FooterDistance;
}

uint8_t &PageSetupOption(TPageSetup &setup, TPageFormatCheck check)
{
    switch (check) {
    case pcMirrorMargins:
        return setup.MirrorMargins;
    case pcDifferentOddEven:
        return setup.DifferentOddEven;
    case pcDifferentFirstPage:
        return setup.DifferentFirstPage;
    case pcSuppressEndnotes:
        break;
    }
    return setup.SuppressEndnotes;
}

void UnsetDifferingValues(TPageSetup &merged, const TPageSetup &other)
{
    // The accessors take a setup that is not const, so other is copied to be read through them.
    TPageSetup o = other;
    for (int e = 0; e < kPageFormatEditCount; ++e) {
        int32_t &value = PageSetupLength(merged, TPageFormatEdit(e));
        // Once unset, a value stays unset through further merges, because it either equals another
        // unset value or differs and is unset again. Merging 1440, 1440 and 1800 therefore ends
        // unset.
        if (value != PageSetupLength(o, TPageFormatEdit(e)))
            value = kUnsetPageSetupValue;
    }
    for (int k = 0; k < kPageFormatCheckCount; ++k) {
        uint8_t &option = PageSetupOption(merged, TPageFormatCheck(k));
        if (option != PageSetupOption(o, TPageFormatCheck(k)))
            option = kUnsetPageSetupByte;
    }
    if (merged.Orientation != o.Orientation)
        merged.Orientation = kUnsetPageSetupByte;
    // These fields have no edit in TPageFormatEdit, so they are reached through member pointers
    // instead of the accessor.
    for (int32_t TPageSetup::*field :
         {&TPageSetup::LineNumberStep, &TPageSetup::LineNumberDistance,
          &TPageSetup::LineNumberStart, &TPageSetup::LineNumberRestart})
        if (merged.*field != o.*field)
            merged.*field = kUnsetPageSetupValue;
}

void PageFormatModel::Init(const TPageSetup &setup)
{
    Setup = setup;
    RenewGreyAllowed();
}

void PageFormatModel::RenewGreyAllowed()
{
    // Judged from the record as loaded and not renewed by CheckSet, so a mixed box that the user
    // has ticked can still go back to mixed.
    for (int c = 0; c < kPageFormatCheckCount; ++c)
        greyAllowed_[c] = PageSetupOption(Setup, TPageFormatCheck(c)) == kUnsetPageSetupByte;
}

void PageFormatModel::LengthTyped(TPageFormatEdit edit, int32_t twips)
{
    PageSetupLength(Setup, edit) = twips;
}

void PageFormatModel::CheckSet(TPageFormatCheck check, int state)
{
    PageSetupOption(Setup, check) =
        state == kPageCheckGrey ? kUnsetPageSetupByte : uint8_t(state != 0);
}

void PageFormatModel::PaperChosen(int32_t index)
{
    if (index < 0 || index >= kStandardPaperCount)
        return; // "custom" changes nothing
    const TPaperSizeInfo &paper = PaperSizeInfo(index);
    // An orientation that is already set survives the choice of paper; only a mixed one is decided
    // here.
    if (Setup.Orientation == kUnsetPageSetupByte)
        Setup.Orientation = paper.Height < paper.Width ? poLandscape : poPortrait;
    Setup.PageWidth = paper.Width;
    Setup.PageHeight = paper.Height;
    // Landscape turns the listed sides round: a paper listed as 12240 by 15840 becomes 15840 wide
    // and 12240 high.
    if (Setup.Orientation == poLandscape)
        std::swap(Setup.PageWidth, Setup.PageHeight);
}

void PageFormatModel::OrientationChosen(TPageOrientation orientation)
{
    if (Setup.Orientation == orientation)
        return;
    // Only sides that contradict the new orientation are swapped. A page of 15840 by 12240 keeps
    // its size when landscape is chosen, and a square page never changes.
    const bool contradicts = orientation == poPortrait ? Setup.PageWidth > Setup.PageHeight
                                                       : Setup.PageHeight > Setup.PageWidth;
    // An unset side makes the comparison meaningless, so both must be set before they trade
    // places.
    if (contradicts && IsSet(Setup.PageWidth) && IsSet(Setup.PageHeight))
        std::swap(Setup.PageWidth, Setup.PageHeight);
    Setup.Orientation = orientation;
}

void PageFormatModel::Copy() const
{
    RememberedDialogs().PageFormat.Copied = Setup;
}

void PageFormatModel::Paste()
{
    // A width of 0 marks an empty clipboard; Controls() uses the same test to enable pasting.
    if (RememberedDialogs().PageFormat.Copied.PageWidth == 0)
        return;
    Setup = RememberedDialogs().PageFormat.Copied;
    RenewGreyAllowed();
}

PageFormatControls PageFormatModel::Controls() const
{
    PageFormatControls c;
    TPageSetup s = Setup;
    for (int e = 0; e < kPageFormatEditCount; ++e)
        c.Lengths[e] = PageSetupLength(s, TPageFormatEdit(e));
    for (int k = 0; k < kPageFormatCheckCount; ++k) {
        const uint8_t option = PageSetupOption(s, TPageFormatCheck(k));
        c.Checks[k] = option == kUnsetPageSetupByte ? kPageCheckGrey : int(option != 0);
    }
    // Compared with 1 because a mixed option is not 1 either: it keeps the Left and Right labels.
    const bool mirrored = s.MirrorMargins == 1;
    c.SideLabels[0] = mirrored ? "I&nside:" : "&Left:";
    c.SideLabels[1] = mirrored ? "&Outside:" : "&Right:";
    for (int32_t i = 0; i < kStandardPaperCount; ++i)
        c.PaperNames.push_back(GetPaperSizeName(i, false));
    // With either side unset no paper can be looked up, and PaperIndex stays at kNoPaperChosen.
    // The custom name joins the list only when the size matches no standard paper.
    if (IsSet(s.PageWidth) && IsSet(s.PageHeight)) {
        c.PaperIndex = FindPaperSize(s.PageWidth, s.PageHeight);
        if (c.PaperIndex == kCustomPaperIndex)
            c.PaperNames.push_back(GetPaperSizeName(kCustomPaperIndex, false));
    }
    c.Portrait = s.Orientation == poPortrait;
    c.Landscape = s.Orientation == poLandscape;
    c.PasteEnabled = RememberedDialogs().PageFormat.Copied.PageWidth != 0;
    return c;
}

TMarginVerdict PageFormatModel::CheckMargins(const TRect &minimum, bool headersCount) const
{
    // CheckedLengths hands out writable pointers, so this const method checks a copy.
    TPageSetup s = Setup;
    for (const auto &[value, least] : CheckedLengths(s, minimum, headersCount))
        if (Below(*value, least))
            return mvBelowPrinterMinimum;
    return mvPasses;
}

void PageFormatModel::RaiseToMinimum(const TRect &minimum, bool headersCount)
{
    for (const auto &[value, least] : CheckedLengths(Setup, minimum, headersCount))
        RaiseTo(*value, least);
}

TRect PageFormatModel::PrinterMinimum() const
{
    // Without both sides there is no paper to ask about; the zero minimums returned let margins
    // that are not negative pass.
    if (!IsSet(Setup.PageWidth) || !IsSet(Setup.PageHeight))
        return {};
    // A mixed orientation counts as portrait here.
    return GetPrinterMinMargins(Setup.PageWidth, Setup.PageHeight,
                                Setup.Orientation == poLandscape ? poLandscape : poPortrait);
}

bool PageFormatModel::ConfirmClose(bool headersCount, const PageFormatQuestions &questions)
{
    // Fetched once, so that the values raised below are measured against the same minimums that
    // failed the check.
    const TRect minimum = PrinterMinimum();
    if (CheckMargins(minimum, headersCount) == mvPasses)
        return true;
    questions.showMargins();
    switch (questions.raiseMargins(GetUIText(kTextOneOrMoreMarginsAreSet))) {
    case mrYes:
        RaiseToMinimum(minimum, headersCount);
        // The dialog stays open with the raised values in Setup, which the same minimums would
        // pass on the next OK.
        return false;
    case mrNo:
        return true;
    // Any answer other than Yes or No counts as Cancel, and the margins are left unchanged.
    default:
        return false;
    }
}

bool DocumentPagesHaveHeaders(TDoc &doc)
{
    // Pages exist only once the document is laid out, so before that the answer is no, whatever
    // the sections hold.
    if (!HasDocumentLayout())
        return false;
    for (int32_t i = 0; i < PageCount(doc); ++i) {
        const TPage *page = PageAt(doc, i);
        if (page && (page->HeaderBox || page->FooterBox))
            return true;
    }
    return false;
}
