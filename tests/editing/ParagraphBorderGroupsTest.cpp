/*
 * Checks which run of neighbouring paragraphs counts as one group for borders or shading, asking
 * from one paragraph and comparing the first and last index found. The attributes are set directly
 * on the paragraphs, with no operation or undo involved. A group grows both ways from the
 * paragraph asked about and ends at a different look or at another section.
 */
#include "TextOpsFixture.h"

#include "editing/paragraphs/ParagraphBorderGroups.h"

namespace {

class ParagraphBorderGroupsTest : public TextOpsTest
{
};

// The last two fields have defaults, so a row like {1, 2} means border set 1 with a left indent of
// 2.
struct ParLook
{
    int16_t border;
    int16_t left;
    int16_t first = 0;
    int32_t shading = 0;
};

TEST_F(ParagraphBorderGroupsTest, NeighboursJoinWhileTheySharePoseAndSet)
{
    struct Case
    {
        const char *where;
        std::vector<ParLook> pars;
        int32_t asked;
        ParagraphGroupAttr attr;
        int32_t first, last;
    };
    // Small differences in indent are tolerated: 2 twips still join, while 4 on the left or 5 on a
    // hanging indent separate. Positive first line indents are not compared, so 100 and 720 join.
    const Case cases[] = {
        {"indents 0, 2 and 0 twips", {{1, 0}, {1, 2}, {1, 0}}, 1, pgBorders, 0, 2},
        {"a left indent 4 twips away starts a group", {{1, 0}, {1, 0}, {1, 4}}, 0, pgBorders, 0, 1},
        {"another border set", {{1, 0}, {2, 0}, {1, 0}}, 0, pgBorders, 0, 0},
        {"hanging -360 and -362", {{1, 360, -360}, {1, 360, -362}}, 0, pgBorders, 0, 1},
        {"hanging -360 and -365", {{1, 360, -360}, {1, 360, -365}}, 1, pgBorders, 1, 1},
        {"positive first lines join whatever they are",
         {{1, 0, 100}, {1, 0, 720}},
         0,
         pgBorders,
         0,
         1},
        {"shading stops at a negative value", {{1, 0, 0, 5}, {1, 0, 0, -1}}, 0, pgShading, 0, 0},
        {"borders ignore the shading value", {{1, 0, 0, 5}, {1, 0, 0, -1}}, 0, pgBorders, 0, 1},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        for (const ParLook &look : c.pars) {
            TPar &par = Par("x{23=2}");
            par.Attrs().BorderSet = look.border;
            par.Attrs().LeftIndent = look.left;
            par.Attrs().FirstIndent = look.first;
            par.Attrs().Shading = look.shading;
        }
        // Starting at -1, which is no paragraph index, shows a result that was never written.
        int32_t first = -1;
        int32_t last = -1;
        GetParagraphGroup(*doc, c.asked, c.attr, first, last);
        EXPECT_EQ(first, c.first) << c.where;
        EXPECT_EQ(last, c.last) << c.where;
    }
}

TEST_F(ParagraphBorderGroupsTest, AParagraphOfAnotherSectionNeverJoins)
{
    auto first = std::make_unique<TSection>(doc.get());
    first->SetDefaults();
    const ObjectHandle handle = doc->InsertSection(0, std::move(first));
    // The first paragraph carries the section's handle and so ends that section; the other two
    // belong to the next one.
    Par("one{24=" + std::to_string(handle) + "}");
    Par("two{23=2}");
    Par("three{23=2}");
    for (int32_t i = 0; i < 3; ++i)
        doc->ParagraphAt(i)->Attrs().BorderSet = 1;
    // The section and its paragraph were put in by hand, so the ranges are marked stale to have
    // them worked out again before groups are looked up.
    doc->SetStateFlag(sfSectionRangesStale, true);
    int32_t from = -1;
    int32_t to = -1;
    GetBorderGroup(*doc, 1, from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    GetBorderGroup(*doc, 0, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

} // namespace
