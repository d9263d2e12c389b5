/*
 * Prints envelope pages on a device chosen in a dialog and finds out which pages those are.
 * PrintSelectedEnvelopes turns the selection or caret into a page range, PrintEnvelopePages asks
 * for the printer and opens it, and RunPages sends the ordered pages through one EnvelopeRun. Page
 * numbers exist only after pagination, so the functions that start from the selection hold a
 * PrintLayoutScope, while PrintEnvelopePages expects a document its caller has already laid out.
 * Printing borrows the document's zoom, and RunPages puts it back.
 */
#include "output/EnvelopePrinting.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "foundation/MessageBox.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/BoxPainter.h"
#include "layout/EnvelopePages.h"
#include "layout/HitTests.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "output/EnvelopeLayout.h"
#include "output/PrintDocument.h"
#include "output/PrintUi.h"
#include "output/dialogs/PrintDialogModel.h"
#include "platform/DeviceContext.h"
#include "platform/Unicode.h"
#include "platform/printing/PrintDevice.h"

#include <algorithm>
#include <optional>

namespace {

// Prints single pages of one job and remembers the paper set last, so that a row of equal
// envelopes sets up the device once. It holds references to the document and the device, which
// must outlive it.
class EnvelopeRun
{
public:
    EnvelopeRun(TDoc &doc, platform::PrintDevice &device, const EnvelopeFeed &feed, bool toFile)
        : doc_(doc), device_(device), feed_(feed), toFile_(toFile)
    {
    }

    bool PrintPage(int32_t page)
    {
        // A page number without a page is passed over as a success, so it does not stop the pages
        // after it.
        TPage *p = PageAt(doc_, page);
        if (!p)
            return true;
        // This must come before the measuring below: it sets the paper whose physical size is read
        // and the zoom by which twips become pixels.
        SetPaperFor(*p);
        const TPoint physical = device_.PhysicalSize();
        const TPoint offset = device_.PhysicalOffset();
        const TEnvelopeOffset at =
            toFile_
                ? TEnvelopeOffset{}
                : EnvelopeOffset(feed_.Method, feed_.FaceUp, physical.x, physical.y,
                                 doc_.TwipsToPixelsX(p->Width()), doc_.TwipsToPixelsY(p->Height()));
        platform::DeviceContext *dc = device_.StartPage();
        if (!dc)
            return false;
        dc->SetBackgroundMode(platform::BackgroundMode::Transparent);
        // The zoom may just have changed, so the page's pixel rectangles are brought up to date
        // before it is painted.
        UpdatePixelRects(*p);
        // The envelope's place is counted from the corner of the physical page, so the device's
        // offset is taken off: a place of 650 with an offset of 50 is painted at 600.
        PaintBox(*p, *dc, at.x - offset.x, nullptr, at.y - offset.y);
        return device_.EndPage();
    }

private:
    // The paper of the envelope's size, set again only when the size changes; the file
    // takes the page as it is.
    void SetPaperFor(const TPage &page)
    {
        const int32_t shorter = std::min(page.Width(), page.Height());
        const int32_t longer = std::max(page.Width(), page.Height());
        // A printer's orientation follows from the feed method, a file's from the page's own
        // shape.
        const bool landscape =
            toFile_ ? page.Width() > page.Height() : EnvelopeFeedLandscape(feed_.Method);
        // The longer side becomes the width only in landscape: a page of 11880 by 5940 twips gives
        // {11880, 5940, 1} for method 4 and {5940, 11880, 0} for method 0.
        const platform::PrinterPaper paper = landscape ? platform::PrinterPaper{longer, shorter, 1}
                                                       : platform::PrinterPaper{shorter, longer, 0};
        if (paper_ && paper_->Width == paper.Width && paper_->Height == paper.Height &&
            paper_->Orientation == paper.Orientation)
            return;
        device_.SetPaper(paper, platform::DuplexMode::Simplex);
        paper_ = paper;
        // The zoom is a percentage of the screen's resolution: 600 dots on a 96 dpi screen give
        // 62500 / 96, cut to 625 hundredths... of whole percent.
        doc_.SetZoom(device_.Resolution() * 100 / ScreenDpi());
        doc_.UpdateSectionPixelMetrics();
    }

