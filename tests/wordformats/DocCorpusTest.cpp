// The DOC documents of the corpus: their tables, notes, pictures and pages counted beside
// another reader's, and the pictures that show their embedded objects.
#include "tests/files/CorpusStructure.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/support/Corpus.h"

#include "document/shapes/TShape.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "support/HeadlessDocumentServices.h"
#include "tools/qmrtool/RenderCommand.h"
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

// A document of four embedded objects shows each by the picture that stands for it, and its
// first page is not blank.
TEST_F(DocCorpusTest, EmbeddedObjectsAreShownByTheirPictures)
{
    const std::filesystem::path path = CorpusFolder("poi") / "Bug47731.doc";
    if (!CorpusPresent(path))
        return;
    FontRegistryEnvironment::Ensure();
    HeadlessDocumentServices services;
    auto doc = NewDocumentWithoutWindow();
    ASSERT_TRUE(OpenForRendering(*doc, path.string()));
    int32_t pictures = 0;
    for (ObjectHandle h = 1; h <= doc->ShapeHandleCount(); ++h)
        pictures += doc->Shape(h) && doc->Shape(h)->Picture().ImageKind == gkMetafile;
    EXPECT_EQ(pictures, 4);

    PaginateAll(*doc);
    QImage page;
    ASSERT_TRUE(PaintPageImage(*doc, 0, page));
    int64_t inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += page.pixel(x, y) != qRgb(255, 255, 255);
    // The picture of the first object is a page of text with a photograph.
    EXPECT_GT(inked, int64_t(page.width()) * page.height() / 20);
}

} // namespace
