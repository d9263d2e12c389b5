/*
 * Lets code that knows only the ListGallerySource interface get its lists from a TListGallery.
 */
#pragma once
// The list gallery as the list operations see it.
#include "editing/lists/ListGallerySource.h"

class TListGallery;

class TGalleryListSource : public ListGallerySource
{
public:
    explicit TGalleryListSource(TListGallery &gallery) : gallery_(gallery) {}
    std::unique_ptr<TAutoList> UniformOutlineList(bool bulleted, TDoc &doc) override;
    std::unique_ptr<TAutoList> DefaultBulletedList(TDoc &doc) override;
    std::unique_ptr<TAutoList> NumberedListLike(TNumberFormat format, const WideString &levelText,
                                                TDoc &doc) override;

private:
    // Held by reference and not owned, so the gallery must outlive this object.
    TListGallery &gallery_;
};
