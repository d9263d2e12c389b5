// XML nodes: the pool recycles them, the shared empty node ends chained lookups, and the
// attributes of a pass live in the shared lists.
#include "files/xml/TXML.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Wraps each test in one attribute pass. Attributes are stored in lists shared by all nodes, so
// tests that add some need the pass open, and those that check indexes count on it starting from
// empty lists. The unit is initialised anew for every test and has to bear repeated calls.
class TXMLTest : public ::testing::Test
{
protected:
    TXMLTest()
    {
        InitXmlUnit();
        TXML::BeginAttributes();
    }
    ~TXMLTest() override { TXML::EndAttributes(); }
};

TEST_F(TXMLTest, ReleasedNodesComeBackClean)
{
    // The exact count of 2 below, for root and child, holds only if the pool starts out empty.
    TXML::TrimNodePool();
    TXML *root = TXML::NewNode();
    root->Name = "w:p";
    root->Text = u"text";
    root->Tag = 7;
    root->SpacePreserving = 1;
    // Points back at the node itself: a release that followed this link like a child would meet
    // the root twice.
    root->AttachedTree = root;
    TXML::AddAttributeWide(root, "a", u"1");
    TXML *child = TXML::NewNode();
    root->Children.push_back(child);
    TXML::ReleaseNode(root);
    EXPECT_EQ(TXML::PooledNodeCount(), 2);

    TXML *again = TXML::NewNode();
    EXPECT_TRUE(again == root || again == child);
    EXPECT_TRUE(again->Name.empty() && again->Text.empty() && again->Children.empty());
    EXPECT_EQ(again->Tag, 0);
    EXPECT_EQ(again->SpacePreserving, 0);
    EXPECT_EQ(again->AttachedTree, nullptr);
    // Zero is a valid index into the shared lists, so -1 stands for no attributes.
    EXPECT_EQ(again->FirstAttribute, -1);
    TXML::ReleaseNode(again);

    TXML::TrimNodePool();
    EXPECT_EQ(TXML::PooledNodeCount(), 0);
}

// A trim gives back the memory of nodes only where none made beside them is in use: the
// pooled node made next to one still held stays pooled until that one is released too.
TEST_F(TXMLTest, TrimKeepsNodesMadeBesideOnesInUse)
{
    TXML::TrimNodePool();
    // Other tests may leave nodes that a trim cannot free, so the counts are compared with this
    // baseline instead of zero.
    const int32_t kept = TXML::PooledNodeCount(); // beside nodes other tests still hold
    TXML *held = TXML::NewNode();
    TXML *released = TXML::NewNode();
    released->Text = u"a text long enough to live on the heap";
    TXML::ReleaseNode(released);
    TXML::TrimNodePool();
    // The released node cannot be freed while its neighbour is in use. It is already clean,
    // though, and the next request gets it back.
    EXPECT_EQ(TXML::PooledNodeCount(), kept + 1);
    TXML *again = TXML::NewNode();
    EXPECT_EQ(again, released);
    EXPECT_TRUE(again->Text.empty());
    TXML::ReleaseNode(again);
    TXML::ReleaseNode(held);
    TXML::TrimNodePool();
    EXPECT_EQ(TXML::PooledNodeCount(), kept);
}

TEST_F(TXMLTest, EmptyNodeEndsChainedLookupsAndIsNeverPooled)
{
    TXML *root = TXML::NewNode();
    TXML *tagged = TXML::NewNode();
    tagged->Tag = 5;
    // The untagged child comes first, so the lookup has to pass over it.
    root->Children = {TXML::NewNode(), tagged};
    EXPECT_EQ(TXML::FindChildByTag(root, 5), tagged);
    TXML *empty = TXML::EmptyNode();
    EXPECT_EQ(TXML::FindChildByTag(root, 9), empty);
    // A search below the empty node gives the empty node again, so callers can chain lookups
    // without testing for null in between.
    EXPECT_EQ(TXML::FindChildByTag(TXML::FindChildByTag(root, 9), 5), empty);
    EXPECT_EQ(empty->AttachedTree, empty);

    const int32_t pooled = TXML::PooledNodeCount();
    // The empty node is shared, so a release must pass it over both as a child and when handed in
    // directly. The pool grows by 3: the root and its two real children.
    root->Children.push_back(empty);
    TXML::ReleaseNode(root);
    TXML::ReleaseNode(empty);
    EXPECT_EQ(TXML::PooledNodeCount(), pooled + 3);
}

