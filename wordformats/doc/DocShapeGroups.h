#pragma once
// Shape groups of a DOC drawing. A group container (0xF003) opens with its group shape,
// whose FSPGR gives the group its own coordinate space; the members that follow are shape
// containers placed by child anchors in that space, or nested groups placed the same way.
// A member's place on the page is found by mapping its anchor through every level.
#include "wordformats/doc/DocOfficeArt.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct TArtRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A picture frame among a group's members: its shape container's records, its rectangle
// on the page, and how many shapes after the group shape it comes in the drawing.
struct TDocGroupPicture
{
    std::string_view shape;
    TArtRect rect;
    int32_t order = 0;
};

// The shape id of the group shape that opens a group container's records; none when they
// open with no group shape.
std::optional<uint32_t> DocArtGroupShapeId(std::string_view groupRecords);
// The picture frames of a group whose space is mapped onto placed, nested groups entered
// to kMaxArtNesting levels. Members without an anchor, or in a group without a space,
// are left out.
std::vector<TDocGroupPicture> DocGroupPictures(std::string_view groupRecords,
                                               const TArtRect &placed);
