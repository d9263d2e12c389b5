/*
 * Prints a list of document pages by carrying out planned steps on a print device. The calls build
 * on each other: the grid is chosen first, the printable-area factor is measured with it, the
 * additional scaling is set from that, and only then does the run start. Within the run each slot
 * step paints a page or leaves a place empty, and a running slot count decides both the place on
 * the sheet and when a side is full. The open drawing context doubles as the mark that a side has
 * been started, while the last paper and the last zoom are remembered so that neither is set again
 * without need.
 */
#include "output/PrintJobRunner.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "foundation/PaperSizes.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/BasicColors.h"
#include "layout/BoxPainter.h"
#include "layout/HitTests.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "platform/DeviceContext.h"
#include "platform/TerminationSignals.h"
#include "platform/printing/PrintDevice.h"

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterTurn = 90.0;

// Orientation counts too, so equal dimensions with another orientation still make the printer be
// set again.
bool SamePaper(const platform::PrinterPaper &a, const platform::PrinterPaper &b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Orientation == b.Orientation;
}

// The paper's sides ordered by its orientation: the larger across on landscape.
platform::PrinterPaper Oriented(int32_t width, int32_t height, uint8_t orientation)
{
    const int32_t shorter = std::min(width, height);
    const int32_t longer = std::max(width, height);
    return orientation == poLandscape ? platform::PrinterPaper{longer, shorter, orientation}
                                      : platform::PrinterPaper{shorter, longer, orientation};
}

} // namespace

PrintJobRunner::PrintJobRunner(TDoc &doc, platform::PrintDevice &device,
                               const TPrintSettings &settings, std::vector<int32_t> pages)
    : doc_(doc), device_(device), settings_(settings), pages_(std::move(pages))
{
}

// Pages that cannot be found add no extent, so the grid rests on the existing ones alone. The
// paper stays empty when the document's own paper is used.
void PrintJobRunner::ChooseGrid()
{
    std::vector<PageExtent> extents;
    for (int32_t page : pages_)
        if (TPage *p = PageAt(doc_, page))
            extents.push_back({p->Width(), p->Height(),
                               p->Section && p->Section->PageSetup.Orientation == poLandscape});
    std::optional<Extent> paper;
    if (settings_.PaperSizeIndex > kDocumentPaper) {
        const TPaperSizeInfo &info = PaperSizeInfo(settings_.PaperSizeIndex - 1);
        paper = Extent{info.Width, info.Height};
    }
    grid_ = ChooseSheetGrid(extents, settings_.PagesPerSheetChoice, paper);
}

// The page must exist: callers check PageAt first. Turning swaps width and height only;
// Orientation remains that of the page's section, or portrait without one.
PrintJobRunner::PlacedPage PrintJobRunner::Placed(int32_t page) const
{
    TPage *p = PageAt(doc_, page);
    PlacedPage placed{p->Width(), p->Height(), false, poPortrait};
    if (p->Section)
        placed.Orientation = p->Section->PageSetup.Orientation;
    placed.Turned = IsPageTurned(PerSheet(), placed.Orientation == poLandscape, grid_.AllLandscape);
    if (placed.Turned)
        std::swap(placed.Width, placed.Height);
    return placed;
}

// A header or footer box reaches nearer to the paper's edge than the text does, so its distance
// replaces the top or bottom margin. A page without a section has zero margins.
TRect PrintJobRunner::EffectiveMargins(int32_t page) const
{
    TPage *p = PageAt(doc_, page);
    if (!p->Section)
        return {};
    const TPageSetup &setup = p->Section->PageSetup;
    return {setup.LeftMargin, p->HeaderBox ? setup.HeaderDistance : setup.TopMargin,
            setup.RightMargin, p->FooterBox ? setup.FooterDistance : setup.BottomMargin};
}

platform::PrinterPaper PrintJobRunner::PaperFor(int32_t page) const
{
    const PlacedPage placed = Placed(page);
    // A chosen paper size comes first, then the grid's sheet, then the page's own size. With
    // several pages per sheet the result does not depend on the page, so the paper cannot change
    // in the middle of a side.
    const bool several = PerSheet() > 1;
    if (settings_.PaperSizeIndex > kDocumentPaper) {
        const TPaperSizeInfo &info = PaperSizeInfo(settings_.PaperSizeIndex - 1);
        return Oriented(info.Width, info.Height, several ? grid_.Orientation : placed.Orientation);
    }
    if (several)
        return Oriented(grid_.Sheet.Width, grid_.Sheet.Height, grid_.Orientation);
    TPage *p = PageAt(doc_, page);
    return {p->Width(), p->Height(), placed.Orientation};
}

