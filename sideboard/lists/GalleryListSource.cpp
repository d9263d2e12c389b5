#include "sideboard/lists/GalleryListSource.h"

#include "document/TAutoList.h"
#include "sideboard/lists/TListGallery.h"

std::unique_ptr<TAutoList> TGalleryListSource::UniformOutlineList(bool bulleted, TDoc &doc)
{
    gallery_.Load(false);
    for (ObjectHandle handle : gallery_.KindList(lkOutline)) {
        const TAutoList &list = gallery_.List(handle);
        bool uniform = true;
        for (int32_t level = 0; level < kListLevelCount && uniform; ++level)
            uniform = list.IsBulletLevel(level) == bulleted;
        if (!uniform)
            continue;
        auto copy = NewAutoList();
        copy->AssignForDocument(list, doc);
        return copy;
    }
    return nullptr;
}
