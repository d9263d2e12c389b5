// HTML elements converted into the model: lists, tables, links and bookmarks, pictures,
// horizontal lines and quotes.
#include "HtmlTestSupport.h"

#include "document/TAutoList.h"
#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "files/LoadStateFlags.h"
#include "files/PictureDownloads.h"
#include "foundation/FileFacts.h"
#include "foundation/TempFiles.h"
#include "foundation/pictures/TBitmap.h"
#include "foundation/pictures/TPNGImage.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <QByteArray>
#include <QFile>
#include <filesystem>
#include <fstream>

namespace {

// The helpers below make a small picture to embed and collect the rows and fields of a loaded
// document, so the tests can check the model as well as the text.
class HtmlConversionTest : public HtmlLoadTest
{
protected:
    // A 4 by 2 pixel picture as PNG bytes: 60 by 30 twips at 100 %.
    static std::string PngBytes()
    {
        return TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes();
    }
    static std::string PngDataUrl()
    {
        const std::string png = PngBytes();
        return "data:image/png;base64," +
               QByteArray(png.data(), qsizetype(png.size())).toBase64().toStdString();
    }
    // The rows of the document in order, as the row-end paragraphs hold them.
    static std::vector<const TTableRow *> Rows(const TDoc &doc)
    {
        std::vector<const TTableRow *> rows;
        // Handles count from 1 up to and including the handle count, and one of them may have no
        // row behind it, hence the null test. The rows come in handle order, which the tests rely
        // on when they take rows[0] as the upper row. Rows without cells are left out.
        for (ObjectHandle h = 1; h <= doc.TableRowHandleCount(); ++h)
            if (const TTableRow *row = doc.TableRow(h); row && row->CellCount > 0)
                rows.push_back(row);
        return rows;
    }
    static std::vector<const TField *> FieldsOfKind(const TDoc &doc, TFieldKind kind)
    {
        std::vector<const TField *> fields;
        // The same walk over handles as in Rows, so the fields also come in handle order.
        for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
            if (const TField *field = doc.Field(h); field && field->Kind == kind)
                fields.push_back(field);
        return fields;
    }
};

struct ListCase
{
    const char *name;
    std::string body;
    // The notation of ShowParagraphs: one pair of brackets for each paragraph, with special
    // characters as numbers in angle brackets. In the cases here <7> parts two blocks inside one
    // list item, <4> ends a table cell and <5> ends a row.
    std::string paragraphs;
    // Per paragraph: the list (0 none; 1, 2 in order of their first paragraph) and level.
    std::vector<std::pair<int, int>> lists;
};

TEST_F(HtmlConversionTest, Lists)
{
    // A nested list of the same kind stays in its parent's list at level 1, while a ul inside an
    // ol gets a list of its own but still sits at level 1. Two p in one item do not make two
    // items; they share a paragraph.
    const ListCase cases[] = {
        {"nested ul is the same list", "<ul><li>a<ul><li>b</ul></ul>", "[a][b]", {{1, 0}, {1, 1}}},
        {"ul in ol is a second list", "<ol><li>a<ul><li>b</ul></ol>", "[a][b]", {{1, 0}, {2, 1}}},
        {"li outside a list", "<li>x", "[x]", {{0, 0}}},
        {"li with two p", "<ul><li><p>a</p><p>b</p></li></ul>", "[a<7>b]", {{1, 0}}},
        {"empty item still a paragraph",
         "<ol><li>a<li></li><li>c</ol>",
         "[a][][c]",
         {{1, 0}, {1, 0}, {1, 0}}},
        {"list ends, text goes on", "<ul><li>a</ul>b", "[a][b]", {{1, 0}, {0, 0}}},
    };
    for (const ListCase &c : cases) {
        auto doc = LoadBody(c.body);
        EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
        // Holds the document's list handles in the order they are first met, so the cases do not
        // depend on handle values. With handles 5, 5 and 9 the paragraphs count as lists 1, 1 and
        // 2.
        std::vector<int32_t> seen;
        // The second condition keeps ParagraphAt within the document when too few paragraphs were
        // made. The comparison above has then already reported the difference.
        for (size_t i = 0; i < c.lists.size() && int32_t(i) < doc->MainCount(); ++i) {
            const TParAttrs &par = doc->ParagraphAt(int32_t(i))->Attrs();
            int list = 0;
            if (par.List != 0) {
                auto at = std::find(seen.begin(), seen.end(), int32_t(par.List));
                // insert may move the vector's storage, so the iterator it returns replaces the
                // old one before the position is computed.
                if (at == seen.end())
                    at = seen.insert(seen.end(), int32_t(par.List));
                list = int(at - seen.begin()) + 1;
            }
            EXPECT_EQ(list, c.lists[i].first) << c.name << " paragraph " << i;
            EXPECT_EQ(int(par.ListLevel), c.lists[i].second) << c.name << " paragraph " << i;
        }
    }
}

TEST_F(HtmlConversionTest, ListLevelsTakeTheirNumbering)
{
    auto doc = LoadBody(
        "<ol style=\"list-style-type:upper-roman\"><li>a</ol><ul><li>b<ul><li>c</ul></ul>");
    const TAutoList &roman = *doc->List(doc->ParagraphAt(0)->Attrs().List);
    EXPECT_EQ(roman.Levels[0].NumberFormat, nfUpperRoman);
    // The character with code 0 stands for the number of level 0, and the dot follows it. The
    // string is built from a list because a literal starting with a null character would be taken
    // as empty.
    EXPECT_EQ(roman.Levels[0].LevelText, (std::u16string{0, u'.'}));
    const TAutoList &bullets = *doc->List(doc->ParagraphAt(1)->Attrs().List);
    EXPECT_EQ(bullets.Levels[0].LevelText, u"\u00B7");
    EXPECT_EQ(bullets.Levels[1].LevelText, u"\u00B0");
    // The inner list's indent is in twips: 1080 is 54 points, or three quarters of an inch.
    EXPECT_EQ(int(bullets.Levels[1].ParFormat.LeftIndent), 1080);
}

TEST_F(HtmlConversionTest, TableColumnsShareTheArea)
{
    auto target = NewDocumentWithoutWindow();
    TPageSetup &page = target->Sections().front()->PageSetup;
    // The margins are added to the page width so that exactly 9000 twips remain between them,
    // whatever the margins are. The expected cell edges below depend on this.
    page.PageWidth = 9000 + page.LeftMargin + page.RightMargin;
    auto doc = LoadBytes(CfHtml("<table><tr><td width=\"30%\">a<td>b<tr><td>c<td>d</table>"),
                         target.get());
    const auto rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    for (const TTableRow *row : rows) {
        ASSERT_EQ(row->CellCount, 2);
        // Edges are measured from the start of the row, not from the cell before. The first column
        // takes 30% of 9000, which is 2700, and the second takes the other 6300 and so ends at
        // 9000. The second row gives no width and still gets the same edges.
        EXPECT_EQ(row->Cells[0].RightEdge, 2700);
        EXPECT_EQ(row->Cells[1].RightEdge, 9000);
    }
    EXPECT_EQ(ShowParagraphs(*doc), "[a<4>][b<4>][<5>][c<4>][d<4>][<5>]");
}

TEST_F(HtmlConversionTest, RowSpanGivesCoveredCell)
{
    auto doc = LoadBody("<table><tr><td rowspan=2>a<td>b<tr><td>c</table>");
    const auto rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    // The upper cell is marked as the start of the merge, and the row below keeps a real cell in
    // the covered place, marked as merged. That cell has an empty paragraph of its own, the second
    // [<4>] group without text, so c stays in the second column.
    EXPECT_EQ(rows[0]->Cells[0].MergeStart, 1);
    ASSERT_EQ(rows[1]->CellCount, 2);
    EXPECT_EQ(rows[1]->Cells[0].Merged, 1);
    EXPECT_EQ(rows[1]->Cells[0].MergeStart, 0);
    EXPECT_EQ(ShowParagraphs(*doc), "[a<4>][b<4>][<5>][<4>][c<4>][<5>]");
}

TEST_F(HtmlConversionTest, StructuresTheModelCannotHoldKeepTheirText)
{
    struct Case
    {
        const char *name;
        std::string body;
        std::string paragraphs;
        // The rows that Rows finds, which leaves out rows without cells.
        size_t rows;
    };
    // The text of a nested table becomes further paragraphs of the outer cell, and a table the
    // model has no place for leaves only its text. A row takes 63 cells, so 64 of them give two
    // rows.
    const Case cases[] = {
        {"nested table flattened", "<table><tr><td>a<table><tr><td>b</table></table>",
         "[a][b<4>][<5>]", 1},
        {"cell outside a row", "<table><td>a</table>", "[a]", 0},
        {"table in a list item", "<ul><li><table><tr><td>a</table></ul>", "[a]", 0},
        {"64th cell starts a row",
         "<table><tr>" +
             [] {
                 std::string cells;
                 for (int i = 0; i < 64; ++i)
                     cells += "<td>";
                 return cells;
             }() +
             "</table>",
         "", 2},
    };
    for (const Case &c : cases) {
        auto doc = LoadBody(c.body);
        // An empty expectation means that the paragraphs are not compared, as in the case with 64
        // cells, where only the number of rows matters.
        if (!c.paragraphs.empty()) {
            EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
        }
        EXPECT_EQ(Rows(*doc).size(), c.rows) << c.name;
    }
}

TEST_F(HtmlConversionTest, LinksAndBookmarks)
{
    // Three anchors, three outcomes: a place in the page, a web address without link text, and an
    // id without an address. The last must give a bookmark and no link, which is why two links and
    // one bookmark are expected.
    auto doc = LoadBody("<a href=\"#top\">x</a><a href=\"http://e.org/\"></a><a id=\"n\">y</a>");
    const auto links = FieldsOfKind(*doc, fkCode);
    ASSERT_EQ(links.size(), 2u);
    // An address that is only a fragment goes into the second argument without its # sign, and the
    // address argument stays empty.
    EXPECT_EQ(links[0]->CodeText, BuildHyperlinkCode(u"", u"top", nullptr));
    EXPECT_EQ(links[1]->CodeText, BuildHyperlinkCode(u"http://e.org/", u"", nullptr));
    EXPECT_EQ(ShowParagraphs(*doc), "[x y]") << "the empty link holds a blank";
    const auto bookmarks = FieldsOfKind(*doc, fkBookmark);
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0]->CodeText, u"n");
}

