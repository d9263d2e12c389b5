#include "wordformats/docx/DocxShapeGroups.h"

#include "wordformats/docx/DocxValues.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// Mapped lengths are kept within this many EMU (some 17,000 miles), far past any page, so
// a damaged file's values still round to 64 bits.
constexpr double kEmuLimit = 1e15;

struct Box
{
    double x = 0, y = 0, cx = 0, cy = 0;
};

// An "a:xfrm" pair of offset and extent, such as "a:off" and "a:ext".
std::optional<Box> XfrmBox(TXML *xfrm, std::string_view offsetName, std::string_view extentName)
{
    TXML *offset = TXML::FindChild(xfrm, offsetName);
    TXML *extent = TXML::FindChild(xfrm, extentName);
    if (offset == TXML::EmptyNode() || extent == TXML::EmptyNode())
        return std::nullopt;
    return Box{double(DocxAttributeInt64(offset, "x")), double(DocxAttributeInt64(offset, "y")),
               double(DocxAttributeInt64(extent, "cx")), double(DocxAttributeInt64(extent, "cy"))};
}

// A group's child space stretched onto the box the group takes; an axis without extent
// collapses onto the box's near edge.
class SpaceMapping
{
public:
    SpaceMapping(const Box &space, const Box &target) : space_(space), target_(target) {}

    Box Map(const Box &box) const
    {
        const double scaleX = Scale(space_.cx, target_.cx), scaleY = Scale(space_.cy, target_.cy);
        return {Limit(target_.x + (box.x - space_.x) * scaleX),
                Limit(target_.y + (box.y - space_.y) * scaleY), Limit(box.cx * scaleX),
                Limit(box.cy * scaleY)};
    }

private:
    static double Scale(double from, double to) { return from == 0 ? 0 : to / from; }
    static double Limit(double emu) { return std::clamp(emu, -kEmuLimit, kEmuLimit); }

    Box space_, target_;
};

TEmuBox Rounded(const Box &box)
{
    return {std::llround(box.x), std::llround(box.y), std::llround(box.cx), std::llround(box.cy)};
}

TXML *Xfrm(TXML *properties)
{
    return TXML::FindChild(properties, "a:xfrm");
}

// The members of a group placed at target, with the group's properties ("wpg:grpSpPr").
// Nesting is bounded by the XML parser's depth limit.
void CollectPictures(TXML *group, TXML *properties, const Box &target,
                     std::vector<TDocxGroupPicture> &pictures)
{
    TXML *xfrm = Xfrm(properties);
    // Without a child space the members lie in the group's own.
    std::optional<Box> space = XfrmBox(xfrm, "a:chOff", "a:chExt");
    if (!space)
        space = XfrmBox(xfrm, "a:off", "a:ext");
    if (!space)
        return;
    const SpaceMapping mapping(*space, target);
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
