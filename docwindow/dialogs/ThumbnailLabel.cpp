/*
 * Paints the page thumbnail into an off-screen image the size of the label and hands the result to
 * the label as its pixmap.
 */
#include "docwindow/dialogs/ThumbnailLabel.h"

#include "platform/DeviceContext.h"
#include "platform/SystemColors.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kPreviewInset = 4;

} // namespace

void ShowPageSetupThumbnail(QLabel &label, const TThumbnailRequest &request)
{
    QImage image(label.size(), QImage::Format_RGB32);
    const QColor face = label.palette().color(QPalette::Button);
    image.fill(face);
    {
        // The inner block ends the device context's life before the image is read for the pixmap.
        platform::DeviceContext dc(image);
        PaintPageSetupThumbnail(dc,
                                {kPreviewInset, kPreviewInset, image.width() - kPreviewInset,
                                 image.height() - kPreviewInset},
                                platform::ColorRefOf(face), request, ThumbnailColorsFromPalette());
    }
    label.setPixmap(QPixmap::fromImage(image));
}
