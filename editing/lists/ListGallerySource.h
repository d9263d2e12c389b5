#pragma once
// What the list operations take from the list gallery, which lives in a higher layer.
// Until the program installs the gallery, it has no lists.
#include "document/TNumberFormat.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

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
    // A copy, for doc, of the gallery's default single-level bulleted list; nullptr when
    // it has none.
    virtual std::unique_ptr<TAutoList> DefaultBulletedList(TDoc & /*doc*/) { return nullptr; }
    // A copy, for doc, of the gallery's single-level numbered list nearest to a typed
    // number: the default one when its first level has the format and the level text,
    // else the first with both, else the first with the format, else the default one;
    // nullptr when the gallery has none.
    virtual std::unique_ptr<TAutoList>
    NumberedListLike(TNumberFormat /*format*/, const WideString & /*levelText*/, TDoc & /*doc*/)
    {
        return nullptr;
    }
};

ServiceSlot<ListGallerySource> &ListGallerySourceSlot();