TEST_F(HtmlConversionTest, NoBookmarkInAHeaderPaste)
{
    auto doc = NewDocumentWithoutWindow();
    // The flag is set on the document before the load. The same anchor gives a bookmark in
    // LinksAndBookmarks, so its absence here comes from the flag.
    doc->SetStateFlag(sfInsertingIntoHeaderFooter, true);
    const std::string bytes = CfHtml("<a id=\"n\">y</a>");
    TDocOpeningOptions options;
    // The bytes are kept in a named local, so they still exist when LoadDocument runs below.
    options.Init(reinterpret_cast<const uint8_t *>(bytes.data()), int32_t(bytes.size()));
    options.Format = kHtmlLoadMode;
    ASSERT_TRUE(LoadDocument(*doc, options).Succeeded);
    EXPECT_TRUE(FieldsOfKind(*doc, fkBookmark).empty());
}

TEST_F(HtmlConversionTest, Pictures)
{
    struct Case
    {
        const char *name;
        std::string img;
        int shapes;
        // A floating picture has a field of kind fkShape as well as its shape, while an inline one
        // has only the shape.
        int floating;
    };
    const std::string data = PngDataUrl();
    // In the srcset case the data picture is offered at 2x, so one shape means that it was chosen
    // over both the 1x candidate and src. A source that gives no picture must leave no shape
    // behind.
    const Case cases[] = {
        {"relative source", "<img src=\"a.png\">", 0, 0},
        {"data picture inline", "<img src=\"" + data + "\">", 1, 0},
        {"data picture floating", "<img style=\"float:right\" src=\"" + data + "\">", 1, 1},
        {"srcset wins over src", "<img src=\"a.png\" srcset=\"b.png 1x, " + data + " 2x\">", 1, 0},
        {"data that is no picture", "<img src=\"data:image/png;base64,aGVsbG8=\">", 0, 0},
        {"data that is no Base64", "<img src=\"data:image/png;base64,@@@\">", 0, 0},
        {"remote while downloads are off", "<img src=\"http://e.org/a.png\">", 0, 0},
        {"drive letter", "<img src=\"c:/a.png\">", 0, 0},
    };
    for (const Case &c : cases) {
        auto doc = LoadBody(c.img);
        int shapes = 0;
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
            shapes += doc->Shape(h) != nullptr;
        EXPECT_EQ(shapes, c.shapes) << c.name;
        EXPECT_EQ(int(FieldsOfKind(*doc, fkShape).size()), c.floating) << c.name;
    }
}

