// The spaces text:s elements ask for, counted from the markup before it is parsed: the count
// is the one the reader then makes, however the element is written.
#include "wordformats/odt/OdtSpaceScan.h"
#include "OdtTestSupport.h"

#include <algorithm>

namespace {

using OdtSpaceScanTest = OdtReadTest;

TEST_F(OdtSpaceScanTest, CountsWhatTheReaderMakes)
{
    const struct
    {
        const char *element;
        int64_t spaces;
    } cases[] = {
        {"<text:s/>", 1},
        {"<text:s text:c=\"3\"/>", 3},
        {"<text:s text:c=\"3\"></text:s>", 3},
        {"<text:s\n  text:c = \"4\" />", 4},
        {"<text:s text:c=\"0\"/>", 1},
        {"<text:s text:c=\"-5\"/>", 1},
        {"<text:s text:c=\"two\"/>", 1},
        {"<text:s text:c=\"\"/>", 1},
        {"<text:s text:c=\"70000\"/>", kMaxOdtSpaceCount},
        {"<text:s text:c=\"&#52;2\"/>", 42},
        {"<text:s text:c=4/>", 1},
        {"<text:s text:cx=\"7\"/>", 1},
        {"<text:s text:style-name=\"a>b\" text:c=\"6\" text:c=\"9\"/>", 6},
        {"<text:span>x</text:span><text:soft-page-break/>", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        const std::string body = std::string("<text:p>a") + c.element + "b</text:p>";
        EXPECT_EQ(OdtAskedSpaces(body, kMaxOdtSpaceCount), c.spaces);
        OdtParts parts;
        parts.body = body;
        auto doc = Load(parts);
        ASSERT_TRUE(doc);
        const std::string text = Paragraphs(*doc).front();
        EXPECT_EQ(std::count(text.begin(), text.end(), ' '), c.spaces);
    }
}

// The count ends soon after the limit: the rest of a hostile part is never looked at.
TEST(OdtSpaceScan, StopsOncePastTheLimit)
{
    std::string markup;
    for (int i = 0; i < 1000; ++i)
        markup += "<text:s text:c=\"100\"/>";
    EXPECT_EQ(OdtAskedSpaces(markup, 1000000), 100000);
    EXPECT_EQ(OdtAskedSpaces(markup, 250), 300);
}

} // namespace
