// Every DOCX of the corpus read up to its body: detected, content types, settings,
// properties, numbering and styles, with no crash, hang or failure.
#include "DocxTestSupport.h"

#include "tests/files/CorpusSupport.h"

namespace {

class DocxCorpusTest : public DocxReadTest
{
};

// The corpus in shares, so that no one test runs long under the sanitizers.
constexpr size_t kCorpusShares = 8;

class DocxCorpusShareTest : public DocxReadTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(DocxCorpusShareTest, EveryPackageIsReadUpToItsBody)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".docx");
    ASSERT_GT(files.size(), kCorpusShares);
    for (size_t i = GetParam(); i < files.size(); i += kCorpusShares) {
        const std::filesystem::path &file = files[i];
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(ReadFile(file.string()));
        EXPECT_NE(TXML::FindChild(state->MainRoot, "w:body"), TXML::EmptyNode());
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, DocxCorpusShareTest, ::testing::Range<size_t>(0, kCorpusShares));

TEST_F(DocxCorpusTest, NamesUnderOtherPrefixesAndDocumentProperties)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    ASSERT_TRUE(ReadFile((folder / "pandoc-docx-ns0-reference.docx").string()));
    EXPECT_GT(TXML::FindChild(state->MainRoot, "w:body")->Count(), 0);

    ASSERT_TRUE(ReadFile((folder / "pandoc-docx-golden-document-properties.docx").string()));
    const TDocProps &props = doc->Properties;
    EXPECT_EQ(props.Title, u"Testing custom properties");
    EXPECT_EQ(props.Author, u"A. M.");
    EXPECT_EQ(props.Category, u"My Category");
    EXPECT_EQ(props.Keywords, u"keyword 1, keyword 2");
}

} // namespace
