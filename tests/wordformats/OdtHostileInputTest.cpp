// Hostile ODT packages: every one gives the loading driver's message or a document without
// what it smuggled in, never a crash, a hang or unbounded memory. A hang is bounded by
// ctest's time-out.
#include "OdtTestSupport.h"
#include "document/tables/TTableRow.h"
#include "embedded/UITextIds.h"
#include "wordformats/odt/OdtTables.h"

#include <cstring>
#include <fstream>

namespace {

// Feeds the loader packages that are broken, that lie about their sizes or that ask for absurd
// amounts, and checks how each load ends. A test builds a package from parts, turns it into bytes
// where it needs to alter them, and loads the result from a file; a refused load leaves its reason
// in lastLoad. Input that cannot be read must give the message for its kind of failure, while
// oversized tables and stray picture references must still give a document, with the excess cut
// off or left out.
class OdtHostileInputTest : public OdtReadTest
{
protected:
    // Changes the size that is declared for content.xml and not the content itself, so the two
    // disagree.
    static std::string WithContentSize(std::string zip, uint32_t size)
    {
        return WithDeclaredSize(std::move(zip), "content.xml", size);
    }

    // Goes through a file because WritePackage returns a path; as a string the package can then be
    // cut or given false sizes.
    std::string PackageBytes(const ZipPackageEntries &entries)
    {
        const std::string path = WritePackage(entries);
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // An assertion that fails in here leaves only this helper, so the caller's loop still goes on
    // to its next case.
    void ExpectDamaged(const std::string &bytes)
    {
        EXPECT_FALSE(LoadPackageFile(WriteFile(bytes)));
        // Guards the dereference below, as a load can return no document without having recorded a
        // failure.
        ASSERT_TRUE(lastLoad.Failure);
        EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
    }
};

std::string Repeat(const std::string &piece, size_t times)
{
    std::string text;
    // Reserved at once because the pieces run to megabytes: 100,000 opening span tags of 11
    // characters are 1.1 million.
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(OdtHostileInputTest, BrokenPackagesFailWithTheDamagedFileMessage)
{
    OdtParts parts;
    parts.body = "<text:p>text</text:p>";
    // A sound package, from which the first two cases are made, so their failure comes from the
    // change alone. Cutting it in half also removes the ZIP directory, which stands at the end of
    // the file.
    const std::string whole = PackageBytes(OdtPackage(parts));
    const struct
    {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"headers that understate content.xml", WithContentSize(whole, 10)},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"no content.xml",
         PackageBytes({{"mimetype", std::string(kOdtTextMimeType)}, {"styles.xml", "<a/>"}})},
        {"content.xml not XML",
         PackageBytes({{"mimetype", std::string(kOdtTextMimeType)}, {"content.xml", "plain"}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectDamaged(c.bytes);
    }
}

// What no machine can inflate from so few bytes is refused as too large, before inflating.
TEST_F(OdtHostileInputTest, PackagesClaimingHugePartsFailAsTooLarge)
{
    OdtParts parts;
    parts.body = "<text:p>text</text:p>";
    const std::string whole = PackageBytes(OdtPackage(parts));
    // Deflate gives at most about 1032 bytes for one, so even the smaller claim would need some
    // 97,000 compressed bytes, far more than this one paragraph takes.
    for (const uint32_t claimed : {0xF0000000u, 100'000'000u}) {
        SCOPED_TRACE(claimed);
        EXPECT_FALSE(LoadPackageFile(WriteFile(WithContentSize(whole, claimed))));
        ASSERT_TRUE(lastLoad.Failure);
        EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseIt);
    }
}

TEST_F(OdtHostileInputTest, NestingAndRepetitionAreBounded)
{
    // The XML is well-formed in each case, so it is the amount that has to be refused and not the
    // syntax. The spaces come to 520 * 65,535 = 34,078,200 characters from about 12 KB of markup,
    // and the 300 lists with their items make 600 levels.
    const struct
    {
        const char *what;
        std::string body;
    } cases[] = {
        {"100,000 nested spans",
         "<text:p>" + Repeat("<text:span>", 100000) + Repeat("</text:span>", 100000) + "</text:p>"},
        {"spaces beyond the text budget",
         "<text:p>" + Repeat("<text:s text:c=\"65535\"/>", 520) + "</text:p>"},
        {"lists nested beyond the walk's depth", Repeat("<text:list><text:list-item>", 300) +
                                                     "<text:p>x</text:p>" +
                                                     Repeat("</text:list-item></text:list>", 300)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OdtParts parts;
        parts.body = c.body;
        ExpectDamaged(PackageBytes(OdtPackage(parts)));
    }
}

// Repeat counts and spans far beyond any table are held: a row holds at most its 63
// cells, a row repeats at most kMaxOdtRowRepeat times, and a row past kMaxOdtTableRows
// comes in once as paragraphs.
TEST_F(OdtHostileInputTest, TableCountsAreBounded)
{
    // Two billion still fits a signed 32-bit number, but adding two such counts does not; the row
    // span of twenty nines does not fit 64 bits either. Counts have to be limited before they are
    // used in sums.
    const std::string absurd =
        "<table:table><table:table-column table:number-columns-repeated=\"2000000000\"/>"
        "<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell "
        "table:number-columns-repeated=\"2000000000\" table:number-columns-spanned=\"2000000000\" "
        "table:number-rows-spanned=\"99999999999999999999\"><text:p>x</text:p></table:table-cell>"
        "<table:covered-table-cell table:number-columns-repeated=\"2000000000\"/>"
        "</table:table-row></table:table>";
    // Each row element asks for the largest repeat allowed, so kMaxOdtTableRows / kMaxOdtRowRepeat
    // of them fill the table exactly, and the one added is past the limit. Its single paragraph is
    // the one expected outside the table.
    const std::string manyRows =
        "<table:table>" +
        Repeat("<table:table-row table:number-rows-repeated=\"" + std::to_string(kMaxOdtRowRepeat) +
                   "\"><table:table-cell><text:p>r</text:p></table:table-cell></table:table-row>",
               kMaxOdtTableRows / kMaxOdtRowRepeat + 1) +
        "</table:table>";
    const struct
    {
        const char *what;
        std::string body;
        int32_t rows;
        int32_t paragraphsOutside;
    } cases[] = {
        {"absurd repeats and spans", absurd, kMaxOdtRowRepeat, 0},
        {"rows past the limit", manyRows, kMaxOdtTableRows, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OdtParts parts;
        parts.body = c.body;
        auto doc = Load(parts);
        ASSERT_TRUE(doc);
        int32_t rows = 0;
        int32_t outside = 0;
        for (int32_t i = 0; i < doc->MainCount(); ++i) {
            const TPar &par = *doc->ParagraphAt(i);
            outside += par.Attrs().InTable ? 0 : 1;
            const TMemory &text = par.Text();
            ParTextItem item;
            for (int32_t pos = 0; NextTextItem(text, pos, item);)
                if (item.IsCode && item.Code == icRowEnd) {
                    ++rows;
                    EXPECT_LE(doc->TableRow(static_cast<ObjectHandle>(item.Value))->CellCount,
                              kMaxTableCells);
                }
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(outside, c.paragraphsOutside);
    }
}

// Picture references are looked up inside the package only: a reference that climbs out
// of it, an absolute path and an address are left out, and the text still loads.
TEST_F(OdtHostileInputTest, PictureReferencesStayInsideThePackage)
{
    // A real picture, so that a reference wrongly followed would produce a shape and show up in
    // the count below.
    std::ifstream picture(QM_TEST_DATA_DIR "/pictures/bmp-24.bmp", std::ios::binary);
    const std::string bmp(std::istreambuf_iterator<char>(picture), {});
    for (const char *reference : {"../../x.bmp", "/x.bmp", "http://example.com/x.bmp", "C:\\x.bmp",
                                  "Pictures/../../x.bmp"}) {
        SCOPED_TRACE(reference);
        OdtParts parts;
        parts.body = std::string("<text:p>a<draw:frame svg:width=\"1in\" svg:height=\"1in\">"
                                 "<draw:image xlink:href=\"") +
                     reference + "\"/></draw:frame>b</text:p>";
        // Both places hold the picture, so a loader that merely strips "../" or a leading slash
        // would find one and fail the test. In the last reference the first ".." only undoes
        // "Pictures"; the second one leaves the package.
        parts.extra = {{"x.bmp", bmp}, {"Pictures/x.bmp", bmp}};
        auto doc = Load(parts);
        ASSERT_TRUE(doc);
        EXPECT_EQ(Paragraphs(*doc), std::vector<std::string>{"ab"});
        EXPECT_EQ(doc->ShapeHandleCount(), 0);
    }
    // The counterpart to the loop: a proper reference to the same bytes must give a shape,
    // otherwise the zero counts above would prove nothing.
    OdtParts inside;
    inside.body = "<text:p>a<draw:frame svg:width=\"1in\" svg:height=\"1in\"><draw:image "
                  "xlink:href=\"./Pictures/x.bmp\"/></draw:frame>b</text:p>";
    inside.extra = {{"Pictures/x.bmp", bmp}};
    auto doc = Load(inside);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ShapeHandleCount(), 1);
}

} // namespace
