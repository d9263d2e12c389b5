/*
 * Answers questions about the machine's printers through Qt and opens them for printing. Each call
 * looks the printer up again by name and keeps nothing between calls. Sizes and margins are
 * converted from Qt's units to the twips or tenths of a millimetre that callers use. The
 * implementation is registered in a service slot, through which the rest of the program reaches
 * it.
 */
#include "platform/printing/Printers.h"

#include "platform/LengthUnits.h"
#include "platform/ServiceSlotListing.h"
#include "platform/printing/PaperLayout.h"
#include "platform/printing/PrintDevice.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int32_t PointsToTwips(double points)
{
    // Rounds to the nearest twip, at 20 to the point: 14.17 points are 283.4 twips and give 283.
    return int32_t(std::lround(points * kTwipsPerPoint));
}

int32_t TenthsOfMillimetre(double mm)
{
    return int32_t(std::lround(mm * 10));
}

AnsiString StateName(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle:
        return "Ready";
    case QPrinter::Active:
        return "Printing";
    case QPrinter::Aborted:
        return "Stopped";
    default:
        return "Error";
    }
}

class MachinePrinters : public Printers
{
public:
    std::vector<AnsiString> PrinterNames() override
    {
        std::vector<AnsiString> names;
        for (const QString &name : QPrinterInfo::availablePrinterNames())
            names.push_back(name.toStdString());
        return names;
    }
    AnsiString DefaultPrinterName() override
    {
        return QPrinterInfo::defaultPrinterName().toStdString();
    }
    TRect MinimumMargins(const AnsiString &printer, const PrinterPaper &paper) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
        // An unknown printer or a paper without a positive size gives a default rectangle, before
        // any device is set up.
        if (info.isNull() || paper.Width <= 0 || paper.Height <= 0)
            return {};
        QPrinter device(info, QPrinter::HighResolution);
        const QPageLayout paperLayout = PaperLayout(paper);
        // Only the size and orientation are taken over, not the zero margins that PaperLayout
        // sets.
        device.setPageSize(paperLayout.pageSize());
        device.setPageOrientation(paperLayout.orientation());
        QPageLayout layout = device.pageLayout();
        // The units must be points before the margins are read, since PointsToTwips expects them.
        layout.setUnits(QPageLayout::Point);
        const QMarginsF m = layout.minimumMargins();
        return {PointsToTwips(m.left()), PointsToTwips(m.top()), PointsToTwips(m.right()),
                PointsToTwips(m.bottom())};
    }
    PrinterDetails Details(const AnsiString &printer) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
        if (info.isNull())
            return {};
        return {StateName(info.state()), info.makeAndModel().toStdString(),
                info.location().toStdString(), info.description().toStdString()};
    }
    std::vector<PrinterPaperSize> PaperSizes(const AnsiString &printer) override
    {
        std::vector<PrinterPaperSize> sizes;
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
        // An unknown printer has no sizes and gives an empty list. The shorter side is stored as
        // the width, which FindPrinterPaperCode relies on.
        for (const QPageSize &size : info.supportedPageSizes()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            sizes.push_back({uint32_t(size.windowsId()),
                             TenthsOfMillimetre(std::min(mm.width(), mm.height())),
                             TenthsOfMillimetre(std::max(mm.width(), mm.height()))});
        }
        return sizes;
    }
    std::unique_ptr<PrintDevice> Open(const AnsiString &printer) override
    {
        // The papers go along so that the device can match each page to one of them; an unknown
        // name ends in nullptr.
        return OpenMachinePrintDevice(printer, PaperSizes(printer));
    }
};

// Must stay above the slot, which is handed this object while being initialised.
MachinePrinters machinePrinters;
ServiceSlot<Printers> printersSlot = ServiceSlot<Printers>::Optional("Printers", machinePrinters);

} // namespace

std::unique_ptr<PrintDevice> Printers::Open(const AnsiString &)
{
    // An implementation that does not override this offers no device.
    return nullptr;
}

ServiceSlot<Printers> &PrintersSlot()
{
    return printersSlot;
}
QM_LIST_SLOT(PrintersSlot)

Printers &ProgramPrinters()
{
    return printersSlot.Get();
}

} // namespace platform