TEST_F(HtmlConversionTest, PictureSizeFollowsTheElement)
{
    auto doc = LoadBody("<img width=\"120\" src=\"" + PngDataUrl() + "\">");
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    const TShapeProps &props = doc->Shape(1)->Props;
    // The natural width is in twips and ignores the width attribute: 4 pixels at 15 twips each are
    // 60.
    EXPECT_EQ(props.NaturalWidth, 60);
    // The scale is in hundredths, so 120 / 4 = 30 times the size is 3000. Only the width was
    // given, and the height follows with the same scale.
    EXPECT_EQ(props.ScaleX, 3000); // 120 pixels of 4
    EXPECT_EQ(props.ScaleY, 3000);
}

TEST_F(HtmlConversionTest, FilePicturesStayInThePageFolder)
{
    // The process id in the name gives each running test process a folder of its own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm-html-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "a.png", std::ios::binary) << PngBytes();
    // This file does exist, so the case that refers to it can only give no picture because of
    // where the file lies.
    std::ofstream(folder.parent_path() / "qm-html-outside.png", std::ios::binary) << PngBytes();
    // The page itself is never written to disk; only its address matters, as the base for relative
    // sources and as the folder that pictures must stay in.
    const std::string page = "file://" + (folder / "page.html").string();
    struct Case
    {
        const char *name;
        std::string source, src;
        int shapes;
    };
    const Case cases[] = {
        {"below the page", page, "sub/a.png", 1},
        {"absolute file address below the page", page, "file://" + (folder / "sub/a.png").string(),
         1},
        {"outside the page folder", page, "../qm-html-outside.png", 0},
        {"page on the web", "http://e.org/page.html", "file://" + (folder / "sub/a.png").string(),
         0},
        {"missing file", page, "sub/none.png", 0},
    };
    for (const Case &c : cases) {
        auto doc = LoadBytes(CfHtml("<img src=\"" + c.src + "\">", c.source));
        int shapes = 0;
        for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
            shapes += doc->Shape(h) != nullptr;
        EXPECT_EQ(shapes, c.shapes) << c.name;
    }
    // The checks in the loop are EXPECT, which carry on after a failure, so the files are removed
    // even when a case fails.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder.parent_path() / "qm-html-outside.png");
}

