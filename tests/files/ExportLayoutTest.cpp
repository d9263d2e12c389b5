// An export lays the document out in the draft view and leaves it again. The draft view
// must be laid out as a document opened in it would be, though it starts from the print
// layout's lines; afterwards the print layout must be the one a full re-layout gives,
// whether the layout kept aside came back or was made again.
#include "CorpusSupport.h"
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/LayoutRebuild.h"
#include "document/shapes/TShape.h"
#include "files/ExportLayout.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "tools/qmrtool/RenderCommand.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every line of the box tree in box order: story, paragraph, first offset, length, top.
void DescribeLines(const TBox &box, std::ostringstream &out)
{
    for (const TLine *line : box.Lines) {
        if (line)
            out << ' ' << int(box.Story) << '/' << line->Par->GetIndex() << ':' << line->StartOffset
                << '+' << line->Length << '@' << line->Top;
    }
    for (const TBox *child : box.Children)
        DescribeLines(*child, out);
}

// Shapes keep where the print layout placed them while the draft view shows.
std::string DescribeLayout(TDoc &doc, bool withShapes = true)
{
    std::ostringstream out;
    out << PageCount(doc) << " pages;";
    for (int32_t i = 0; i < PageCount(doc); ++i) {
        out << "\npage " << i + 1 << ':';
        DescribeLines(*PageAt(doc, i), out);
    }
    for (int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        out << "\npar " << p << ' ' << par.LineCount() << ' ' << par.SpaceBeforeInEffect << ' '
            << par.SpaceAfterInEffect << ' ' << (par.Flags() & kParLaidOut);
    }
    for (ObjectHandle h = 1; withShapes && h <= doc.ShapeHandleCount(); ++h) {
        if (const TShape *shape = doc.Shape(h))
            out << "\nshape " << h << " page " << (shape->Page ? shape->Page->Index : -1) << ' '
                << shape->PlacedRect.left << ',' << shape->PlacedRect.top << ','
                << shape->PlacedRect.right << ',' << shape->PlacedRect.bottom;
    }
    return out.str();
}

class ExportLayoutTest : public LoadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }

    // Whether the export's view gave back the very lines it found.
    bool ExpectPrintLayoutAfterExport(const fs::path &file)
    {
        SCOPED_TRACE(file.filename().string());
        HeadlessDocumentServices services;
        std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
        EXPECT_TRUE(OpenForRendering(*doc, file.string()));
        PaginateAll(*doc);
        const std::string before = DescribeLayout(*doc);
        const TLine *firstLine = doc->ParagraphAt(0)->Lines().front();
        std::string draft;
        {
            ExportViewScope view(*doc);
            EXPECT_EQ(doc->ViewMode(), vmDraft);
            draft = DescribeLayout(*doc, false);
        }
        std::unique_ptr<TDoc> fresh = NewDocumentWithoutWindow();
        EXPECT_TRUE(OpenForRendering(*fresh, file.string()));
        fresh->SetViewMode(vmDraft);
        PaginateAll(*fresh);
        EXPECT_EQ(draft, DescribeLayout(*fresh, false)) << "against the draft view laid out afresh";
        EXPECT_EQ(doc->ViewMode(), vmPrintLayout);
        EXPECT_TRUE(LayoutStateOf(*doc).Complete);
        const std::string after = DescribeLayout(*doc);
        const bool kept = doc->ParagraphAt(0)->Lines().front() == firstLine;
        GetLayoutRebuild().RelayoutAll(*doc);
        PaginateAll(*doc);
        EXPECT_EQ(before, after);
        EXPECT_EQ(DescribeLayout(*doc), after) << "against a full re-layout";
        return kept;
    }
};

TEST_F(ExportLayoutTest, TheKeptPrintLayoutComesBackAsAFullRelayoutWouldMakeIt)
{
    // The print layout keeps a paragraph mark after a page break on the break's line; the
    // draft view gives it a line of its own.
    for (const char *name : {"split-paragraphs.rtf", "two-pages.rtf", "fields-and-bookmark.rtf",
                             "drop-cap-and-contents.rtf", "page-break-before-mark.rtf"})
        EXPECT_TRUE(ExpectPrintLayoutAfterExport(fs::path(QM_TEST_DATA_DIR) / name)) << name;
}

// Floating shapes are placed on the draft's pages as well, so their print layout is made
// again; notes and headers come back either way.
TEST_F(ExportLayoutTest, DocumentsWithShapesNotesAndHeadersGetTheirPrintLayoutBack)
{
    for (const char *name : {"sections-headers-notes.rtf", "pictures.rtf"})
        ExpectPrintLayoutAfterExport(fs::path(QM_TEST_DATA_DIR) / name);
    EXPECT_FALSE(ExpectPrintLayoutAfterExport(fs::path(QM_TEST_DATA_DIR) / "shapes" /
                                              "floating-pictures.rtf"));
}

TEST_F(ExportLayoutTest, CorpusDocumentsGetTheirPrintLayoutBack)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    for (const fs::path &file : CorpusFiles(folder, ".rtf"))
        ExpectPrintLayoutAfterExport(file);
}

} // namespace
