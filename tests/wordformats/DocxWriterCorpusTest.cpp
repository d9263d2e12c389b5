// Every RTF file of the corpus written as DOCX: each package is sound for independent
// tools and consumers of the format.
#include "DocxWriterTestSupport.h"

#include "tests/files/CorpusSupport.h"

namespace {

// The corpus in shares, so that no one test runs long under the sanitizers.
constexpr size_t kCorpusShares = 8;

class DocxWriterCorpusTest : public DocxWriteTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(DocxWriterCorpusTest, EveryRtfFileMakesASoundPackage)
{
    const std::filesystem::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        return;
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".rtf");
    ASSERT_GT(files.size(), kCorpusShares);
    for (size_t i = GetParam(); i < files.size(); i += kCorpusShares) {
        SCOPED_TRACE(files[i].filename().string());
        std::ifstream in(files[i], std::ios::binary);
        auto doc = Rtf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        const DocxParts parts = Save(*doc);
        EXPECT_TRUE(parts.count("word/document.xml"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, DocxWriterCorpusTest, ::testing::Range<size_t>(0, kCorpusShares));

} // namespace
