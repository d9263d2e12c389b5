/*
 * Runs a table of code units through SpecialCharKind and checks the kind each one gives, with 0
 * for those, such as u'a' and 0x2010, that have none.
 */
#include "document/SpecialCharKind.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialCharKind, PlaceholderKinds)
{
    struct Case
    {
        char16_t ch;
        int kind;
    };
    for (Case c : {Case{0x0009, 9}, Case{0x000B, 7}, Case{0x000C, 8}, Case{0x000F, 6},
                   Case{0x0010, 12}, Case{0x2011, 12}, Case{0x001F, 15}, Case{0x00AD, 15},
                   Case{0x00A0, 11}, Case{0x000E, 0}, Case{u'a', 0}, Case{0x2010, 0}})
        EXPECT_EQ(SpecialCharKind(c.ch), c.kind) << int(c.ch);
}

} // namespace
