#pragma once
// Carries out a planned print order on a print device: the printer set to each page's
// paper, the document zoomed to the printer's resolution and the page's scale in its
// place, pages painted by the layout's page painter (turned pages through an image),
// sheet sides started and ended, cut lines drawn, progress reported. The first failure
// of the device stops the run, and so does a request to end the program.
#include "output/PrintOrder.h"
#include "output/PrintSettings.h"
#include "output/SheetGeometry.h"
#include "platform/PixelGeometry.h"
#include "platform/printing/Printers.h"

#include <functional>
#include <optional>
#include <vector>

class TDoc;
namespace platform {
class DeviceContext;
class PrintDevice;
} // namespace platform

class PrintJobRunner
{
public:
    // Called before a manual two-sided pass with the sheet count and the pass; false ends
    // the run after what was printed.
    using AskStep = std::function<bool(int32_t sheets, uint8_t pass)>;
    using Progress = std::function<void(int32_t slots)>;

    PrintJobRunner(TDoc &doc, platform::PrintDevice &device, const TPrintSettings &settings,
                   std::vector<int32_t> pages);

    // The document's pages, to be put side by side on sheets.
    const std::vector<int32_t> &Pages() const { return pages_; }
    const SheetGrid &Grid() const { return grid_; }
    // The sheet grid; nothing when the pages cannot go on the printer.
    void ChooseGrid();
    // The additional scaling that keeps every page margin inside the printable area
    // (1.0 when none is needed) and the zero-based section of the first page that needs it.
    double PrintableAreaFactor(int32_t &section);
    void SetAdditionalScaling(double factor) { scaling_ = factor; }
    // False when the device failed; the run stopped where it was. A request to end the
    // program (a termination signal) stops it before the next step, the job left open.
    bool Run(const std::vector<PrintStep> &steps, const AskStep &askStep, const Progress &progress);
    // The job's name: the document's file name.
    WideString JobName;
    // No duplex is asked of the driver (a printer named on the command line).
    bool NoDuplex = false;

private:
    struct PlacedPage
    {
        int32_t Width = 0; // twips, turned where the page is turned
        int32_t Height = 0;
        bool Turned = false;
        uint8_t Orientation = 0;
    };

    int32_t PerSheet() const { return PagesPerSheetOf(settings_.PagesPerSheetChoice); }
    PlacedPage Placed(int32_t page) const;
    TRect EffectiveMargins(int32_t page) const;
    platform::PrinterPaper PaperFor(int32_t page) const;
    void SetPrinterPaper(int32_t page);
    bool StartJob();
    bool EndJob();
    bool Slot(int32_t position, bool cut);
    bool PrintPage(int32_t page);
    bool OpenSide();
    bool EndSheet();
    bool BlankSide();
    void DrawCutLines();
    void ZoomFor(const PlacedPage &placed);
    void PaintTurned(int32_t page, TPoint at);

    TDoc &doc_;
    platform::PrintDevice &device_;
    TPrintSettings settings_;
    std::vector<int32_t> pages_;
    SheetGrid grid_;
    double scaling_ = 1.0;
    std::optional<platform::PrinterPaper> paper_;
    TRect printerMargins_; // of the paper now set
    std::optional<PlacedPage> zoomedFor_;
    double pageScale_ = 1.0;
    platform::DeviceContext *dc_ = nullptr;
    int32_t slots_ = 0;
    bool cutWanted_ = false;
    TRect sheetRect_;
};
