#pragma once
// What the list operations take from the list gallery, which lives in a higher layer.
// Until the program installs the gallery, it has no lists.
#include "platform/ServiceSlot.h"

#include <memory>

class TAutoList;
class TDoc;

class ListGallerySource
{
public:
    virtual ~ListGallerySource() = default;
    // A copy, for doc, of the gallery's first multi-level list whose nine levels are all
    // bulleted (or all numbered); nullptr when it has none.
    virtual std::unique_ptr<TAutoList> UniformOutlineList(bool /*bulleted*/, TDoc & /*doc*/)
    {
        return nullptr;
    }
};

ServiceSlot<ListGallerySource> &ListGallerySourceSlot();