// Hands out a new temporary copy of a PNG for every address asked for.
class RecordedPictureDownloads : public PictureDownloads
{
public:
    explicit RecordedPictureDownloads(std::string png) : png_(std::move(png)) {}

    // The address is noted before the file is made, so the tests can compare exactly what was
    // asked for. The caller gets a file of its own for each call, and this class does not delete
    // it.
    WideString Download(const WideString &address) override
    {
        asked.push_back(platform::WideToUtf8(address));
        files.push_back(MakeTempFileName(u".png"));
        EXPECT_TRUE(SaveTextToFile(files.back(), png_));
        return files.back();
    }

    std::vector<std::string> asked;
    std::vector<WideString> files;

private:
    std::string png_;
    // Declared last so that it is made after the other members and destroyed before them. The slot
    // is thus filled only while the lists and the PNG bytes exist.
    ScopedService<PictureDownloads> installed_{PictureDownloadsSlot(), *this};
};

TEST_F(HtmlConversionTest, WebPicturesComeThroughTheProgramsDownloads)
{
    struct Case
    {
        const char *name;
        std::string page, src;
        bool option;
        // The one address that must reach Download, or empty when there must be no download at
        // all.
        std::string asked;
    };
    const Case cases[] = {
        {"absolute address", "", "http://e.org/a.png", true, "http://e.org/a.png"},
        {"relative to the page", "https://e.org/dir/page.html", "img/a.png?x=1", true,
         "https://e.org/dir/img/a.png?x=1"},
        {"downloads switched off", "", "http://e.org/a.png", false, ""},
        {"another scheme", "", "ftp://e.org/a.png", true, ""},
    };
    // This is a reference to the program's own options, so a change is seen by the loader and has
    // to be undone after the loop.
    TLoadSaveOptions &loadSave = GetOptionsHolder().LoadSave;
    const int32_t flags = loadSave.Flags;
    for (const Case &c : cases) {
        RecordedPictureDownloads downloads(PngBytes());
        // Sets or clears the one download bit and leaves the other flags as they were found.
        loadSave.Flags =
            c.option ? flags | kLoadSaveDownloadImages : flags & ~kLoadSaveDownloadImages;
        auto doc = LoadBytes(CfHtml("<p>a<img src=\"" + c.src + "\">", c.page));
        EXPECT_EQ(downloads.asked,
                  c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked})
            << c.name;
        // The last handle is the picture's, if there is one. Without shapes the count is 0, which
        // is no object's handle, so the result is expected to be null.
        const TShape *shape = doc->Shape(doc->ShapeHandleCount());
        ASSERT_EQ(shape != nullptr, !c.asked.empty()) << c.name;
        if (shape) {
            EXPECT_EQ(shape->Props.NaturalWidth, 60) << c.name;
        }
        // The reader has to remove each downloaded file once the picture is in the model, as
        // nothing in the test does so.
        for (const WideString &file : downloads.files)
            EXPECT_FALSE(QFile::exists(QString::fromStdU16String(file)))
                << c.name << ": not deleted";
    }
    loadSave.Flags = flags;
}

