/*
 * Holds the state and rules of the print dialog without touching a widget. The constructor derives
 * the starting state from the document facts, the printers and the options; clicks then change it.
 * OkClick checks the two-sided options, the page range and the paper in that order, and only when
 * they pass does Store fill the remaining settings and write the options. Booklets and several
 * pages per sheet override the user's choices, which the remembered fields keep for later. The
 * two-sided list is a working copy that reaches the options only through Store.
 */
#include "output/dialogs/PrintDialogModel.h"

#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "output/SheetGeometry.h"
#include "output/TwoSidedChecks.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

// Seven digits, at most 9999999, keep std::stoi within its range.
constexpr size_t kCopiesDigits = 7;
constexpr int32_t kBookletStep = 4;
constexpr int32_t kMaxBookletEntry = kBookletSizeEntries - 1;
// Booklets put a spread on each half of a sheet side: 2, 4, 8 or 16 pages.
const std::vector<int32_t> kBookletChoices = {1, 2, 4, 5};
const std::vector<int32_t> kAllChoices = {0, 1, 2, 3, 4, 5};

// The format must contain "%d", since the position found is used unchecked.
WideString WithNumber(std::u16string_view format, int32_t number)
{
    WideString text(format);
    text.replace(text.find(u"%d"), 2, platform::Utf8ToWide(std::to_string(number)));
    return text;
}

} // namespace

// "12" gives 12, while "0", "12a" and an empty text give 1; text past the seventh character is
// ignored.
int32_t CopiesOf(const WideString &text)
{
    const AnsiString digits = platform::WideToUtf8(text.substr(0, kCopiesDigits));
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return 1;
    return std::max(1, std::stoi(digits));
}

PrintDialogModel::PrintDialogModel(const PrintDocumentFacts &facts, TPrintOptions &options,
                                   std::vector<AnsiString> printers, const AnsiString &firstPrinter)
    : facts_(facts), options_(options),
      duplexList_(TwoSidedOptionsList::FromSetting(options.PrnDuplexInfoEx)),
      printers_(std::move(printers)), ppsItems_(kAllChoices)
{
    const auto found = std::find(printers_.begin(), printers_.end(), firstPrinter);
    PrinterIndex = found == printers_.end() ? 0 : int32_t(found - printers_.begin());
    twoSided_ = options.Flags & kPrintFlagTwoSided;
    // Turns a stored size into a list index: 4 gives 0, 12 gives 2 and 64 gives 15. Other sizes
    // are held to that range, because index 16 stands for "Max" alone.
    BookletSizeIndex = options.BookletSize == kWholeBooklet
                           ? kMaxBookletEntry
                           : std::clamp((options.BookletSize - kBookletStep) / kBookletStep, 0,
                                        kMaxBookletEntry - 1);
    CutLines = options.Flags & kPrintFlagCutLines;
    collateEnabled_ = PrintablePages() > 1;
    collate_ = options.Flags & kPrintFlagCollate;
    rememberedCollate_ = collate_;
    rememberedTwoSided_ = twoSided_;
}

AnsiString PrintDialogModel::PrinterName() const
{
    // With no printers the index 0 is out of range and the name is empty.
    return PrinterIndex >= 0 && PrinterIndex < int32_t(printers_.size())
               ? printers_[size_t(PrinterIndex)]
               : AnsiString();
}

platform::PrinterDetails PrintDialogModel::PrinterDetails() const
{
    return platform::ProgramPrinters().Details(PrinterName());
}

WideString PrintDialogModel::AllPagesCaption() const
{
    return WithNumber(u"&All pages (%d)", PrintablePages());
}

WideString PrintDialogModel::CurrentPageCaption() const
{
    return WithNumber(u"Curr&ent page (%d)", facts_.CurrentPage + 1);
}

bool PrintDialogModel::CurrentPageEnabled() const
{
    // Counts the printable pages from the start of the document: with 5 pages, 1 of them an
    // envelope, the indices 0 to 3 pass.
    return facts_.CurrentPage < PrintablePages();
}

void PrintDialogModel::SetPagesText(const WideString &text)
{
    PagesText = text;
    Range = prPageRanges;
}

void PrintDialogModel::OptionsClick()
{
    EditTwoSidedOptions(duplexList_, PrinterName());
}

void PrintDialogModel::ClickBooklets(bool on)
{
    // A repeated click must not get further, or the forced booklet values would replace the
    // remembered ones.
    if (on == booklets_)
        return;
    booklets_ = on;
    if (on) {
        // Remembers the choice and not its position, because the two lists differ: choice 4 is at
        // position 4 in the full list but at position 2 for booklets. Choices 0 and 3 are not
        // offered for booklets and fall back to the first entry.
        rememberedPps_ = SelectedChoice();
        ppsItems_ = kBookletChoices;
        const auto kept = std::find(ppsItems_.begin(), ppsItems_.end(), rememberedPps_);
        ppsPosition_ = kept == ppsItems_.end() ? 0 : int32_t(kept - ppsItems_.begin());
        rememberedTwoSided_ = twoSided_;
        twoSided_ = true;
    } else {
        ppsItems_ = kAllChoices;
        // In the full list each choice equals its position, so the remembered choice serves as
        // one; what was picked during booklets is dropped.
        ppsPosition_ = rememberedPps_;
        twoSided_ = rememberedTwoSided_;
    }
    // The selected choice may have changed with the list, so collation has to follow.
    ApplyPagesPerSheetRule();
}

