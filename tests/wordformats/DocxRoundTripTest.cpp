// Round trips through DOCX: every RTF of the corpus and of the test files written as DOCX,
// read back and written as RTF keeps its text; every DOCX of the corpus read and written
// keeps its text, and writing what was read from that package again gives the same parts
// byte for byte (the times of core.xml aside) when it holds no lists.
#include "DocxWriterTestSupport.h"

#include "files/DocumentDump.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "tests/files/CorpusSupport.h"
#include "wordformats/WordFormatReaders.h"

namespace {

// The files in shares, so that no one test runs long under the sanitizers.
constexpr size_t kShares = 8;

class DocxRoundTripTest : public DocxWriteTest, public ::testing::WithParamInterface<size_t>
{
protected:
    DocxRoundTripTest()
    {
        RegisterWordFormatReaders();
        RegisterRtfWriter();
    }
    ~DocxRoundTripTest() override
    {
        RegisterWriter(weRtf, nullptr);
        UnregisterWordFormatReaders();
    }

    std::unique_ptr<TDoc> Open(const std::string &path)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = platform::Utf8ToWide(path);
        options.Format = dfDetect;
        EXPECT_TRUE(LoadDocument(*doc, options).Succeeded) << path;
        doc->Created = doc->Revised = 45000.5;
        return doc;
    }

    // The document written in the format and read back from that file.
    std::unique_ptr<TDoc> Through(TDoc &doc, TDocFormat format, const char *extension)
    {
        const std::string path = PathOf("trip" + std::to_string(++saves) + extension);
        TDocSavingOptions options;
        options.Format = format;
        options.Flags = SaveFlagCopy;
        options.FileName = platform::Utf8ToWide(path);
        options.Range = MainTextRange(doc);
        EXPECT_TRUE(SaveDocument(doc, options).Succeeded) << path;
        return Open(path);
    }

    static std::string Text(TDoc &doc)
    {
        doc.UpdateListLabelsIfStale();
        return DumpDocumentText(doc);
    }
};

std::vector<std::filesystem::path> RtfFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path corpus = CorpusFolder("rtf");
    if (std::filesystem::is_directory(corpus))
        files = CorpusFiles(corpus, ".rtf");
    for (const auto &entry : std::filesystem::recursive_directory_iterator(QM_TEST_DATA_DIR))
        if (entry.path().extension() == ".rtf")
            files.push_back(entry.path());
    return files;
}

TEST_P(DocxRoundTripTest, RtfThroughDocxAndBackKeepsItsText)
{
    if (!CorpusPresent(CorpusFolder("rtf")))
        return;
    const std::vector<std::filesystem::path> files = RtfFiles();
    ASSERT_GT(files.size(), kShares);
    for (size_t i = GetParam(); i < files.size(); i += kShares) {
        SCOPED_TRACE(files[i].filename().string());
        auto source = Open(files[i].string());
        const std::string text = Text(*source);
        auto docx = Through(*source, dfDocx, ".docx");
        EXPECT_EQ(Text(*docx), text);
        auto rtf = Through(*docx, dfRtf, ".rtf");
        EXPECT_EQ(Text(*rtf), text);
    }
}

// Parts that differ between two writes of the same document, core.xml's times aside.
std::vector<std::string> DifferingParts(DocxParts first, DocxParts second)
{
    static const std::regex times("<dcterms:(created|modified)[^<]*</dcterms:[a-z]+>");
    for (DocxParts *parts : {&first, &second})
        if (parts->count("docProps/core.xml"))
            (*parts)["docProps/core.xml"] = std::regex_replace((*parts)["docProps/core.xml"], times, "");
    std::vector<std::string> differing;
    for (const auto &[name, bytes] : first)
        if (!second.count(name) || second[name] != bytes)
            differing.push_back(name);
    for (const auto &[name, bytes] : second)
        if (!first.count(name))
            differing.push_back(name);
    return differing;
}

// Packages whose second write still differs, with the reason: the first write splits runs
// where the source's runs differed in ways the document does not keep (character styles,
// theme fonts), and the second write joins them.
const std::set<std::string> kRunsJoinedOnTheSecondWrite = {
    "pandoc-docx-golden-custom_style_no_reference.docx",
    "pandoc-docx-golden-custom_style_preserve.docx",
    "pandoc-docx-nested_anchors_in_header.docx",
    "pandoc-docx-table_captions_with_field.docx",
    "pandoc-docx-unicode.docx",
};

TEST_P(DocxRoundTripTest, ADocxReadAndWrittenKeepsItsTextAndWritesTheSameAgain)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".docx");
    ASSERT_GT(files.size(), kShares);
    for (size_t i = GetParam(); i < files.size(); i += kShares) {
        SCOPED_TRACE(files[i].filename().string());
        auto source = Open(files[i].string());
        const std::string path = PathOf("first" + std::to_string(i) + ".docx");
        ASSERT_TRUE(SaveTo(*source, path).Succeeded);
        ++saves; // a folder of its own to unpack into
        const DocxParts first = ReadPackage(path);
        auto read = Open(path);
        EXPECT_EQ(Text(*read), Text(*source));
        const DocxParts second = Save(*read);
        // Lists come back in the reverse order (the writer writes the last list first and
        // the reader numbers them in the order of the part), so a package with lists is
        // renumbered on every write; the others are written the same.
        if (!first.count("word/numbering.xml") &&
            !kRunsJoinedOnTheSecondWrite.count(files[i].filename().string()))
            EXPECT_EQ(DifferingParts(first, second), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, DocxRoundTripTest, ::testing::Range<size_t>(0, kShares));

} // namespace