// The driver is reset only when the paper differs from the page before.
void PrintJobRunner::SetPrinterPaper(int32_t page)
{
    const platform::PrinterPaper paper = PaperFor(page);
    if (paper_ && SamePaper(*paper_, paper))
        return;
    platform::DuplexMode duplex = platform::DuplexMode::Simplex;
    if (!NoDuplex && settings_.Options.Duplex) {
        const bool portrait = paper.Orientation == poPortrait;
        // Book binding turns on the long edge for portrait and the short edge for landscape;
        // tablet binding is the reverse.
        const bool longEdge = (settings_.Options.Binding == dbBook && portrait) ||
                              (settings_.Options.Binding == dbTablet && !portrait);
        duplex = longEdge ? platform::DuplexMode::LongSide : platform::DuplexMode::ShortSide;
    }
    device_.SetPaper(paper, duplex);
    paper_ = paper;
    // Asking a printer opens it: once a paper.
    printerMargins_ = platform::ProgramPrinters().MinimumMargins(settings_.Printer, paper);
}

double PrintJobRunner::PrintableAreaFactor(int32_t &section)
{
    double factor = 1.0;
    section = 0;
    // Going backwards makes the last assignment to section come from the earliest listed page that
    // needs shrinking: factors 0.95, 1.0, 0.9 give 0.9 with the section of the first page. It also
    // leaves the printer set to the first page's paper.
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
        TPage *p = PageAt(doc_, *it);
        if (!p)
            continue;
        SetPrinterPaper(*it);
        const PlacedPage placed = Placed(*it);
        TRect margins = EffectiveMargins(*it);
        if (placed.Turned)
            margins = {margins.top, margins.left, margins.bottom, margins.right};
        const double f = ::PrintableAreaFactor({{paper_->Width, paper_->Height},
                                                grid_.Columns,
                                                grid_.Rows,
                                                placed.Width,
                                                placed.Height,
                                                margins,
                                                printerMargins_});
        if (f < 1.0) {
            const auto &sections = doc_.Sections();
            section =
                int32_t(std::find(sections.begin(), sections.end(), p->Section) - sections.begin());
        }
        factor = std::min(factor, f);
    }
    return factor;
}

void PrintJobRunner::ZoomFor(const PlacedPage &placed)
{
    pageScale_ = PageScaleInPlace({paper_->Width, paper_->Height}, grid_.Columns, grid_.Rows,
                                  placed.Width, placed.Height);
    // Zoom is a percentage of screen size: 600 dpi on a 96 dpi screen, with page scale 0.5 and
    // additional scaling 0.9, gives 281.25, rounded to 281.
    const double zoom = device_.Resolution() * pageScale_ * scaling_ * 100 / ScreenDpi();
    doc_.SetZoom(int32_t(std::lround(zoom)));
    zoomedFor_ = placed;
}

bool PrintJobRunner::OpenSide()
{
    dc_ = device_.StartPage();
    if (!dc_)
        return false;
    dc_->SetBackgroundMode(platform::BackgroundMode::Transparent);
    return true;
}

bool PrintJobRunner::PrintPage(int32_t page)
{
    TPage *p = PageAt(doc_, page);
    if (!p)
        return true;
    SetPrinterPaper(page);
    const PlacedPage placed = Placed(page);
    // The additional scaling is not compared here, so it has to be set before the first page is
    // printed.
    if (!zoomedFor_ || zoomedFor_->Width != placed.Width || zoomedFor_->Height != placed.Height ||
        zoomedFor_->Orientation != placed.Orientation)
        ZoomFor(placed);
    UpdatePixelRects(*p);
    // Drawing coordinates start at the printable area, so the offset is subtracted to reach the
    // paper's corner. With a physical width of 5000, an offset of 100 and scaling 0.9, the sheet
    // is 4500 wide and starts at -100 + 250 = 150.
    const TPoint physical = device_.PhysicalSize();
    const TPoint offset = device_.PhysicalOffset();
    const Extent sheet{int32_t(std::lround(physical.x * scaling_)),
                       int32_t(std::lround(physical.y * scaling_))};
    // Shrunk pages stay centred on the paper.
    const TPoint origin{-offset.x + (physical.x - sheet.Width) / 2,
                        -offset.y + (physical.y - sheet.Height) / 2};
    sheetRect_ = {origin.x, origin.y, origin.x + sheet.Width, origin.y + sheet.Height};
    const Extent pagePixels{doc_.TwipsToPixelsX(placed.Width), doc_.TwipsToPixelsY(placed.Height)};
    // The remainder picks the place on the side: with four pages per sheet, slot count 6 means
    // place 2, counted from zero.
    TPoint at = PagePlaceOrigin(sheet, grid_.Columns, grid_.Rows, slots_ % PerSheet(), pagePixels);
    at = {at.x + origin.x, at.y + origin.y};
    // The side is opened only now, after the paper has been set for it.
    if (!dc_ && !OpenSide())
        return false;
    if (placed.Turned)
        PaintTurned(page, at);
    else
        PaintBox(*p, *dc_, at.x, nullptr, at.y);
    ++slots_;
    // With one page per sheet the remainder is always zero, so each page ends its own side.
    return slots_ % PerSheet() != 0 || EndSheet();
}