void PrintDialogModel::ClickCollate(bool on)
{
    if (collateEnabled_)
        collate_ = on;
}

WideString PrintDialogModel::PagesPerSheetCaption() const
{
    return twoSided_ ? u"Pages per s&heet side:" : u"Pages per s&heet:";
}

void PrintDialogModel::SelectPagesPerSheet(int32_t position)
{
    // A position of -1, a combo box without a selection, becomes the first entry.
    ppsPosition_ = std::clamp(position, 0, int32_t(ppsItems_.size()) - 1);
    ApplyPagesPerSheetRule();
}

// Several pages per sheet come out collated; the user's own choice comes back with one
// page per sheet. A document of one page never offers collation.
void PrintDialogModel::ApplyPagesPerSheetRule()
{
    if (PagesPerSheetOf(SelectedChoice()) > 1) {
        // Remembered only on the step from one page to several. Going on from 2 pages to 4,
        // collation is already disabled and collate_ holds the forced value, which must not
        // replace the user's own.
        if (collateEnabled_)
            rememberedCollate_ = collate_;
        collate_ = true;
        collateEnabled_ = false;
    } else if (!collateEnabled_) {
        collate_ = rememberedCollate_;
        collateEnabled_ = PrintablePages() > 1;
    }
}

// Corrects only whether collation is enabled, not its value; right after ApplyPagesPerSheetRule it
// finds nothing to change.
void PrintDialogModel::UpdatePrintDialogControls()
{
    const bool several = PagesPerSheetOf(SelectedChoice()) > 1;
    if (!several && !collateEnabled_ && PrintablePages() > 1)
        collateEnabled_ = true;
    else if (several && collateEnabled_)
        collateEnabled_ = false;
}

bool PrintDialogModel::ParseRange()
{
    settings_.Range = Range;
    // A refused OK can be followed by another, which must not add to the ranges of the first.
    settings_.Ranges.clear();
    switch (Range) {
    case prAllPages:
        settings_.Ranges.push_back({0, PrintablePages() - 1});
        return PrintablePages() > 0;
    case prCurrentPage:
        settings_.Ranges.push_back({facts_.CurrentPage, facts_.CurrentPage});
        return true;
    case prSelection:
        // Leaves the ranges empty; the kind of range alone tells of the selection.
        return true;
    default:
        if (auto ranges = ParsePageRanges(PagesText, facts_.Pages)) {
            settings_.Ranges = std::move(*ranges);
            return true;
        }
        return false;
    }
}

bool PrintDialogModel::OkClick(const PrintDialogQuestions &questions)
{
    focus_ = fcNone;
    // A cancelled wizard ends the attempt without a message and leaves the focus target at fcNone.
    if (!CheckTwoSidedOptions(duplexList_, PrinterName(), twoSided_, settings_.Options,
                              questions.tellOptionsMissing))
        return false;
    if (!ParseRange()) {
        questions.refuse(GetUIText(kTextPageRangeIsInvalid));
        focus_ = fcPagesText;
        return false;
    }
    // Asked only while the document's own page size is used; picking a paper from the list ends
    // the question.
    if (twoSided_ && PaperIndex == kDocumentPaper &&
        AskPaperSizeMatches(facts_.FirstPageWidth, facts_.FirstPageHeight,
                            questions.paperMatches)) {
        focus_ = fcPaper;
        return false;
    }
    Store();
    return true;
}

void PrintDialogModel::Store()
{
    // Cleared first, so that the steps below only need to set the flags that are on; other flags
    // keep their state.
    options_.Flags &= ~(kPrintFlagCollate | kPrintFlagTwoSided | kPrintFlagCutLines);
    settings_.Printer = PrinterName();
    settings_.PrintToFile = PrintToFile;
    settings_.Filter = uint8_t(FilterIndex);
    settings_.Reverse = Reverse;
    settings_.TwoSided = twoSided_;
    if (twoSided_)
        options_.Flags |= kPrintFlagTwoSided;
    // Saved even with two-sided printing off, since the list may have been edited through
    // OptionsClick.
    options_.PrnDuplexInfoEx = duplexList_.ToSetting();
    settings_.Booklets = booklets_;
    // Reverses the constructor's conversion: index 2 gives 12.
    settings_.BookletSize = BookletSizeIndex == kMaxBookletEntry
                                ? kWholeBooklet
                                : BookletSizeIndex * kBookletStep + kBookletStep;
    options_.BookletSize = settings_.BookletSize;
    settings_.CutLines = CutLines;
    if (CutLines)
        options_.Flags |= kPrintFlagCutLines;
    settings_.Copies = CopiesOf(CopiesText);
    // Stores the value in force, so several pages per sheet save collation as on whatever the user
    // had chosen before.
    settings_.Collate = collate_;
    if (collate_)
        options_.Flags |= kPrintFlagCollate;
    settings_.PagesPerSheetChoice = SelectedChoice();
    settings_.PaperSizeIndex = PaperIndex;
}
