// Hostile HTML never crashes, hangs or grows without bound: deep nesting, unclosed cells,
// huge spans and values. Run under the sanitizers.
#include "HtmlTestSupport.h"

#include "document/tables/TTableRow.h"

namespace {

// Loads generated markup of extreme depth, length or numeric size and checks that loading still
// succeeds and the text survives, then that table rows stay within the model's limits. The bodies
// are built in memory with Repeated and go through LoadBody. No time or memory limit is tested in
// the code, so a hang shows only as a test that does not finish.
class HtmlHostileInputTest : public HtmlLoadTest
{
};

std::string Repeated(const std::string &piece, int times)
{
    std::string text;
    // Reserving first avoids repeated regrowth; the product is formed in size_t, not int.
    text.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(HtmlHostileInputTest, DeepAndWideMarkupIsRead)
{
    struct Case
    {
        const char *name;
        std::string body;
        std::string text; // expected in the dumped text
    };
    // The numbers sit at or past type limits: 2147483647 is the largest 32-bit signed value,
    // 99999999999 no longer fits 32 bits, and 10 << 20 is 10,485,760 bytes.
    const Case cases[] = {
        {"100,000 nested div", Repeated("<div>", 100000) + "deep" + Repeated("</div>", 100000),
         "deep"},
        {"100,000 nested span", Repeated("<span>", 100000) + "deep", "deep"},
        {"100,000 unclosed td", "<table><tr>" + Repeated("<td>x", 100000) + "</table>", "x"},
        {"100,000 unclosed li", "<ul>" + Repeated("<li>x", 100000) + "</ul>", "x"},
        {"huge colspan", "<table><tr><td colspan=2147483647>a<td colspan=99999999999>b</table>",
         "a"},
        {"huge rowspan", "<table><tr><td rowspan=2147483647>a<tr><td>b<tr><td>c</table>", "c"},
        {"10 MB attribute value", "<p title=\"" + std::string(10 << 20, 'v') + "\">end</p>", "end"},
        {"10 MB unquoted style", "<p style=" + std::string(10 << 20, ';') + ">end</p>", "end"},
        {"width beyond the range", "<table width=99999999999999><tr><td width=\"1e308%\">a</table>",
         "a"},
        {"font size beyond the range", "<span style=\"font-size:1e300pt\">big</span>", "big"},
    };
    for (const Case &c : cases) {
        auto doc = LoadBody(c.body);
        EXPECT_TRUE(lastLoad.Succeeded) << c.name;
        EXPECT_NE(DumpDocumentText(*doc).find(c.text), std::string::npos) << c.name;
    }
}

TEST_F(HtmlHostileInputTest, RowsNeverExceedTheCellLimit)
{
    // Taken literally, 200 cells of 63 columns would ask for 12,600 columns.
    auto doc = LoadBody("<table><tr>" + Repeated("<td colspan=63>x", 200) + "</table>");
    for (ObjectHandle h = 1; h <= doc->TableRowHandleCount(); ++h)
        if (const TTableRow *row = doc->TableRow(h)) {
            EXPECT_LE(row->CellCount, kMaxTableCells);
            for (int32_t c = 0; c < row->CellCount; ++c)
                EXPECT_LE(row->Cells[c].RightEdge, kMaxTableTwips);
        }
}

} // namespace
