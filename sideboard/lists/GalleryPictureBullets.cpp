/*
 * Turns each loadable picture file of the bullets folder into a gallery list. For every file a
 * shape is created in the gallery document first, then a copy of the first list is pointed at it,
 * widened to hold it and put into the order. The steps are tied together by the shape handle
 * count, which is taken as the handle of the shape just created, so no other shape may be created
 * in between.
 */
#include "sideboard/lists/GalleryPictureBullets.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TDocGraphic.h"
#include "document/shapes/TShape.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/PictureFileTypes.h"

#include <QDir>

namespace {

constexpr char16_t kBulletsSubfolder[] = u"Images/Bullets/";
// The hanging indent grows in these steps until it holds the picture with some room.
constexpr int32_t kIndentStep = 90;
constexpr int32_t kRoomPercent = 105;
constexpr int32_t kPercent = 100;

// A folder that does not exist gives no names, and so adds no bullets.
std::vector<WideString> FolderFiles(const WideString &folder)
{
    const QDir dir(QString::fromStdU16String(folder));
    std::vector<WideString> files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files.push_back(dir.filePath(name).toStdU16String());
    return files;
}

// The picture as a palette PNG in a temporary file of its own; nullptr when it does not
// load. The shape belongs to the gallery.
TShape *PaletteBulletShape(TDoc &gallery, const WideString &file)
{
    TShape *shape = gallery.CreatePictureShapeFromFile(file, pftDetect, kPictureFileNoMessage);
    if (!shape)
        return nullptr;
    TDocGraphic &picture = shape->Picture();
    TBitmap bitmap = picture.RenderToBitmap();
    if (!bitmap.Empty()) {
        ConvertToPaletteBitmap(bitmap);
        picture.ImageKind = gkPng;
        // The order matters: the natural size is taken only after the PNG bytes have replaced the
        // picture's source.
        if (picture.SetSourceFile({}, TPNGImage(std::move(bitmap)).SaveToBytes(), false) &&
            shape->TakeNaturalSizeFromPicture())
            return shape;
    }
    // The count serves as the handle of the newest shape, so this must run before another one is
    // created.
    gallery.RemoveShape(gallery.ShapeHandleCount());
    return nullptr;
}

void WidenHangingIndent(TParAttrs &format, int32_t pictureWidth)
{
    if (IsParAttrUnset(format, pfFirstIndent) || IsParAttrUnset(format, pfLeftIndent))
        return;
    // First indent -360, left indent 360 and width 400: 36000 is below 42000, so one step gives
    // -450 and 450, and 45000 ends the loop. Both indents move by the same step, so their sum,
    // where the first line starts, stays put. The 64-bit products cannot overflow.
    while (-int64_t(format.FirstIndent) * kPercent < int64_t(pictureWidth) * kRoomPercent) {
        format.FirstIndent = static_cast<int16_t>(format.FirstIndent - kIndentStep);
        format.LeftIndent = static_cast<int16_t>(format.LeftIndent + kIndentStep);
    }
}

// Right after the last simple bulleted list (from the second list on).
size_t PictureInsertionIndex(const TDoc &gallery, const std::vector<ObjectHandle> &order)
{
    size_t at = 0;
    // Kinds 0, 0, 0, 1 give 3, the index just past the last list of kind 0.
    for (size_t i = 1; i < order.size(); ++i)
        if (gallery.List(order[i])->Kind() == 0)
            at = i + 1;
    return at;
}

} // namespace

WideString GalleryBulletsFolder(const WideString &clipLibraryRoot)
{
    return clipLibraryRoot + kBulletsSubfolder;
}

void AddGalleryPictureBullets(TDoc &gallery, std::vector<ObjectHandle> &order,
                              const WideString &clipLibraryRoot)
{
    // The first list is the pattern for every copy, so an empty order leaves nothing to work from.
    if (clipLibraryRoot.empty() || order.empty())
        return;
    size_t at = PictureInsertionIndex(gallery, order);
    for (const WideString &file : FolderFiles(GalleryBulletsFolder(clipLibraryRoot))) {
        TShape *shape = PaletteBulletShape(gallery, file);
        if (!shape)
            continue;
        std::unique_ptr<TAutoList> list = CopyAutoList(*gallery.List(order.front()));
        TListLevel &level = list->Levels[0];
        level.PictureBullet = gallery.ShapeHandleCount();
        WidenHangingIndent(level.ParFormat, shape->Props.NaturalWidth);
        // Advancing the index keeps the files in name order: starting at 3, they land at 3, 4 and
        // 5.
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at++),
                     gallery.AddList(std::move(list)));
    }
}
