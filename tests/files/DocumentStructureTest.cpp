// A document's structure counts: tables apart with their rows and the cells a reader sees
// (merged-away cells left out), footnotes and endnotes by their story, pictures (not
// horizontal rules), pages.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "files/DocumentStructure.h"
#include "support/HeadlessDocumentServices.h"

namespace {

class DocumentStructureTest : public LoadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }
};

TEST_F(DocumentStructureTest, CountsWhatTheFixturesHold)
{
    const HeadlessDocumentServices services;
    const struct
    {
        const char *file;
        DocumentStructure expected;
    } cases[] = {
        {"structure-counts.rtf",
         {.Tables = 2, .Rows = 3, .Cells = 6, .Footnotes = 1, .Endnotes = 1, .Pages = 1}},
        {"pictures.rtf", {.Pictures = 4, .Pages = 1}},
        {"two-pages.rtf", {.Pages = 2}},
    };
    for (const auto &c : cases) {
        TDocOpeningOptions options;
        bool ok = false;
        std::unique_ptr<TDoc> doc =
            LoadFile(std::string(QM_TEST_DATA_DIR) + "/" + c.file, options, &ok);
        ASSERT_TRUE(ok) << c.file;
        EXPECT_EQ(DocumentStructureLine(CountDocumentStructureWithPages(*doc)),
                  DocumentStructureLine(c.expected))
            << c.file;
    }
}

} // namespace
