// Every DOCX of the corpus read up to its body: detected, content types, settings,
// properties, numbering and styles, with no crash, hang or failure; loaded whole, its text
// and its tables, notes, pictures and pages agree with what another reader finds.
#include "DocxTestSupport.h"

#include "document/shapes/TShape.h"
#include "files/SavingServices.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "tests/files/CorpusStructure.h"
#include "tests/files/CorpusSupport.h"
#include "tests/wordformats/CorpusWordScore.h"
#include "wordformats/WordFormatReaders.h"

#include <QString>

#include <algorithm>
#include <map>
#include <vector>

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

// The status bar's meter of a load, as the program's saving services see it.
class RecordedMeter : public SavingServices
{
public:
    void BeginProgress(const WideString &, int32_t max) override { maximum = max; }
    void SetProgressPosition(int32_t position) override { positions.push_back(position); }

    int32_t maximum = 0;
    std::vector<int32_t> positions;
};

// While a DOCX body is read the meter moves with it, never back, up to its end.
TEST_F(DocxCorpusTest, TheLoadMeterFollowsTheBody)
{
    RecordedMeter meter;
    ScopedService<SavingServices> installed(SavingServicesSlot(), meter);
    RegisterWordFormatReaders();
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = platform::Utf8ToWide(std::string(QM_TEST_DATA_DIR) + "/word-package.docx");
    options.Format = dfDetect;
    ASSERT_TRUE(LoadDocument(*doc, options).Succeeded);
    ASSERT_GT(meter.maximum, 0);
    ASSERT_GE(meter.positions.size(), 2u);
    EXPECT_TRUE(std::is_sorted(meter.positions.begin(), meter.positions.end()));
    EXPECT_EQ(meter.positions.back(), meter.maximum);
}

TEST_F(DocxCorpusTest, NamesUnderOtherPrefixesAndDocumentProperties)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    ASSERT_TRUE(ReadFile((folder / "pandoc-docx-ns0-reference.docx").string()));
    EXPECT_GT(bodyElements, 0);

    ASSERT_TRUE(ReadFile((folder / "pandoc-docx-golden-document-properties.docx").string()));
    const TDocProps &props = doc->Properties;
    EXPECT_EQ(props.Title, u"Testing custom properties");
    EXPECT_EQ(props.Author, u"A. M.");
    EXPECT_EQ(props.Category, u"My Category");
    EXPECT_EQ(props.Keywords, u"keyword 1, keyword 2");
}

// The files whose text differs from their reference for a known reason, with the least
// score each keeps.
const std::map<std::string, double> &KnownDifferences()
{
    static const std::map<std::string, double> known = {
        // The references leave out the text of text boxes, which is read.
        {"pandoc-docx-image_with_textbox_caption.docx", 0},
        {"pandoc-docx-text_in_shape_format.docx", 0},
        // Deleted text is dropped; the references keep it.
        {"pandoc-docx-golden-track_changes_deletion.docx", 0.7},
        {"pandoc-docx-track_changes_deletion.docx", 0.7},
        {"pandoc-docx-golden-track_changes_scrubbed_metadata.docx", 0.75},
        {"pandoc-docx-track_changes_scrubbed_metadata.docx", 0.75},
        {"pandoc-docx-golden-track_changes_move.docx", 0.78},
        // List labels: other bullet glyphs, and labels inside table cells.
        {"pandoc-docx-golden-lists_9994.docx", 0.8},
        {"pandoc-docx-golden-lists_multiple_initial.docx", 0.8},
        {"pandoc-docx-golden-table_with_list_cell.docx", 0.85},
        {"pandoc-docx-table_with_list_cell.docx", 0.85},
    };
    return known;
}

constexpr double kCorpusScore = 0.95;

TEST_P(DocxCorpusShareTest, EveryPackageLoadsWithTheTextOfItsReference)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    RegisterWordFormatReaders();
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".docx");
    int loaded = 0, share = 0;
    for (size_t i = GetParam(); i < files.size(); i += kCorpusShares, ++share) {
        const std::string name = files[i].filename().string();
        SCOPED_TRACE(name);
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = platform::Utf8ToWide(files[i].string());
        options.Format = dfDetect;
        if (!LoadDocument(*doc, options).Succeeded)
            continue;
        ++loaded;
        doc->UpdateListLabelsIfStale();
        const double score =
            CorpusWordScore(QString::fromUtf8(ReadCorpusFile(files[i].string() + ".ref.txt")),
                            QString::fromUtf8(DumpDocumentText(*doc)));
        const auto known = KnownDifferences().find(name);
        EXPECT_GE(score, known == KnownDifferences().end() ? kCorpusScore : known->second);
    }
    EXPECT_EQ(loaded, share);
    UnregisterWordFormatReaders();
}

// The known differences stay within a tenth of the corpus.
TEST_F(DocxCorpusTest, KnownDifferencesStayWithinTheThreshold)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    EXPECT_LE(KnownDifferences().size() * 10, CorpusFiles(folder, ".docx").size());
}

// The VML picture of this file floats 164.15pt right of the column and 19.8pt below its
// paragraph, 126.25pt by 187.35pt: laid out, it sits there on the first page.
TEST_F(DocxCorpusTest, AFloatingVmlPictureSitsWhereTheFileSaysOnItsPage)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    FontRegistryEnvironment::Ensure();
    const HeadlessDocumentServices services;
    RegisterWordFormatReaders();
    const std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    ASSERT_TRUE(OpenForRendering(*doc, (folder / "pandoc-docx-image_vml.docx").string()));
    PaginateAll(*doc);
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    const TShape &picture = *doc->Shape(1);
    EXPECT_EQ(picture.Props.WrapKind, kWrapNone);
    const int32_t left = 3283, top = 396, width = 2525, height = 3747; // the points in twips
    EXPECT_EQ(picture.Props.Rect, (ShapeRect{left, top, left + width, top + height}));
    const int32_t leftMargin = 1368; // the file's "w:pgMar"
    EXPECT_EQ(picture.PlacedRect.left, leftMargin + left);
    EXPECT_EQ(picture.PlacedRect.Width(), width);
    EXPECT_EQ(picture.PlacedRect.Height(), height);
    EXPECT_EQ(PageAt(*doc, 0)->Shapes, std::vector<ObjectHandle>{1});
    UnregisterWordFormatReaders();
}

// Files whose counts agree with the other reader's today; raise them as the reader improves.
constexpr StructureFloors kDocxStructureFloors = {
    .Tables = 19, .Notes = 9, .Pictures = 127, .Pages = 130};

TEST_F(DocxCorpusTest, TablesNotesPicturesAndPagesAgreeWithTheReference)
{
    RegisterWordFormatReaders();
    ExpectStructureAgreement("DOCX", {{"docx", ".docx"}, {"poi", ".docx"}}, kDocxStructureFloors);
    UnregisterWordFormatReaders();
}

} // namespace
