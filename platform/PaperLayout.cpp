/*
 * Turns a paper size in twips into a Qt page layout, with the orientation kept apart from the
 * size.
 */
#include "platform/PaperLayout.h"

#include <QPageSize>
#include <QSizeF>

#include <algorithm>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr uint8_t kLandscape = 1;

} // namespace

QPageLayout PaperLayout(const PrinterPaper &paper)
{
    // The shorter side becomes the width, since the orientation does the turning: 15840 by 12240
    // twips gives 8.5 by 11 inches.
    const QSizeF upright(std::min(paper.Width, paper.Height) / kTwipsPerInch,
                         std::max(paper.Width, paper.Height) / kTwipsPerInch);
    return QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                       paper.Orientation == kLandscape ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait,
                       QMarginsF());
}

} // namespace platform
