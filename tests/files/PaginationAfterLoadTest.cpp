// A freshly opened document shows the pages a full re-layout gives it: pages built one
// after another, each looked at as soon as it exists (as painting does while pagination
// goes on), hold the same lines at the same places as the pages built again from scratch.
#include "CorpusSupport.h"
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/LayoutRebuild.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "tools/qmrtool/RenderCommand.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;

// The main-text lines of the box tree in box order: paragraph, first offset and top.
void DescribeLines(const TBox &box, std::ostringstream &out)
{
    if (box.Story == spMain) {
        for (const TLine *line : box.Lines) {
            if (line)
                out << ' ' << line->Par->GetIndex() << ':' << line->StartOffset << '@' << line->Top;
        }
    }
    for (const TBox *child : box.Children)
        DescribeLines(*child, out);
}

std::string DescribePage(TDoc &doc, int32_t index)
{
    std::ostringstream out;
    DescribeLines(*PageAt(doc, index), out);
    return out.str();
}

class PaginationAfterLoadTest : public LoadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }

    void ExpectSamePagesAsAFullRelayout(const fs::path &file)
    {
        SCOPED_TRACE(file.filename().string());
        HeadlessDocumentServices services;
        std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
        ASSERT_TRUE(OpenForRendering(*doc, file.string()));
        std::vector<std::string> opened;
        for (int32_t next = 0;; ++next) {
            Paginate(*doc, next, next);
            if (PageCount(*doc) == next)
                break;
            opened.push_back(DescribePage(*doc, next));
        }
        ASSERT_TRUE(LayoutStateOf(*doc).Complete);
        GetLayoutRebuild().RelayoutAll(*doc);
        PaginateAll(*doc);
        ASSERT_EQ(PageCount(*doc), int32_t(opened.size()));
        for (int32_t i = 0; i < PageCount(*doc); ++i)
            EXPECT_EQ(opened[size_t(i)], DescribePage(*doc, i)) << "page " << i + 1;
    }
};

// Paragraphs that cross page breaks, with and without widow control, after a heading
// kept with its paragraph, and a page-break character.
TEST_F(PaginationAfterLoadTest, FixturesPaginateAsAfterAFullRelayout)
{
    for (const char *name : {"split-paragraphs.rtf", "two-pages.rtf"})
        ExpectSamePagesAsAFullRelayout(fs::path(QM_TEST_DATA_DIR) / name);
}

// Headings, lists, block quotes and code over a dozen pages; tables over three; text in
// code pages over two.
TEST_F(PaginationAfterLoadTest, CorpusDocumentsPaginateAsAfterAFullRelayout)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    for (const char *name : {"pandoc-test-writer.rtf", "pandoc-rtf-table_error_codes.rtf",
                             "rtfparserkit-testTextConversion.rtf"})
        ExpectSamePagesAsAFullRelayout(folder / name);
}

} // namespace
