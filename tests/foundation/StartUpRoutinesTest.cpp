/*
 * Checks that start-up routines run in the order they were added and clean-up routines in reverse.
 */
#include "foundation/StartUpRoutines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartUpRoutines, StartUpInOrderCleanUpInReverse)
{
    std::string calls;
    StartUpRoutines routines;
    for (char name : {'a', 'b', 'c'}) {
        routines.AddStartUp([&calls, name] { calls += name; });
        // Clean-up of a, b, c adds X, Y, Z.
        routines.AddCleanUp([&calls, name] { calls += char(name - 'a' + 'X'); });
    }
    routines.RunStartUp();
    EXPECT_EQ(calls, "abc");
    routines.RunCleanUp();
    EXPECT_EQ(calls, "abcZYX");
}

} // namespace
