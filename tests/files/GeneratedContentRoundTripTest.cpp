// A drop cap read from RTF, a table of contents built by ocBuildTableOfContents and an index built
// by ocBuildIndex are written to RTF and read back to the same model; the page shows the letter and
// the entries.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"
#include "RtfWriterTestSupport.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/FieldNames.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/IndexBuild.h"
#include "editing/fields/TableOfContents.h"
#include "editing/text/TextOperationHandlers.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "tools/qmrtool/RenderCommand.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// Each test builds content with the editing operations, saves it, loads it again and compares the
// two documents through Describe, which leaves out handle numbers.
class GeneratedContentRoundTripTest : public RtfWriterTest
{
protected:
    void SetUp() override
    {
        // Ensure does its work for the first test only and returns at once for later ones, while
        // the services and registrations below are repeated for each test. The operations must be
        // registered before a test calls Perform with their requests.
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
        RegisterTextOperations();
        RegisterFormatOperationHandlers();
        RegisterBookmarkOperations();
        RegisterHyperlinkOperations();
        RegisterFieldUpdateOperations();
        RegisterTableOfContentsOperations();
    }

    static std::string Fixture()
    {
        // Binary mode keeps the bytes of the RTF as they are on disk. A file that cannot be opened
        // gives an empty string here, so the trouble shows only later, in the load or the checks
        // after it.
        std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/drop-cap-and-contents.rtf",
                         std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::unique_ptr<HeadlessDocumentServices> services;
};

// What the operations made, without handle numbers: each paragraph's text and style name
// (case aside), and each field's kind, type, range and code in text order.
std::vector<std::string> Describe(TDoc &doc)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        // The style is compared by name, so its index may differ between the two documents.
        // Lower-casing happens before the text is added, so the case of the text still counts. The
        // cast to unsigned char is needed because tolower is undefined for negative values.
        std::string line = platform::WideToUtf8(doc.Styles()[par.Attrs().Style].Name) + ":";
        for (char &c : line)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // The loop stops one short of Length, which leaves out the mark that ends the paragraph.
        for (int32_t at = 0; at + 1 < par.Length(); ++at)
            line += static_cast<char>(par.CharAt(at));
        out.push_back(line);
    }
    std::vector<ObjectHandle> fields;
    const int32_t last = doc.MainCount() - 1;
    // Fields are gathered kind by kind over the main text, from the start of its first paragraph
    // to the end of its last.
    for (uint8_t kind : {fkCode, fkBookmark, fkDropCap})
        CollectFieldsOfRanges(doc, nullptr, {{0, 0}, {last, doc.ParagraphAt(last)->Length()}}, kind,
                              255, fields);
    std::vector<std::string> described;
    for (ObjectHandle handle : fields) {
        TTextRange r;
        GetFieldRange(doc, handle, r);
        const TField &f = *doc.Field(handle);
        std::ostringstream line;
        line << r.Start.Par << ':' << r.Start.Offset << '-' << r.End.Par << ':' << r.End.Offset
             << " kind " << int(f.Kind) << " type " << int(f.Type) << ' '
             << platform::WideToUtf8(f.CodeText);
        // A drop cap's position, line count and distances are added to its line, so losing one of
        // them in RTF makes the descriptions differ.
        if (f.Kind == fkDropCap) {
            const DropCapRecord record = ReadDropCapRecord(f);
            line << int(record.Position) << ',' << int(record.Lines) << ',' << record.Distance
                 << ',' << record.VerticalOffset;
        }
        described.push_back(line.str());
    }
    // This sorts the lines as strings, not by number: "10:0" comes before "2:0". That is enough
    // for the comparison, as both documents are sorted the same way.
    std::sort(described.begin(), described.end());
    out.insert(out.end(), described.begin(), described.end());
    return out;
}

TEST_F(GeneratedContentRoundTripTest, DropCapAndTableOfContentsSurviveRtf)
{
    std::unique_ptr<TDoc> doc = Load(Fixture());
    // The fixture has to bring its own drop cap, as nothing in this test makes one.
    ASSERT_NE(doc->DropCapOfPar(2), kNoHandle);
    // The contents are built at the caret, so the field is looked for at the very start of the
    // document afterwards.
    SetPos(0, 0, doc->Caret);
    TTOC_Options options;
    options.DigitSwitchSet = 1;
    ASSERT_TRUE(Perform(*doc, TBuildTableOfContentsRequest{options}));
    TTextRange table;
    ASSERT_NE(FindField(*doc, {0, 0}, &table, fkCode, ftToc, nullptr), kNoHandle);
    // Both ends belong to the table, hence the added 1: paragraphs 0 to 2 make 3 entries.
    EXPECT_EQ(table.End.Par - table.Start.Par + 1, 3) << "three headings";

    const std::string rtf = Save(*doc);
    std::unique_ptr<TDoc> again = Load(rtf);
    EXPECT_EQ(Describe(*again), Describe(*doc)) << rtf;
    // Read once, the model then goes through RTF unchanged.
    EXPECT_EQ(DumpDocumentModel(*Load(Save(*again))), DumpDocumentModel(*again));

    PaginateAll(*again);
    QImage image;
    ASSERT_TRUE(PaintPageImage(*again, 0, image));
    // The picture is written only when the variable is set. Both tests use the same variable, so
    // run one at a time to keep its image.
    if (const char *out = std::getenv("QM_SAVE_RENDER"))
        image.save(out);
}

TEST_F(GeneratedContentRoundTripTest, IndexBuiltByCode80SurvivesRtf)
{
    // Only this test needs the index operations, so they are not part of SetUp. They must be
    // registered before the first Perform below.
    RegisterIndexOperations();
    std::unique_ptr<TDoc> doc = Load(Fixture());
    // The caret is put back for each key, so both entries are marked after the first character of
    // paragraph 2. The second key has a subentry after the colon and a switch for a bold page
    // number.
    for (const char16_t *key : {u"XE \"letter\"", u"XE \"contents:table\" \\b"}) {
        SetPos(2, 1, doc->Caret);
        WideString code = key;
        ASSERT_TRUE(Perform(*doc, TMarkIndexEntryRequest{code}));
    }
    const int32_t last = doc->MainCount() - 1;
    // Length less 1 is the place just before the last paragraph's end mark. The index is then
    // expected to start in a new paragraph, last + 1.
    SetPos(last, doc->ParagraphAt(last)->Length() - 1, doc->Caret);
    WideString index = u"INDEX \\h \"A\" \\c \"2\"";
    ASSERT_TRUE(Perform(*doc, TBuildIndexRequest{index}));
    ASSERT_NE(FindField(*doc, {last + 1, 0}, nullptr, fkCode, ftIndex, nullptr), kNoHandle);

    std::unique_ptr<TDoc> again = Load(Save(*doc));
    EXPECT_EQ(Describe(*again), Describe(*doc));

    // The index's page as the reloaded document paints it.
    PaginateAll(*again);
    QImage image;
    // The index was built at the end of the text, so the last page is the one to paint.
    ASSERT_TRUE(PaintPageImage(*again, PageCount(*again) - 1, image));
    if (const char *out = std::getenv("QM_SAVE_RENDER"))
        image.save(out);
}

} // namespace
