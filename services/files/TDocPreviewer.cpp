/*
 * Loads a document into a hidden TDoc owned by the previewer and paints its first page. LoadFile
 * and Adopt both drop the previous document before taking the new one, so a failed load leaves
 * nothing to show. RenderFirstPage builds on FirstPageImage, either placing the page at full size
 * or scaling it to the caller's bitmap.
 */
#include "services/files/TDocPreviewer.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "files/EncryptionPasswords.h"
#include "layout/PagePainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int32_t kPageRoom = 20;
constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;

QSize WorkArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(800, 600);
}

} // namespace

TDocPreviewer::TDocPreviewer() = default;

// Defined here, where TDoc is complete, as unique_ptr needs the full type to delete it.
TDocPreviewer::~TDocPreviewer()
{
    Unload();
}

bool TDocPreviewer::LoadFile(const WideString &path, int32_t format)
{
    Unload();
    doc_ = LoadFileWithoutWindow(path, format);
    if (doc_)
        RememberPreviewPassword(path, *doc_);
    return doc_ != nullptr;
}

bool TDocPreviewer::Adopt(std::unique_ptr<TDoc> doc)
{
    Unload();
    doc_ = std::move(doc);
    return doc_ != nullptr;
}

QImage TDocPreviewer::FirstPageImage()
{
    QImage page;
    if (!doc_)
        return page;
    const StateFlagScope output(*doc_, {sfOutsideWindow});
    if (!PaintPageImage(*doc_, 0, page))
        return QImage();
    return page;
}

bool TDocPreviewer::RenderFirstPage(QImage &bitmap, bool fit)
{
    const QImage page = FirstPageImage();
    if (page.isNull())
        return false;
    if (!fit) {
        const QSize area = WorkArea();
        // The 20 pixels are split evenly, so the page is drawn 10 pixels from the top and left.
        bitmap = QImage(std::max(area.width(), page.width() + kPageRoom),
                        std::max(area.height(), page.height() + kPageRoom), QImage::Format_RGB32);
        bitmap.fill(Qt::lightGray);
        QPainter painter(&bitmap);
        painter.drawImage(kPageRoom / 2, kPageRoom / 2, page);
        return true;
    }
    if (bitmap.isNull())
        return false;
    // Whole percents round down: a bitmap 300 wide and a page 800 wide give 37 %, a picture 296
    // wide and a left offset of 2. At the 10 % floor the page can be wider than the bitmap; it
    // then starts at 0 and its right side is cut off.
    const int32_t zoom =
        std::clamp(bitmap.width() * 100 / std::max(page.width(), 1), kMinZoom, kMaxZoom);
    const QImage scaled =
        page.scaledToWidth(std::max(page.width() * zoom / 100, 1), Qt::SmoothTransformation);
    bitmap.fill(Qt::lightGray);
    QPainter painter(&bitmap);
    painter.drawImage(std::max((bitmap.width() - scaled.width()) / 2, 0), 0, scaled);
    return true;
}

void TDocPreviewer::Unload()
{
    doc_.reset();
}
