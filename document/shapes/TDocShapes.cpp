// The document's shape table: adding, copying and removing shapes, and the accounting of
// their decoded pictures against the program-wide budget.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"

// Takes ownership of the shape and returns its handle in shapes_. The picture reference is fetched
// before the move because the moved-from pointer is null afterwards, while the shape object itself
// stays where it is.
ObjectHandle TDoc::AddShape(std::unique_ptr<TShape> shape)
{
    shape->SetOwner(this);
    TDocGraphic &picture = shape->Picture();
    const ObjectHandle handle = shapes_.Add(std::move(shape));
    // Over the limit, only the newcomer's picture is unloaded; the other shapes keep theirs.
    if (!picture.Unloaded() && IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    return handle;
}

// Carries over properties, layer and picture; anchor, flags and placement start at a new shape's
// defaults. Adding the copy through AddShape also applies the picture limit to it.
ObjectHandle TDoc::CopyShape(const TShape &source)
{
    auto copy = std::make_unique<TShape>(this);
    copy->Props = source.Props;
    copy->Layer = source.Layer;
    const TDocGraphic &from = source.Picture();
    TDocGraphic &to = copy->Picture();
    to.ImageKind = from.ImageKind;
    to.FromWindowsMetafile = from.FromWindowsMetafile;
    to.MappingMode = from.MappingMode;
    to.MetafileXExtent = from.MetafileXExtent;
    to.MetafileYExtent = from.MetafileYExtent;
    to.Reserved = from.Reserved;
    // A copy that cannot store the bytes keeps no picture rather than sharing the file.
    if (!from.ImageFile().empty() && !to.SetSourceFile({}, from.ReadSourceBytes(), false))
        to.ImageKind = gkNone;
    return AddShape(std::move(copy));
}

void TDoc::RemoveShape(ObjectHandle shape)
{
    shapes_.Remove(shape);
}

// Scans the handles from 1 upwards, passing over empty ones, the spared shape and pictures already
// unloaded. The comparison is strict, so of equal draw counts the lowest handle wins; null means
// nothing is left to unload.
TShape *TDoc::FindLeastRecentlyUsedPicture(const TShape *spare) const
{
    TShape *found = nullptr;
    for (ObjectHandle h = 1; h <= shapes_.HandleCount(); ++h) {
        TShape *shape = shapes_.Get(h);
        if (!shape || shape == spare || shape->Picture().Unloaded())
            continue;
        if (!found || shape->Picture().DrawCount() < found->Picture().DrawCount())
            found = shape;
    }
    return found;
}

ObjectHandle TDoc::ShapeAtPos(const TTextPos &pos) const
{
    const TPar *par = ParagraphAt(pos.Par);
    if (!par || pos.Offset < 0 || pos.Offset >= par->Length() ||
        par->CharAt(pos.Offset) != kObjectChar)
        return kNoHandle;
    int32_t at = par->ByteOffsetOfChar(pos.Offset);
    ParTextItem item;
    // Attribute codes may precede the object code at this offset, so they are skipped. The first
    // other item decides: text or a different code gives kNoHandle.
    while (NextTextItem(par->Text(), at, item))
        if (!item.IsCode || !IsAttrCode(item.Code))
            return item.IsCode && item.Code == icObject ? ObjectHandle(item.Value) : kNoHandle;
    return kNoHandle;
}
