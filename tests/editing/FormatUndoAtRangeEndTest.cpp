// A font format that gives a range the values of the text after it drops the codes at
// the range's end as repeats; undo must bring back the look of the text after the range.
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "editing/CharFormatOperations.h"
#include "editing/FormatOperationHandlers.h"

namespace {

TEST_F(TextOpsTest, FormatUndoKeepsTheLookAfterTheRange)
{
    RegisterFormatOperationHandlers();
    struct Case
    {
        const char *par;
        int32_t from, to;
    };
    const Case cases[] = {
        {"{6=1}{15=255}link{6=0}{15=-16777216}{23=2}", 0, 4},
        {"a{6=1}{15=255}link{6=0}{15=-16777216}b{23=2}", 1, 5},
        {"a{6=1}link{15=255}{6=0}b{23=2}", 1, 5},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.par);
        const std::vector<std::string> before = Texts();
        TCharAttrs attrs;
        ClearCharAttrs(attrs);
        attrs[caUnderline] = 0;
        attrs[caColor] = kAutoColor;
        TTextRange range;
        MakeRange(0, c.from, 0, c.to, range);
        ASSERT_TRUE(Perform(*doc, TFormatFontRequest{.Range = &range, .Attrs = attrs}));
        const std::vector<std::string> after = Texts();
        Undo();
        EXPECT_EQ(Texts(), before) << c.par;
        Redo();
        EXPECT_EQ(Texts(), after) << c.par;
    }
}

} // namespace