    TDoc &doc_;
    platform::PrintDevice &device_;
    EnvelopeFeed feed_;
    bool toFile_;
    // Empty until the first page, which therefore sets the paper and the zoom in every run.
    std::optional<platform::PrinterPaper> paper_;
};

// The pages in output order for the copies.
std::vector<int32_t> EnvelopePageOrder(int32_t first, int32_t last, int32_t copies, bool collate)
{
    std::vector<int32_t> order;
    if (collate) {
        // Pages 2 to 3 in two copies come out as 2, 3, 2, 3 here and as 2, 2, 3, 3 in the other
        // branch.
        for (int32_t copy = 0; copy < copies; ++copy)
            for (int32_t page = first; page <= last; ++page)
                order.push_back(page);
    } else {
        for (int32_t page = first; page <= last; ++page)
            order.insert(order.end(), size_t(copies), page);
    }
    return order;
}

// Wraps the job in the state it needs: the main window disabled, the default palette, and the zoom
// that EnvelopeRun changes. There is no early return, so each of these is undone after a failure
// too.
bool RunPages(TDoc &doc, platform::PrintDevice &device, const EnvelopeFeed &feed, bool toFile,
              const std::vector<int32_t> &order)
{
    const int32_t zoom = doc.Zoom();
    PrintUi &ui = GetPrintUi();
    ui.SetMainWindowEnabled(false);
    ColorManager().UseDefaultPalette();
    bool ok = false;
    {
        const StateFlagScope output(doc, {sfCreating, sfOutsideWindow, sfUnread120});
        EnvelopeRun run(doc, device, feed, toFile);
        ok = device.BeginJob(platform::Utf8ToWide(GetUIText(kTextQuillmarEnvelopes)));
        // The first page that fails ends the loop; the rest of the order is dropped.
        for (size_t i = 0; ok && i < order.size(); ++i)
            ok = run.PrintPage(order[i]);
        // EndJob stands first in the condition so that it is called even when a page or BeginJob
        // failed.
        ok = device.EndJob() && ok;
    }
    ColorManager().UseCurrentPalette();
    doc.SetZoom(zoom);
    ui.SetMainWindowEnabled(true);
    return ok;
}

// The document in print layout and paginated while the scope lasts.
class PrintLayoutScope
{
public:
    explicit PrintLayoutScope(TDoc &doc) : doc_(doc), viewMode_(doc.ViewMode())
    {
        // The mode is switched only when it differs, but pagination runs either way, as the
        // callers read page numbers straight afterwards.
        if (viewMode_ != vmPrintLayout)
            doc_.SetViewMode(vmPrintLayout);
        PaginateAll(doc_);
    }
    ~PrintLayoutScope()
    {
        if (viewMode_ != vmPrintLayout)
            doc_.SetViewMode(viewMode_);
    }
    // A copy would restore the view mode a second time when it is destroyed.
    PrintLayoutScope(const PrintLayoutScope &) = delete;
    PrintLayoutScope &operator=(const PrintLayoutScope &) = delete;

private:
    TDoc &doc_;
    uint8_t viewMode_;
};

// Needs at least one main paragraph, since the clamp has no valid range otherwise; callers return
// early on an empty main text. A caret beyond the main text counts as being in its last paragraph.
int32_t CaretPage(const TDoc &doc)
{
    const int32_t par = std::clamp(doc.Caret.Par, 0, doc.MainCount() - 1);
    return PageOfParagraphLine(*doc.ParagraphAt(par), false);
}

} // namespace

EnvelopePrintDialogModel::EnvelopePrintDialogModel(std::vector<AnsiString> printers,
                                                   const AnsiString &firstPrinter)
    : printers_(std::move(printers))
{
    // A printer that is no longer in the list falls back to the first entry.
    const auto found = std::find(printers_.begin(), printers_.end(), firstPrinter);
    PrinterIndex = found == printers_.end() ? 0 : int32_t(found - printers_.begin());
}

AnsiString EnvelopePrintDialogModel::PrinterName() const
{
    // With an empty list PrinterIndex is still 0, so the bounds check is what yields the empty
    // name.
    return PrinterIndex >= 0 && PrinterIndex < int32_t(printers_.size())
               ? printers_[size_t(PrinterIndex)]
               : AnsiString();
}

platform::PrinterDetails EnvelopePrintDialogModel::PrinterDetails() const
{
    return platform::ProgramPrinters().Details(PrinterName());
}

int32_t EnvelopePrintDialogModel::Copies() const
{
    return CopiesOf(CopiesText);
}