// Painted upright into an image of the page's own size and turned into its place.
void PrintJobRunner::PaintTurned(int32_t page, TPoint at)
{
    TPage *p = PageAt(doc_, page);
    // The size is the unturned one; a 1000 by 700 image becomes 700 by 1000 after the quarter
    // turn, matching the swapped size used for placing.
    QImage image(doc_.TwipsToPixelsX(p->Width()), doc_.TwipsToPixelsY(p->Height()),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the page is painted with a transparent background.
    image.fill(Qt::white);
    {
        platform::DeviceContext dc(image);
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        PaintBox(*p, dc, 0, nullptr, 0);
    }
    const QImage turned = image.transformed(QTransform().rotate(kQuarterTurn));
    dc_->BitBlt(at.x, at.y, turned.width(), turned.height(), turned, 0, 0,
                platform::BlitMode::Copy);
}

// Print devices have no inverting raster operation: the dots are black.
void PrintJobRunner::DrawCutLines()
{
    const bool edges = settings_.PaperSizeIndex > kDocumentPaper || scaling_ < 1.0;
    for (const CutLine &line : CutLinePositions(sheetRect_, grid_.Columns, grid_.Rows, edges))
        for (const TPoint &dot : CutLineDots(line))
            dc_->FillRect({dot.x, dot.y, dot.x + 1, dot.y + 1}, kBlack);
}

// A side whose places all stayed empty still comes out, so fronts and backs keep pairs.
bool PrintJobRunner::EndSheet()
{
    if (!dc_ && !OpenSide())
        return false;
    // Each slot overwrites the cut wish, so the last slot before the side ends decides.
    if (cutWanted_ && settings_.CutLines && PerSheet() > 2)
        DrawCutLines();
    cutWanted_ = false;
    dc_ = nullptr;
    return device_.EndPage();
}

// Leaves the slot count alone, so the next page keeps its place in the grid.
bool PrintJobRunner::BlankSide()
{
    if (!OpenSide())
        return false;
    dc_ = nullptr;
    return device_.EndPage();
}

bool PrintJobRunner::StartJob()
{
    // Each job starts at the first place of a sheet, even if the one before ended partway through.
    slots_ = 0;
    return device_.BeginJob(JobName);
}

// A partly filled last side is ejected.
bool PrintJobRunner::EndJob()
{
    // The side is ended before the job, and the job is ended even when that failed; either failure
    // is reported.
    const bool sideEnded = !dc_ || EndSheet();
    return device_.EndJob() && sideEnded;
}

bool PrintJobRunner::Slot(int32_t position, bool cut)
{
    cutWanted_ = cut;
    const bool onList = position >= 0 && position < int32_t(pages_.size());
    if (onList)
        return PrintPage(pages_[size_t(position)]);
    // A position outside the list is an empty place. It uses up a slot on a shared sheet, but with
    // one page per sheet it produces nothing.
    if (PerSheet() < 2)
        return true;
    ++slots_;
    return slots_ % PerSheet() != 0 || EndSheet();
}

bool PrintJobRunner::Run(const std::vector<PrintStep> &steps, const AskStep &askStep,
                         const Progress &progress)
{
    int32_t done = 0;
    for (const PrintStep &step : steps) {
        if (platform::TerminationSignals::Arrived())
            return true;
        bool ok = true;
        switch (step.Kind) {
        case PrintStepKind::StartJob:
            ok = StartJob();
            break;
        case PrintStepKind::EndJob:
            ok = EndJob();
            break;
        case PrintStepKind::Slot:
            ok = Slot(step.Value, step.CutLines);
            // Empty places count as well, so the total matches the number of slot steps.
            progress(++done);
            break;
        case PrintStepKind::BlankSide:
            ok = BlankSide();
            break;
        case PrintStepKind::AskStep:
            // Declining is not a device failure, hence true.
            if (!askStep(step.Value, step.Pass))
                return true;
            break;
        }
        // The device is asked too, since a step can return true although the device has failed
        // meanwhile.
        if (!ok || device_.Failed())
            return false;
    }
    return true;
}
