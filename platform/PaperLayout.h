#pragma once
// A paper in twips as Qt's print devices take it: the page size upright, turned by the
// orientation, without margins.
#include "platform/Printers.h"

#include <QPageLayout>

namespace platform {

QPageLayout PaperLayout(const PrinterPaper &paper);

} // namespace platform