bool PrintEnvelopePages(TDoc &doc, int32_t first, int32_t last, const EnvelopeFeed &feed)
{
    if (first < 0 || last < first)
        return false;
    // The printer of the last confirmed envelope print dialog is offered first.
    const AnsiString &remembered = RememberedDialogs().EnvelopePrinter;
    const AnsiString offered =
        remembered.empty() ? platform::ProgramPrinters().DefaultPrinterName() : remembered;
    EnvelopePrintDialogModel dialog(PrintTargetNames(), offered);
    if (!GetPrintUi().RunEnvelopePrintDialog(dialog))
        return false;
    // Stored as soon as the dialog is confirmed, so the choice is kept even if the printer then
    // fails to open.
    RememberedDialogs().EnvelopePrinter = dialog.PrinterName();
    bool cancelled = false;
    std::unique_ptr<platform::PrintDevice> device =
        OpenPrintTarget(doc, dialog.PrinterName(), dialog.PrintToFile, false, cancelled);
    if (!device) {
        // A target the user cancelled ends without a message; only a real failure to open shows
        // one.
        if (!cancelled)
            ShowErrorMessage(GetUIText(kTextCannotInitializePrinter));
        return false;
    }
    // The PDF printer chosen by name counts as a file even when the print to file box is not
    // ticked.
    const bool toFile = dialog.PrintToFile || dialog.PrinterName() == PdfFilePrinterName();
    const bool sent = RunPages(doc, *device, feed, toFile,
                               EnvelopePageOrder(first, last, dialog.Copies(), dialog.Collate));
    // Finish is called first, so the device is finished after a failed run as well.
    if (!device->Finish() || !sent) {
        ShowErrorMessage(GetUIText(kTextCannotInitializePrinter));
        return false;
    }
    return true;
}

bool SelectionHasEnvelopes(TDoc &doc)
{
    if (doc.MainCount() == 0)
        return false;
    const PrintLayoutScope layout(doc);
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return PageHoldsEnvelopeAddress(doc, CaretPage(doc));
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        // A range may have its start after its end, so the paragraphs are ordered first; those
        // beyond the main text are left out.
        const int32_t from = std::min(range.Start.Par, range.End.Par);
        const int32_t to = std::min(std::max(range.Start.Par, range.End.Par), doc.MainCount() - 1);
        for (int32_t par = std::max(0, from); par <= to; ++par)
            if (IsEnvelopeAddressParagraph(doc, *doc.ParagraphAt(par)))
                return true;
    }
    return false;
}

bool PrintSelectedEnvelopes(TDoc &doc, const EnvelopeFeed &feed)
{
    if (doc.MainCount() == 0)
        return false;
    const PrintLayoutScope layout(doc);
    const TCompoundFragment &selection = doc.Selection();
    int32_t first = CaretPage(doc);
    int32_t last = first;
    // Several ranges do not make one run of pages, so they leave the caret's page as the choice.
    if (selection.Count() == 1 && !IsFragmentEmpty(&selection)) {
        const TTextRange &range = *selection.GetRange(0);
        // Both ends are pulled into the main text: with 10 main paragraphs, a range from 14 back
        // to 7 becomes 7 to 9.
        const int32_t top =
            std::clamp(std::min(range.Start.Par, range.End.Par), 0, doc.MainCount() - 1);
        const int32_t bottom =
            std::clamp(std::max(range.Start.Par, range.End.Par), 0, doc.MainCount() - 1);
        first = PageOfParagraphLine(*doc.ParagraphAt(top), false);
        last = PageOfParagraphLine(*doc.ParagraphAt(bottom), true);
    }
    return PrintEnvelopePages(doc, first, last, feed);
}

bool FindEnvelopesToPrint(TDoc &doc)
{
    if (doc.MainCount() == 0 || doc.Caret.Par < 0 || doc.Caret.Par >= doc.MainCount())
        return false;
    if (SelectionHasEnvelopes(doc))
        return true;
    // A selection without envelopes ends the search, so that the user's selection is not replaced
    // below.
    if (!IsFragmentEmpty(&doc.Selection()))
        return false;
    {
        // The block closes this scope, and so restores the view mode, before SelectionHasEnvelopes
        // opens its own.
        const PrintLayoutScope layout(doc);
        if (CountEnvelopePages(doc) < 1)
            return false;
    }
    const int32_t last = doc.MainCount() - 1;
    doc.Caret = {last, std::max(0, doc.ParagraphAt(last)->Length() - 1), 0, 0};
    // The selection is collapsed onto the caret so that the next call looks at the caret's page.
    // The caret stays there even if the answer is false.
    doc.Selection().SetRange(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset);
    return SelectionHasEnvelopes(doc);
}
