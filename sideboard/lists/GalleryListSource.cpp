/*
 * Answers requests for a list by choosing a gallery entry and returning a copy assigned for the
 * document, so the caller owns the result and the gallery's entry stays as it is. Each method
 * loads the gallery before it looks anything up, and returns null when no entry will do.
 */
#include "sideboard/lists/GalleryListSource.h"

#include "document/TAutoList.h"
#include "sideboard/lists/TListGallery.h"

#include <algorithm>

namespace {

std::unique_ptr<TAutoList> CopyFor(const TAutoList &list, TDoc &doc)
{
    auto copy = NewAutoList();
    copy->AssignForDocument(list, doc);
    return copy;
}

} // namespace

std::unique_ptr<TAutoList> TGalleryListSource::UniformOutlineList(bool bulleted, TDoc &doc)
{
    gallery_.Load(false);
    for (ObjectHandle handle : gallery_.KindList(lkOutline)) {
        const TAutoList &list = gallery_.List(handle);
        // One level of the other sort rules the list out; the first list whose levels all agree
        // wins.
        bool uniform = true;
        for (int32_t level = 0; level < kListLevelCount && uniform; ++level)
            uniform = list.IsBulletLevel(level) == bulleted;
        if (uniform)
            return CopyFor(list, doc);
    }
    return nullptr;
}

std::unique_ptr<TAutoList> TGalleryListSource::DefaultBulletedList(TDoc &doc)
{
    gallery_.Load(false);
    const ObjectHandle list = gallery_.DefaultList(lkSimpleBulleted);
    return list != kNoHandle ? CopyFor(gallery_.List(list), doc) : nullptr;
}

std::unique_ptr<TAutoList>
TGalleryListSource::NumberedListLike(TNumberFormat format, const WideString &levelText, TDoc &doc)
{
    gallery_.Load(false);
    const ObjectHandle fallback = gallery_.DefaultList(lkSimpleNumbered);
    if (fallback == kNoHandle)
        return nullptr;
    const auto hasFormat = [&](ObjectHandle handle) {
        return gallery_.List(handle).Levels[0].NumberFormat == format;
    };
    const auto hasBoth = [&](ObjectHandle handle) {
        return hasFormat(handle) && gallery_.List(handle).Levels[0].LevelText == levelText;
    };
    const std::vector<ObjectHandle> &lists = gallery_.KindList(lkSimpleNumbered);
    // The default entry wins if its format and text both match. Otherwise the first entry matching
    // both is taken, then the first matching the format alone, and at last the default again, so a
    // result is certain once a default exists.
    ObjectHandle chosen = fallback;
    if (!hasBoth(fallback)) {
        auto found = std::find_if(lists.begin(), lists.end(), hasBoth);
        if (found == lists.end())
            found = std::find_if(lists.begin(), lists.end(), hasFormat);
        if (found != lists.end())
            chosen = *found;
    }
    return CopyFor(gallery_.List(chosen), doc);
}