TEST_F(HtmlConversionTest, HorizontalLines)
{
    struct Case
    {
        const char *name;
        std::string hr;
        // The width is in tenths of a percent, so 50% is 500 and the full width 1000. For the
        // alignment 0 is left and 1 is centred.
        int32_t percent, align;
    };
    // A width of 0.5% would be 5 in these units, but the line keeps the full 1000. The unquoted
    // LEFT shows that the attribute's value is read without regard to case.
    const Case cases[] = {
        {"full width centred", "<hr>", 1000, 1},
        {"half width", "<hr width=\"50%\">", 500, 1},
        {"too narrow keeps full", "<hr width=\"0.5%\">", 1000, 1},
        {"left", "<hr align=LEFT>", 1000, 0},
    };
    for (const Case &c : cases) {
        auto doc = LoadBody(c.hr);
        // This must stop the test when there is no line, because the shape is dereferenced next.
        ASSERT_EQ(doc->ShapeHandleCount(), 1) << c.name;
        const TShape &shape = *doc->Shape(1);
        EXPECT_TRUE(shape.IsHorizontalRule()) << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpPctHR), c.percent) << c.name;
        EXPECT_EQ(shape.Props.GetProp(kSpAlignHR), c.align) << c.name;
    }
}

TEST_F(HtmlConversionTest, QuotesAndHeadings)
{
    auto doc = LoadBody("<q>a<q>b</q></q><h2>t</h2>");
    // Inner and outer quotations get the same straight marks, so the two closing marks stand side
    // by side after b. The heading starts a paragraph of its own.
    EXPECT_EQ(ShowParagraphs(*doc), "[\"a\"b\"\"][t]");
    const int32_t style = doc->ParagraphAt(1)->Attrs().Style;
    // The ids of the built-in headings follow one another, so one past heading 1 is heading 2.
    EXPECT_EQ(doc->Styles()[style].BuiltInId, bsHeading1 + 1);
}

} // namespace
