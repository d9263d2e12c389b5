// An Alt press dragged over lines selects the characters between the two x positions on
// every line of the block, in either direction, as a block selection; a line too short
// for the block gives no range.
#include "HitTestFixture.h"

#include "document/selection/TCompoundFragment.h"

TEST_F(MouseTest, AnAltDragSelectsABlock)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> from, to; // paragraph and offset
        RangeList expected;
        uint8_t flag;
    } cases[] = {
        {"down and right", {0, 2}, {2, 6}, {{0, 2, 0, 6}, {2, 2, 2, 6}}, 1},
        {"up and left", {2, 6}, {0, 2}, {{0, 2, 0, 6}, {2, 2, 2, 6}}, 1},
        {"one line", {0, 1}, {0, 4}, {{0, 1, 0, 4}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakeTextDocument({u"abcdefgh", u"a", u"abcdefgh"});
        const TPoint press = PointAt(c.from[0], c.from[1]);
        Send(QEvent::MouseButtonPress, press, Qt::AltModifier);
        const TPoint end = PointAt(c.to[0], c.to[1]);
        Move({(press.x + end.x) / 2, (press.y + end.y) / 2}, Qt::AltModifier);
        Move(end, Qt::AltModifier);
        Send(QEvent::MouseButtonRelease, end, Qt::AltModifier);
        EXPECT_EQ(Ranges(), c.expected);
        EXPECT_EQ(doc->Selection().Flag(), c.flag);
        EXPECT_EQ(Form().StateFlags & dfsBlockSelect, 0u);
    }
}
