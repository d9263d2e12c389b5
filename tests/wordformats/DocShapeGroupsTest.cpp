// Pictures inside shape groups: each member picture floats on its own at the group's
// anchor, at its child anchor mapped through every group's coordinate space onto the
// anchor's rectangle.
#include "tests/wordformats/DocDrawingFiles.h"

#include "document/TDoc.h"
#include "document/shapes/TShape.h"

#include <gtest/gtest.h>

namespace {

using DocShapeGroupsTest = DocDrawingTest;
using T = DocDrawingTest;

// A group's own placement uses two rectangles: its space says which coordinates its members count
// in, and its child anchor says where a nested group lies in its parent's space. A plain member
// has only the child anchor.
constexpr uint16_t kGroupSpace = 0xF009, kChildAnchor = 0xF00F, kGroupContainer = 0xF003;
// The nested form is kGroupShape plus bit 0x2, which kMember also carries: it belongs to shapes
// placed inside a parent group.
constexpr uint32_t kGroupShape = 0x201, kNestedGroupShape = 0x203, kMember = 0xA02;
// The wrap code 3 sits from bit 5 up and the behind-text flag is bit 14. The first test expects
// both on each member picture, though only the group's anchor carries them.
constexpr uint16_t kWrapNoneBehindText = 3 << 5 | 1 << 14;
constexpr uint16_t kPictureFrame = 75, kRectangle = 1;

// bse counts from 1 in the store GroupFile writes: 1 is the PNG, 2 the JPEG, and 3 already lies
// past the end, which the second test relies on.
std::string BlipRef(uint32_t bse)
{
    return T::Opt({{0x4000 | 260, bse}});
}

// A group container: its group shape (id, properties, space, and for a nested group its
// place in the parent's space) followed by the members.
std::string Group(uint32_t spid, const std::string &groupShapeRecords, const std::string &members,
                  uint32_t flags = kGroupShape)
{
    // The group's own shape must be the first record inside the container. With a member ahead of
    // it the group yields no pictures, as a case of the second test checks.
    return T::Container(kGroupContainer,
                        T::ShapeContainer(T::Fsp(0, spid, flags) + groupShapeRecords) + members);
}

std::string Member(uint16_t shapeType, uint32_t spid, const std::string &records)
{
    return T::ShapeContainer(T::Fsp(shapeType, spid, kMember) + records);
}

// "a", the anchor naming shape 1025 over (100, 200)-(1540, 920), "b".
DocFileSpec GroupFile(const std::string &shapes, uint16_t flags = kWrapNoneBehindText)
{
    // The literal is split because "b" is a hex digit: written in one piece, \x08b would be read
    // as a single escape. The anchor character is at CP 1, the position that is marked special and
    // that the PLC below names.
    DocFileSpec spec = T::WithSpecial("a\x08"
                                      "b\r",
                                      1);
    // Only shape 1025 has an anchor, so the outermost group passed in shapes has to use that id.
    // Its rectangle is 1440 wide and 720 high, the size that every member is scaled against.
    spec.blocks = {
        T::Block97(T::kFcPlcSpaMom, T::Plc({1, 2}, {T::Fspa(1025, 100, 200, 1540, 920, flags)})),
        T::Block97(T::kFcDggInfo, T::DrawingGroup({T::Bse(T::Blip(T::kPng, T::SmallPng())),
                                                   T::Bse(T::Blip(T::kJpeg, "jpeg bytes"))},
                                                  shapes))};
    return spec;
}

// The group's space (1000, 1000)-(3880, 2440) is twice the anchor's size: members land at
// half their offsets from the space's corner. The nested group fills (100, 700)-(600, 920)
// on the page with a space of 100 by 100.
TEST_F(DocShapeGroupsTest, MemberPicturesFloatAtTheirMappedRectangles)
{
    const std::string nested =
        Group(1029,
              T::RectRecord(kGroupSpace, 0, 0, 100, 100) +
                  T::RectRecord(kChildAnchor, 1000, 2000, 2000, 2440),
              Member(kPictureFrame, 1030, BlipRef(1) + T::RectRecord(kChildAnchor, 50, 0, 100, 50)),
              kNestedGroupShape);
    // Property 912 with value 2 is set on the outer group alone, yet the kSpPosRelH check below
    // wants 2 on all three pictures, the nested one included. Rectangle 1027 also names a BLIP,
    // but it is no picture frame and gives no shape.
    const std::string group =
        Group(1025, T::Opt({{912, 2}}) + T::RectRecord(kGroupSpace, 1000, 1000, 3880, 2440),
              Member(kPictureFrame, 1026,
                     BlipRef(1) + T::RectRecord(kChildAnchor, 1000, 1000, 1880, 1440)) +
                  Member(kRectangle, 1027,
                         BlipRef(1) + T::RectRecord(kChildAnchor, 1000, 1000, 3880, 2440)) +
                  Member(kPictureFrame, 1028,
                         BlipRef(2) + T::RectRecord(kChildAnchor, 2000, 1200, 3880, 2440)) +
                  nested);
    bool ok = false;
    auto doc = Load(GroupFile(group), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(FirstPar(*doc), "{size=20}a{field 1}{fieldend 1}{field 2}{fieldend 2}{field 3}"
                              "{fieldend 3}b{par}");
    // Listed in the order the members are stored. For 1026 the right edge is 100 + (1880 - 1000) /
    // 2 = 540 and the bottom 200 + (1440 - 1000) / 2 = 420. For 1030, inside the nested group's
    // 500 by 220 on the page, the left edge is 100 + 50 * 500 / 100 = 350 and the bottom 700 + 50
    // * 220 / 100 = 810.
    const struct
    {
        ShapeRect rect;
        TGraphicKind kind;
    } expected[] = {
        {{100, 200, 540, 420}, gkPng},
        {{600, 300, 1540, 920}, gkJpeg},
        {{350, 700, 600, 810}, gkPng},
    };
    ASSERT_EQ(doc->ShapeHandleCount(), 3);
    // Starting at -1 lets the first shape have order 0. After that each order must be strictly
    // greater, so later members lie above earlier ones.
    int32_t stacking = -1;
    for (int32_t i = 0; i < 3; ++i) {
        const TShape *shape = doc->Shape(i + 1);
        ASSERT_TRUE(shape) << i;
        EXPECT_EQ(shape->Props.Rect, expected[i].rect) << i;
        EXPECT_EQ(shape->Picture().ImageKind, expected[i].kind) << i;
        // The natural width is the mapped width on the page, not a size taken from the image data;
        // the JPEG here is not even a decodable image.
        EXPECT_EQ(shape->Props.NaturalWidth, expected[i].rect.Right - expected[i].rect.Left) << i;
        // Wrap, behind-text and references are the group's.
        EXPECT_EQ(shape->Props.WrapKind, kWrapNone) << i;
        EXPECT_EQ(shape->Props.GetProp(kSpBehindDocument), 1) << i;
        EXPECT_EQ(shape->Props.GetProp(kSpPosRelH), 2) << i;
        EXPECT_GT(shape->Props.StackingOrder, stacking) << i;
        stacking = shape->Props.StackingOrder;
    }
}

// Every case must load and keep the text after the anchor; what varies is how many pictures come
// through. A group or member that can't be placed costs only its pictures, never the document.
TEST_F(DocShapeGroupsTest, GroupsThatCannotBePlacedAddNothingAndHostileOnesStayBounded)
{
    const std::string space = T::RectRecord(kGroupSpace, 0, 0, 1000, 1000);
    const std::string picture =
        Member(kPictureFrame, 1026, BlipRef(1) + T::RectRecord(kChildAnchor, 0, 0, 500, 500));
    // The innermost group holds a picture and the loop wraps it 1,000 times more. Each level's
    // child anchor fills its parent's whole space, so the mapping never shrinks the rectangle and
    // depth is the only reason to drop the picture.
    std::string deep = Group(1100, space + T::RectRecord(kChildAnchor, 0, 0, 1000, 1000), picture,
                             kNestedGroupShape);
    for (int i = 0; i < 1000; ++i)
        deep = Group(1101, space + T::RectRecord(kChildAnchor, 0, 0, 1000, 1000), deep,
                     kNestedGroupShape);
    // The last two cases strain the arithmetic. A space from 7 to 7 has no width to divide by, and
    // INT32_MAX - INT32_MIN is 4294967295, beyond a signed 32-bit value even before it is scaled
    // by 1440. The picture is still expected, but its rectangle is not checked.
    const struct
    {
        const char *what;
        std::string shapes;
        int32_t pictures;
    } cases[] = {
        {"a group without its coordinate space", Group(1025, "", picture), 0},
        {"a member without its child anchor",
         Group(1025, space, Member(kPictureFrame, 1026, BlipRef(1))), 0},
        {"a member whose BLIP is past the store",
         Group(1025, space,
               Member(kPictureFrame, 1026, BlipRef(3) + T::RectRecord(kChildAnchor, 0, 0, 9, 9))),
         0},
        {"a group container that does not open with its group shape",
         T::Container(kGroupContainer,
                      picture + T::ShapeContainer(T::Fsp(0, 1025, kGroupShape) + space)),
         0},
        {"groups nested 1,000 deep: the pictures past the nesting limit are left out",
         Group(1025, space, picture + deep), 1},
        {"a space without extent and an anchor at the 32-bit limits",
         Group(1025, T::RectRecord(kGroupSpace, 7, 7, 7, 7),
               Member(kPictureFrame, 1026,
                      BlipRef(1) +
                          T::RectRecord(kChildAnchor, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX))),
         1},
        {"a space of one twip and an anchor at the 32-bit limits",
         Group(1025, T::RectRecord(kGroupSpace, 0, 0, 1, 1),
               Member(kPictureFrame, 1026,
                      BlipRef(1) +
                          T::RectRecord(kChildAnchor, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX))),
         1},
    };
    for (const auto &c : cases) {
        bool ok = false;
        auto doc = Load(GroupFile(c.shapes), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(doc->ShapeHandleCount(), c.pictures) << c.what;
        // The anchor stands before "b", so finding "b{par}" shows that reading went on past the
        // group.
        EXPECT_NE(FirstPar(*doc).find("b{par}"), std::string::npos) << c.what;
    }
}

} // namespace
