/*
 * Checks a table that owns objects and gives out integer handles counted from 1, with 0 for none.
 * A handle keeps its meaning for the life of the table: removing empties it, and later objects get
 * new numbers.
 */
#include "foundation/HandleTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HandleTable, HandlesStartAtOneAndZeroIsNone)
{
    HandleTable<std::string> table;
    EXPECT_EQ(table.Get(kNoHandle), nullptr);
    const ObjectHandle a = table.Add(std::make_unique<std::string>("a"));
    const ObjectHandle b = table.Add(std::make_unique<std::string>("b"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(*table.Get(a), "a");
    EXPECT_EQ(*table.Get(b), "b");
    EXPECT_EQ(table.HandleCount(), 2);
}

TEST(HandleTable, UnknownAndMarkerHandlesReadAsNone)
{
    HandleTable<std::string> table;
    table.Add(std::make_unique<std::string>("a"));
    // The ends of the range matter: turning INT32_MIN into an index by taking 1 away would
    // overflow.
    for (ObjectHandle h : {-1, 2, INT32_MIN, INT32_MAX})
        EXPECT_EQ(table.Get(h), nullptr) << h;
}

TEST(HandleTable, RemovedHandleIsNeverReused)
{
    HandleTable<std::string> table;
    const ObjectHandle a = table.Add(std::make_unique<std::string>("a"));
    table.Remove(a);
    // Removing the same handle twice has to be harmless.
    table.Remove(a);
    EXPECT_EQ(table.Get(a), nullptr);
    const ObjectHandle b = table.Add(std::make_unique<std::string>("b"));
    EXPECT_NE(b, a);
    EXPECT_EQ(table.Get(a), nullptr);
    EXPECT_EQ(*table.Get(b), "b");
}

// Asks whether Remove compiles for a table type. As a template it answers false where the call
// does not exist, instead of stopping the build.
template <class Table>
concept CanRemove = requires(Table t)
{
    t.Remove(1);
};

TEST(HandleTable, GrowOnlyTableHasNoRemove)
{
    static_assert(CanRemove<HandleTable<int>>);
    static_assert(!CanRemove<HandleTable<int, HandleTableGrowth::NeverShrinks>>);
    HandleTable<int, HandleTableGrowth::NeverShrinks> fonts;
    EXPECT_EQ(*fonts.Get(fonts.Add(std::make_unique<int>(7))), 7);
}

} // namespace
