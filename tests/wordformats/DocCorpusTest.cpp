// The DOC documents of the corpus: their tables, notes, pictures and pages counted beside
// another reader's.
#include "tests/files/CorpusStructure.h"
#include "tests/files/LoadTestSupport.h"

#include "wordformats/WordFormatReaders.h"

namespace {

class DocCorpusTest : public LoadTest
{
protected:
    DocCorpusTest() { RegisterWordFormatReaders(); }
    ~DocCorpusTest() override { UnregisterWordFormatReaders(); }
};

// Files whose counts agree with the other reader's today; raise them as the reader improves.
constexpr StructureFloors kDocStructureFloors = {
    .Tables = 3, .Notes = 1, .Pictures = 3, .Pages = 5};

TEST_F(DocCorpusTest, TablesNotesPicturesAndPagesAgreeWithTheReference)
{
    ExpectStructureAgreement("DOC", {{"poi", ".doc"}}, kDocStructureFloors);
}

} // namespace
