// Clipboard-shaped HTML from other programs, as the clipboard manager wraps it: a browser
// selection with inline styles and an office fragment with a style sheet, a table and
// nested lists.
#include "HtmlTestSupport.h"

#include "document/fields/TField.h"
#include "document/tables/TTableRow.h"

#include <fstream>
#include <sstream>

namespace {

// Feeds two stored HTML files through the same load path as a paste and checks chosen facts of the
// resulting document. LoadFixture wraps the raw file bytes in a CF_HTML header and passes them to
// LoadBytes, which leaves its outcome in lastLoad. The tests then look paragraphs up by a word
// they contain, so the checks do not depend on paragraph numbers, and read formats, list
// attributes, fields and table rows from the model.
class HtmlFixturesTest : public HtmlLoadTest
{
protected:
    std::unique_ptr<TDoc> LoadFixture(const std::string &name)
    {
        std::ifstream file(std::string(QM_TEST_DATA_DIR) + "/html/" + name, std::ios::binary);
        std::stringstream html;
        html << file.rdbuf();
        return LoadBytes(CfHtml(html.str()));
    }
    // Returns the index of the first main-text paragraph holding the text, or -1. Characters are
    // cut to their low byte before the search, so use ASCII search words.
    static int32_t ParagraphWith(const TDoc &doc, const std::string &text)
    {
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            std::string plain;
            const TPar &par = *doc.ParagraphAt(i);
            for (int32_t o = 0; o < par.Length(); ++o)
                plain += char(par.CharAt(o));
            if (plain.find(text) != std::string::npos)
                return i;
        }
        return -1;
    }
};

TEST_F(HtmlFixturesTest, BrowserSelection)
{
    auto doc = LoadFixture("browser-selection.html");
    ASSERT_TRUE(lastLoad.Succeeded);
    const std::string text = DumpDocumentText(*doc);
    EXPECT_NE(text.find("Caf&eacute; menu"), std::string::npos) << "only six names are known";
    const int32_t body = ParagraphWith(*doc, "Fresh");
    ASSERT_GE(body, 0);
    // "Fresh " takes offsets 0 to 5, so offset 6 is the first bold letter.
    EXPECT_EQ(FormatAt(*doc, body, 6)[caBold], 1) << text; // "bread"
    EXPECT_EQ(FormatAt(*doc, body, 0)[caBold], 0);
    // Sizes are in half points: 14 px is 10.5 pt, hence 21.
    EXPECT_EQ(FormatAt(*doc, body, 0)[caSize], 21); // 14 px
    bool link = false;
    // Handles run from 1 up to and including the count, and a slot can be empty, hence the null
    // test before the field is read.
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h)
        link |= doc->Field(h) &&
                doc->Field(h)->CodeText.find(u"example.org/menu") != std::u16string::npos;
    EXPECT_TRUE(link);
    const int32_t single = ParagraphWith(*doc, "single");
    const int32_t latte = ParagraphWith(*doc, "Latte");
    ASSERT_GE(single, 0);
    ASSERT_GE(latte, 0);
    EXPECT_EQ(int(doc->ParagraphAt(single)->Attrs().ListLevel), 1);
    EXPECT_EQ(int(doc->ParagraphAt(latte)->Attrs().ListLevel), 0);
    // The same list at a different level shows that the nested list joined its parent's list.
    EXPECT_EQ(doc->ParagraphAt(single)->Attrs().List, doc->ParagraphAt(latte)->Attrs().List);
}

TEST_F(HtmlFixturesTest, OfficeFragment)
{
    auto doc = LoadFixture("office-fragment.html");
    ASSERT_TRUE(lastLoad.Succeeded);
    const std::string text = DumpDocumentText(*doc);
    EXPECT_NE(text.find("Region\tSales"), std::string::npos) << text;
    EXPECT_NE(text.find("North\t1,200"), std::string::npos) << text;
    const int32_t title = ParagraphWith(*doc, "Quarterly");
    ASSERT_GE(title, 0);
    EXPECT_EQ(FormatAt(*doc, title, 0)[caBold], 1) << "class rule";
    EXPECT_EQ(FormatAt(*doc, title, 0)[caSize], 22) << "11pt from the style sheet";
    const int32_t region = ParagraphWith(*doc, "Region");
    EXPECT_EQ(FormatAt(*doc, region, 0)[caBold], 1);
    int rows = 0;
    // Rows with another cell count are passed over, so the total checked below also proves that
    // three rows came out with two cells.
    for (ObjectHandle h = 1; h <= doc->TableRowHandleCount(); ++h)
        if (const TTableRow *row = doc->TableRow(h); row && row->CellCount == 2) {
            ++rows;
            EXPECT_EQ(row->Cells[0].RightEdge, 3000);
            // Edges are running positions, not widths: 3000 and then 4500 makes the second cell
            // 1500 twips wide.
            EXPECT_EQ(row->Cells[1].RightEdge, 4500);
        }
    EXPECT_EQ(rows, 3);
    const int32_t review = ParagraphWith(*doc, "Review");
    const int32_t report = ParagraphWith(*doc, "Report");
    ASSERT_GE(review, 0);
    EXPECT_EQ(int(doc->ParagraphAt(review)->Attrs().ListLevel), 1);
    EXPECT_EQ(int(doc->ParagraphAt(report)->Attrs().ListLevel), 0);
}

} // namespace
