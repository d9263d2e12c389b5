/*
 * Reduces the colours of the selected pictures. FormatPictures gathers the shapes, has each
 * picture rendered, counted and, if it has too many colours, rebuilt as a palette PNG, then
 * exchanges it through an undo record run as a sub-operation. RecordSelectedShapes is called
 * before the first exchange and after the last. Pictures that need no reduction or can't be
 * converted are passed over without an undo record.
 */
#include "editing/FormatPictures.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/SelectedPictures.h"
#include "document/shapes/TDocGraphic.h"
#include "document/shapes/TShape.h"
#include "document/undo/ShapeUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/TPNGImage.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

constexpr int32_t kMaxDepth = 7;

// The shapes of the selected pictures and the selected floating shapes, each once.
std::vector<ObjectHandle> SelectedPictureShapes(const TDoc &doc)
{
    std::vector<ObjectHandle> shapes;
    for (const SelectedPicture &picture : SelectedPictures(doc))
        shapes.push_back(picture.Shape);
    for (ObjectHandle shape : doc.SelectedShapes)
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    return shapes;
}

// Gives -1 for a shape that is not among the selected pictures, such as one known only from
// SelectedShapes.
int32_t AnchorParOf(const TDoc &doc, ObjectHandle shape)
{
    for (const SelectedPicture &picture : SelectedPictures(doc))
        if (picture.Shape == shape)
            return picture.Pos.Par;
    return -1;
}

// The picture rendered; one that was unloaded to spare memory is unloaded again.
TBitmap RenderKeepingUnloaded(TShape &shape)
{
    TDocGraphic &picture = shape.Picture();
    // Read before rendering, because rendering can load the picture and the earlier state would be
    // lost.
    const bool wasUnloaded = picture.Unloaded();
    TBitmap rendered = picture.RenderToBitmap();
    if (wasUnloaded)
        picture.SetUnloaded(true);
    return rendered;
}

// A palette PNG of the shape's picture with 2^(depth+1) colours; none when the
// picture has no more than that already or does not render.
std::unique_ptr<TDocGraphic> ReducedPicture(TShape &shape, uint8_t depth)
{
    const TBitmap rendered = RenderKeepingUnloaded(shape);
    // Depth 0 gives 2 colours, 3 gives 16 and 7 gives 256. CountColors stops at 257, which is
    // still above the largest of these, so the comparison below holds for every depth up to 7.
    const int32_t colors = 1 << (depth + 1);
    if (rendered.Width() <= 0 || rendered.Height() <= 0 || CountColors(rendered) <= colors)
        return nullptr;
    TBitmap reduced = ReduceColorDepth(rendered, depth);
    ConvertToPaletteBitmap(reduced);
    auto made = std::make_unique<TDocGraphic>(shape);
    made->ImageKind = gkPng;
    if (!made->SetSourceFile({}, TPNGImage(std::move(reduced)).SaveToBytes(), false))
        return nullptr;
    return made;
}

} // namespace

// Leaves as soon as the limit is reached, so a photograph seldom needs a full scan and the set
// never holds more than 257 colours.
int32_t CountColors(const TBitmap &bitmap)
{
    std::unordered_set<uint32_t> seen;
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            seen.insert(bitmap.PixelColor(x, y));
            if (static_cast<int32_t>(seen.size()) >= kColorCountLimit)
                return kColorCountLimit;
        }
    return static_cast<int32_t>(seen.size());
}

int32_t PictureColorCount(TShape &shape)
{
    const TBitmap rendered = RenderKeepingUnloaded(shape);
    return rendered.Width() <= 0 || rendered.Height() <= 0 ? 0 : CountColors(rendered);
}

void FormatPictures(TDoc &doc, uint8_t depth)
{
    // Larger depths act as 7, which keeps the colour count within the 256 entries of a PNG
    // palette.
    depth = std::min<uint8_t>(depth, kMaxDepth);
    RecordSelectedShapes(doc);
    // The handles are collected into a list of their own before the loop, so exchanging pictures
    // does not disturb the iteration.
    for (ObjectHandle handle : SelectedPictureShapes(doc)) {
        TShape *shape = doc.Shape(handle);
        if (!shape)
            continue;
        std::unique_ptr<TDocGraphic> reduced = ReducedPicture(*shape, depth);
        if (!reduced)
            continue;
        auto record = std::make_unique<TChangeShapeGraphicOperation>(&doc);
        record->Shape = handle;
        record->AnchorPar = AnchorParOf(doc, handle);
        record->Picture = std::move(reduced);
        RunSubOperation(std::move(record));
    }
    RecordSelectedShapes(doc);
}

void RegisterFormatPicturesOperation()
{
    RegisterOperation<TFormatPicturesRequest>(
        [](TOperationCall &call, TFormatPicturesRequest &request) {
            if (request.Depth)
                FormatPictures(call.Doc, *request.Depth);
        });
}
