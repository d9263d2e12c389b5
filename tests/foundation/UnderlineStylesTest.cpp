/*
 * Checks that UnderlineStyleIndex undoes UnderlineStyleCode for every index below
 * kUnderlineStyleCount, and that codes missing from the table give -1.
 */
#include "foundation/UnderlineStyles.h"

#include <gtest/gtest.h>

namespace {

TEST(UnderlineStyles, IndexOfEveryStyleCode)
{
    for (int32_t i = 0; i < kUnderlineStyleCount; ++i)
        EXPECT_EQ(UnderlineStyleIndex(UnderlineStyleCode(i)), i);
    EXPECT_EQ(UnderlineStyleIndex(11), 9);  // wave
    EXPECT_EQ(UnderlineStyleIndex(55), 17); // thick long dash
}

TEST(UnderlineStyles, CodesOutsideTheTableHaveNoIndex)
{
    for (int32_t code : {5, 8, 12, 56, 255, -1})
        EXPECT_EQ(UnderlineStyleIndex(code), -1) << code;
}

} // namespace
