#include "wordformats/docx/DocxShapeGroups.h"

#include "wordformats/GroupSpaceMapping.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// Mapped lengths are kept within this many EMU (some 17,000 miles), far past any page, so
// a damaged file's values still round to 64 bits.
constexpr double kEmuLimit = 1e15;

// An "a:xfrm" pair of offset and extent, such as "a:off" and "a:ext", as edges.
std::optional<TSpaceRect> XfrmBox(TXML *xfrm, std::string_view offsetName,
                                  std::string_view extentName)
{
    TXML *offset = TXML::FindChild(xfrm, offsetName);
    TXML *extent = TXML::FindChild(xfrm, extentName);
    if (offset == TXML::EmptyNode() || extent == TXML::EmptyNode())
        return std::nullopt;
    const double x = double(DocxAttributeInt64(offset, "x"));
    const double y = double(DocxAttributeInt64(offset, "y"));
    return TSpaceRect{x, y, x + double(DocxAttributeInt64(extent, "cx")),
                      y + double(DocxAttributeInt64(extent, "cy"))};
}

TEmuBox Rounded(const TSpaceRect &box)
{
    return {std::llround(box.Left), std::llround(box.Top), std::llround(box.Right - box.Left),
            std::llround(box.Bottom - box.Top)};
}

TXML *Xfrm(TXML *properties)
{
    return TXML::FindChild(properties, "a:xfrm");
}

// The members of a group placed at target, with the group's properties ("wpg:grpSpPr").
// Nesting is bounded by the XML parser's depth limit.
void CollectPictures(TXML *group, TXML *properties, const TSpaceRect &target,
                     std::vector<TDocxGroupPicture> &pictures)
{
    TXML *xfrm = Xfrm(properties);
    // Without a child space the members lie in the group's own.
    std::optional<TSpaceRect> space = XfrmBox(xfrm, "a:chOff", "a:chExt");
    if (!space)
        space = XfrmBox(xfrm, "a:off", "a:ext");
    if (!space)
        return;
    const GroupSpaceMapping mapping(*space, target, kEmuLimit);
    for (TXML *member : group->Children) {
        if (member->Name == "pic:pic") {
            if (const auto box =
                    XfrmBox(Xfrm(TXML::FindChild(member, "pic:spPr")), "a:off", "a:ext"))
                pictures.push_back({member, Rounded(mapping.Map(*box))});
        } else if (member->Name == "wpg:grpSp") {
            TXML *nested = TXML::FindChild(member, "wpg:grpSpPr");
            if (const auto box = XfrmBox(Xfrm(nested), "a:off", "a:ext"))
                CollectPictures(member, nested, mapping.Map(*box), pictures);
        }
    }
}

} // namespace

std::vector<TDocxGroupPicture> DocxGroupPictures(TXML *group, int64_t cx, int64_t cy)
{
    std::vector<TDocxGroupPicture> pictures;
    CollectPictures(group, TXML::FindChild(group, "wpg:grpSpPr"), {0, 0, double(cx), double(cy)},
                    pictures);
    return pictures;
}
