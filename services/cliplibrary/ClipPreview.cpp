/*
 * Turns a clip into one image and shows it in a window. Picture files go through LoadClipPicture;
 * any other file is loaded as a document without a window, and its first page is painted and
 * trimmed. A null image stands for failure at every step, and ShowClipPreview then returns without
 * opening anything.
 */
#include "services/cliplibrary/ClipPreview.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/BitmapScans.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "layout/PagePainter.h"
#include "services/cliplibrary/ClipLibrary.h"
#include "services/cliplibrary/InlinePreviewCache.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int32_t kScreenMargin = 80;

} // namespace

QImage RenderClipDocument(const WideString &path, int32_t fitWidth)
{
    std::unique_ptr<TDoc> doc = LoadFileWithoutWindow(path);
    if (!doc)
        return {};
    const StateFlagScope output(*doc, {sfOutsideWindow});
    QImage page;
    if (!PaintPageImage(*doc, 0, page))
        return {};
    const TRect kept = TrimBitmapMargins(page, kWhite);
    // The right and bottom of the kept area are exclusive, so plain differences give width and
    // height.
    QRect area(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
    if (fitWidth > 0) {
        // With a fixed width the side margins stay and just the top and bottom are cut, so text
        // keeps its place across the page. QRect's right edge is inclusive, hence the minus one.
        area.setLeft(0);
        area.setRight(page.width() - 1);
    }
    QImage trimmed = page.copy(area);
    // Pages are reduced but never enlarged: at a fitWidth of 600 a page 1200 wide is halved, and
    // one 400 wide stays as it is.
    if (fitWidth > 0 && trimmed.width() > fitWidth)
        trimmed = trimmed.scaledToWidth(fitWidth, Qt::SmoothTransformation);
    return trimmed;
}

QImage ClipPreviewPicture(const WideString &path)
{
    return IsPictureFileName(path) ? LoadClipPicture(path) : RenderClipDocument(path);
}

void ShowClipPreview(const WideString &path)
{
    const QImage picture = ClipPreviewPicture(path);
    if (picture.isNull())
        return;
    QDialog window;
    window.setWindowTitle(QString::fromStdU16String(ClipDisplayName(path)));
    auto *layout = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea(&window);
    auto *image = new QLabel;
    image->setPixmap(QPixmap::fromImage(picture));
    scroll->setWidget(image);
    scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll);
    QSize room(800, 600);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        room = screen->availableSize() - QSize(kScreenMargin, kScreenMargin);
    // The 40 pixels for frame and scroll area are added last. A 100 × 50 picture gives a 240 × 190
    // window; a 3000 × 2000 one on a 1920 × 1080 desktop is held to 1840 × 1000 and gives 1880 ×
    // 1040, still inside the screen.
    window.resize(picture.size().boundedTo(room).expandedTo(QSize(200, 150)) + QSize(40, 40));
    window.exec();
}
