/*
 * Answers questions about the installed printers through Qt and offers them as the fallback of an
 * optional service slot. ProgramPrinters asks the slot on each call, so an installed replacement
 * takes over at once and the machine's printers return when it is removed. Margins are read in
 * points and given back in twips.
 */
#include "platform/Printers.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr uint8_t kLandscape = 1;

int32_t PointsToTwips(double points)
{
    // A twip is a twentieth of a point, so 18 points give 360; the result is rounded to the
    // nearest twip.
    return int32_t(std::lround(points * kTwipsPerPoint));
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
        if (info.isNull() || paper.Width <= 0 || paper.Height <= 0)
            return {};
        QPrinter device(info, QPrinter::HighResolution);
        // The printer takes the paper upright and turns it by the orientation.
        const QSizeF upright(std::min(paper.Width, paper.Height) / kTwipsPerInch,
                             std::max(paper.Width, paper.Height) / kTwipsPerInch);
        // A landscape paper of 15840 by 12240 twips is set as 8.5 by 11 inches and turned by the
        // next call.
        device.setPageSize(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
        device.setPageOrientation(paper.Orientation == kLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
        QPageLayout layout = device.pageLayout();
        layout.setUnits(QPageLayout::Point);
        const QMarginsF m = layout.minimumMargins();
        // The rectangle only carries four border widths here, so its Width() and IsEmpty() mean
        // nothing.
        return {PointsToTwips(m.left()), PointsToTwips(m.top()), PointsToTwips(m.right()),
                PointsToTwips(m.bottom())};
    }
};

MachinePrinters machinePrinters;
// The slot keeps the address of machinePrinters, which is defined first and so is built first.
ServiceSlot<Printers> printersSlot = ServiceSlot<Printers>::Optional("Printers", machinePrinters);

} // namespace

ServiceSlot<Printers> &PrintersSlot()
{
    return printersSlot;
}

Printers &ProgramPrinters()
{
    return printersSlot.Get();
}

} // namespace platform
