#pragma once
// A paper in twips as Qt's print devices take it: the page size upright, turned by the
// orientation, without margins; the printer's own paper when it offers one of that size.
#include "platform/printing/Printers.h"

#include <QPageLayout>

#include <vector>

namespace platform {

QPageLayout PaperLayout(const PrinterPaper &paper,
                        const std::vector<PrinterPaperSize> &printerPapers = {});

} // namespace platform
