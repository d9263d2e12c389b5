// Every ODT of the corpus loads through the loading driver with no failure, crash or hang,
// and its tables, notes, pictures and pages are counted beside another reader's.
#include "OdtTestSupport.h"

#include "tests/files/CorpusStructure.h"
#include "tests/files/CorpusSupport.h"

namespace {

// The corpus in shares, so that no one test runs long under the sanitizers.
constexpr size_t kCorpusShares = 4;

class OdtCorpusShareTest : public OdtReadTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(OdtCorpusShareTest, EveryPackageLoads)
{
    const std::filesystem::path folder = CorpusFolder("odt");
    if (!CorpusPresent(folder))
        return;
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".odt");
    ASSERT_GT(files.size(), kCorpusShares);
    for (size_t i = GetParam(); i < files.size(); i += kCorpusShares) {
        SCOPED_TRACE(files[i].filename().string());
        auto doc = LoadPackageFile(files[i].string());
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Format(), dfOdt);
        EXPECT_GT(doc->MainCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, OdtCorpusShareTest, ::testing::Range<size_t>(0, kCorpusShares));

// Files whose counts agree with the other reader's today; raise them as the reader improves.
constexpr StructureFloors kOdtStructureFloors = {
    .Tables = 8, .Notes = 2, .Pictures = 50, .Pages = 51};

class OdtCorpusTest : public OdtReadTest
{
};

TEST_F(OdtCorpusTest, TablesNotesPicturesAndPagesAgreeWithTheReference)
{
    ExpectStructureAgreement("ODT", {{"odt", ".odt"}}, kOdtStructureFloors);
}

} // namespace
