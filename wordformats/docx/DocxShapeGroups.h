#pragma once
// DrawingML shape groups ("wpg:wgp"). A group's "a:xfrm" gives its child space ("a:chOff",
// "a:chExt"), in which its members' own "a:xfrm" offsets and extents lie; a nested group
// ("wpg:grpSp") is placed the same way and has a child space of its own. A member's box
// in the drawing is found by mapping it through every level.
#include "files/xml/TXML.h"

#include <cstdint>
#include <vector>

// A box in EMU; a group member's is counted from the drawing's top left corner.
struct TEmuBox
{
    int64_t x = 0, y = 0, cx = 0, cy = 0;
};

struct TDocxGroupPicture
{
    TXML *picture = nullptr; // "pic:pic"
    TEmuBox box;
};

// The "pic:pic" members of a group drawn at cx by cy EMU, nested groups included; members
// and groups without an "a:xfrm" are left out.
std::vector<TDocxGroupPicture> DocxGroupPictures(TXML *group, int64_t cx, int64_t cy);
