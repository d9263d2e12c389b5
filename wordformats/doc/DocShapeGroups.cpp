/*
 * Finds the picture frames inside a shape group and works out where each one lies on the page.
 * GroupShapeRecords checks that a group opens with a real group shape, then GroupWalk goes through
 * the members in file order, mapping each child anchor from the group's own space onto the group's
 * page rectangle. A nested group's mapped anchor becomes the page rectangle for its own members,
 * so the mappings compose level by level. One running counter is shared by all levels and gives
 * each picture its place in the drawing order.
 */
#include "wordformats/doc/DocShapeGroups.h"

#include "document/shapes/TShapeProps.h"
#include "platform/LittleEndianView.h"
#include "wordformats/GroupSpaceMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint16_t kArtGroupSpace = 0xF009;  // FSPGR
constexpr uint16_t kArtChildAnchor = 0xF00F; // a member's rectangle in its group's space
constexpr size_t kShapeFlagsAt = 4;
constexpr uint32_t kGroupShapeFlag = 0x1;
constexpr size_t kRectSize = 16;
// Mapped coordinates are kept within half the 32-bit range, so that a damaged file's
// extents still fit when one side is taken from the other.
constexpr double kCoordinateLimit = std::numeric_limits<int32_t>::max() / 2;

// The first record of a type among a shape container's records.
std::optional<TArtRecord> FirstRecord(std::string_view records, uint16_t type)
{
    // The visitor returns false once a match is held, which ends the walk, so later records of the
    // same type don't replace the first.
    std::optional<TArtRecord> found;
    DocForEachArtRecord(records, [&](const TArtRecord &record) {
        if (record.type == type)
            found = record;
        return !found;
    });
    return found;
}

// Reads left, top, right and bottom as four signed 32-bit values. A record shorter than 16 bytes
// counts as absent, just like a missing one.
std::optional<TSpaceRect> RecordBox(std::string_view shapeRecords, uint16_t type)
{
    const std::optional<TArtRecord> record = FirstRecord(shapeRecords, type);
    if (!record)
        return std::nullopt;
    const platform::LittleEndianView view(record->data);
    if (!view.Has(0, kRectSize))
        return std::nullopt;
    return TSpaceRect{double(view.S32(0)), double(view.S32(4)), double(view.S32(8)),
                      double(view.S32(12))};
}

// The shape record holds the shape id in its first four bytes and the flags in the next four; the
// lowest flag bit marks a group shape.
bool IsGroupShape(const TArtRecord &shape)
{
    return (platform::LittleEndianView(shape.data).U32(kShapeFlagsAt) & kGroupShapeFlag) != 0;
}

// The records of the group shape's container when a group's records open with one.
std::optional<std::string_view> GroupShapeRecords(std::string_view groupRecords)
{
    const std::optional<TArtRecord> first = DocArtRecordAt(groupRecords, 0);
    if (!first || first->type != kArtShapeContainer)
        return std::nullopt;
    const std::optional<TArtRecord> shape = FirstRecord(first->data, kArtShape);
    if (!shape || !IsGroupShape(*shape))
        return std::nullopt;
    return first->data;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The narrowing to 32 bits relies
// on the mapping having kept the coordinates within kCoordinateLimit.
TArtRect Rounded(const TSpaceRect &box)
{
    const auto round = [](double value) { return static_cast<int32_t>(std::lround(value)); };
    return {round(box.Left), round(box.Top), round(box.Right), round(box.Bottom)};
}

// Holds the results and the shape counter across the recursion, so one object must serve exactly
// one top-level group.
class GroupWalk
{
public:
    std::vector<TDocGroupPicture> pictures;

    // A group's records, which open with the group shape's container.
    void Group(std::string_view records, std::string_view groupShape, const TSpaceRect &page,
               int depth)
    {
        const std::optional<TSpaceRect> space = RecordBox(groupShape, kArtGroupSpace);
        if (!space)
            return;
        const GroupSpaceMapping mapping(*space, page, kCoordinateLimit);
        // Steps over the group shape's own container, so that it is not counted as a member. The
        // dereference relies on both callers having passed the records through GroupShapeRecords
        // first.
        const size_t membersAt = DocArtRecordAt(records, 0)->next;
        DocForEachArtRecord(records.substr(membersAt), [&](const TArtRecord &member) {
            if (member.type == kArtShapeContainer)
                Shape(member.data, mapping);
            else if (member.type == kArtGroupContainer)
                NestedGroup(member.data, mapping, depth);
            return true;
        });
    }

private:
    void Shape(std::string_view records, const GroupSpaceMapping &mapping)
    {
        const std::optional<TArtRecord> shape = FirstRecord(records, kArtShape);
        if (!shape)
            return;
        // Counted before the picture and anchor tests, so shapes that are no pictures still
        // advance the order: a picture after two plain shapes gets order 3.
        ++shapes_;
        const std::optional<TSpaceRect> anchor = RecordBox(records, kArtChildAnchor);
        if (shape->instance == kShapeTypePictureFrame && !IsGroupShape(*shape) && anchor)
            pictures.push_back({records, Rounded(mapping.Map(*anchor)), shapes_});
    }

    void NestedGroup(std::string_view records, const GroupSpaceMapping &mapping, int depth)
    {
        const std::optional<std::string_view> groupShape = GroupShapeRecords(records);
        if (!groupShape)
            return;
        // The nested group's own shape takes a number too, ahead of its members.
        ++shapes_;
        const std::optional<TSpaceRect> anchor = RecordBox(*groupShape, kArtChildAnchor);
        // The outermost group has depth 0, so recursion stops before depth kMaxArtNesting, which
        // bounds the stack on deeply nested input.
        if (anchor && depth + 1 < kMaxArtNesting)
            Group(records, *groupShape, mapping.Map(*anchor), depth + 1);
    }

    int32_t shapes_ = 0;
};

} // namespace

std::optional<uint32_t> DocArtGroupShapeId(std::string_view groupRecords)
{
    const std::optional<std::string_view> groupShape = GroupShapeRecords(groupRecords);
    if (!groupShape)
        return std::nullopt;
    // GroupShapeRecords returns a value only after finding a shape record in these records, so
    // this second search succeeds.
    return platform::LittleEndianView(FirstRecord(*groupShape, kArtShape)->data).U32(0);
}

// The pictures hold views into groupRecords, whose bytes must outlive the result. The group's own
// anchor is not consulted: placed stands for its rectangle.
std::vector<TDocGroupPicture> DocGroupPictures(std::string_view groupRecords,
                                               const TArtRect &placed)
{
    const std::optional<std::string_view> groupShape = GroupShapeRecords(groupRecords);
    if (!groupShape)
        return {};
    GroupWalk walk;
    walk.Group(
        groupRecords, *groupShape,
        {double(placed.left), double(placed.top), double(placed.right), double(placed.bottom)}, 0);
    // A member of a local object is not moved implicitly on return, so the move spares a copy of
    // the vector.
    return std::move(walk.pictures);
}