TEST_F(TXMLTest, AttributesOfANodeAreOneRangeOfTheSharedLists)
{
    TXML *a = TXML::NewNode();
    TXML *b = TXML::NewNode();
    TXML::AddAttributeWide(a, "x", u"1");
    TXML::AddAttributeWide(a, "y", u"2");
    TXML::AddAttributeWide(b, "z", u"3");
    // A node stores just its first and last index, both inclusive: 0 to 1 for a, 2 to 2 for b. Its
    // attributes must therefore be added without another node's in between.
    EXPECT_EQ(a->FirstAttribute, 0);
    EXPECT_EQ(a->LastAttribute, 1);
    EXPECT_EQ(b->FirstAttribute, 2);
    EXPECT_EQ(b->LastAttribute, 2);
    EXPECT_EQ(TXML::AttributeName(1), "y");
    EXPECT_EQ(TXML::AttributeValue(2), u"3");
    TXML::ReleaseNode(a);
    TXML::ReleaseNode(b);
}

TEST_F(TXMLTest, FindersAndGetters)
{
    TXML *root = TXML::LoadFromBytes("<r><w:p w:val=\"a\" x=\"1\" x=\"2\"/><w:p w:val=\"b\"/>"
                                     "<n>12</n><m>1x</m></r>");
    TXML *empty = TXML::EmptyNode();
    // The missing "w:body" yields the empty node, and the search goes on from there without harm.
    EXPECT_EQ(TXML::FindChild(TXML::FindChild(root, "w:body"), "w:p"), empty);
    EXPECT_EQ(TXML::FindChild(root, "W:P"), empty);
    EXPECT_EQ(TXML::FindChildEither(root, "w:q", "w:p"), root->Children[0]);
    EXPECT_EQ(TXML::FindChildWithAttribute(root, "w:p", "w:val", u"b"), root->Children[1]);
    EXPECT_EQ(TXML::FindChildWithAttributeA(root, "w:p", "w:val", "B"), empty);
    EXPECT_EQ(TXML::GetTextInt(TXML::FindChild(root, "n"), -1), 12);
    // "1x" is not a number as a whole, so the default is returned rather than the leading 1.
    EXPECT_EQ(TXML::GetTextInt(TXML::FindChild(root, "m"), -1), -1);

    const TXML *p = root->Children[0];
    const struct
    {
        const char *name;
        bool word;
        bool found;
        const char *value; // what a value of "old" becomes
    } cases[] = {
        {"x", false, true, "1"},    // the first of duplicates
        {"y", false, false, "old"}, // absent: left as it was
        {"val", true, true, "a"},   // "w:" + name
        {"none", true, false, ""},  // absent: emptied
        {"w:val", false, true, "a"},
    };
    // The word getters put "w:" before the name and empty the value when nothing is found, while
    // the plain getters leave it as it was. The narrow and wide forms must agree on both.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnsiString value = "old";
        WideString wide = u"old";
        EXPECT_EQ(c.word ? TXML::GetWordAttribute(p, c.name, value)
                         : TXML::GetAttribute(p, c.name, value),
                  c.found);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(c.word ? TXML::GetWordAttributeWide(p, c.name, wide)
                         : TXML::GetAttributeWide(p, c.name, wide),
                  c.found);
        EXPECT_EQ(wide, std::u16string(c.value, c.value + std::strlen(c.value)));
    }
    // With duplicates only the first value counts, so x equals "1" and not "2".
    EXPECT_TRUE(TXML::AttributeEquals(p, "x", "1"));
    EXPECT_FALSE(TXML::AttributeEquals(p, "x", "2"));
    AnsiString untouched = "old";
    EXPECT_FALSE(TXML::GetAttribute(empty, "x", untouched));
    EXPECT_EQ(untouched, "old");
    TXML::ReleaseNode(root);
}

TEST_F(TXMLTest, DeepTreesAreReleasedWithoutRecursion)
{
    TXML *root = TXML::NewNode();
    TXML *node = root;
    // A release that recursed would need 200000 nested calls here, enough to exhaust a usual
    // stack.
    for (int i = 0; i < 200000; ++i) {
        TXML *child = TXML::NewNode();
        node->Children.push_back(child);
        node = child;
    }
    TXML::ReleaseNode(root);
    // The chain has 200000 children and the root. The pool may hold nodes from before, so this is
    // a lower bound.
    EXPECT_GE(TXML::PooledNodeCount(), 200001);
    TXML::TrimNodePool();
}

} // namespace
