#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "files/FileFailures.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfReader.h"
#include "tests/support/WriteProtection.h"

#include <fcntl.h>

namespace {

class DocumentLoaderTest : public LoadTest
{
protected:
    // A context reading the file through the loader's buffer, after the first fill.
    struct OpenFile
    {
        std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        TLoadContext context{*doc, options};
        ~OpenFile()
        {
            ::close(context.FileHandle);
            ReleaseScratchMemory(std::move(context.ReadBuffer));
        }
    };

    void Open(OpenFile &file, const std::string &bytes)
    {
        TLoadContext &context = file.context;
        context.FileHandle = ::open(WriteFile(bytes).c_str(), O_RDONLY);
        context.FileSize = static_cast<int64_t>(bytes.size());
        context.ReadBuffer = AcquireScratchMemory();
        context.ReadPos = context.End = context.ReadBuffer->Data();
        LoaderFillBuffer(context);
    }

    int32_t Detect(const std::string &bytes)
    {
        OpenFile file;
        Open(file, bytes);
        return DetectFormat(file.context);
    }
};

TEST_F(DocumentLoaderTest, RefillAtTheChunkSize)
{
    OpenFile exact;
    Open(exact, std::string(32768, 'x'));
    EXPECT_TRUE(exact.context.SourceExhausted);
    EXPECT_EQ(exact.context.End - exact.context.ReadPos, 32768);

    OpenFile over;
    Open(over, std::string(32768, 'x') + "y");
    TLoadContext &context = over.context;
    EXPECT_FALSE(context.SourceExhausted);
    context.ReadPos = context.End - 10; // a reader stopped 10 bytes before the end
    LoaderFillBuffer(context);
    EXPECT_TRUE(context.SourceExhausted);
    EXPECT_EQ(context.End - context.ReadPos, 11);
    EXPECT_EQ(context.End[-1], 'y');
    EXPECT_EQ(context.End[0], 0);
    EXPECT_EQ(context.BufferFileOffset, 32758);
}

TEST_F(DocumentLoaderTest, KeywordAcrossTheRefillIsSeenWhole)
{
    for (int shift = 0; shift < 8; ++shift) {
        const std::string head = "{\\rtf1 ";
        const std::string text(32768 - head.size() - 2 - shift, 'a');
        const std::string rtf = head + text + "\\par b}";
        TDocOpeningOptions options;
        options.Format = dfRtf;
        bool ok = false;
        const auto doc = LoadFile(WriteFile(rtf), options, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(doc->MainCount(), 2) << shift;
        EXPECT_EQ(DumpDocumentText(*doc), text + "\nb\n");
    }
}

TEST_F(DocumentLoaderTest, DetectionTable)
{
    std::string write(128, '\0');
    write[0] = '\x31', write[1] = '\xBE', write[5] = '\xAB', write[96] = 1;
    std::string noPages = write;
    noPages[96] = 0;
    const std::string encrypted = std::string(EncryptedFormatPrefix);
    struct Case
    {
        std::string bytes;
        int32_t format;
    };
    const Case cases[] = {
        {"{\\rtf", dfText},
        {"{\\rtf1", dfRtf},
        {" {\\rtf1", dfText},
        {"\xEF\xBB\xBF{\\rtf1", dfText},
        {encrypted + std::string(48, 'x'), dfText},
        {encrypted + std::string(49, 'x'), dfEncrypted},
        {write, dfWrite},
        {write.substr(0, 127), dfText},
        {write + std::string(1, '\0'), dfText},
        {write + write, dfWrite},
        {noPages, dfText},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), dfDoc},
        {std::string("PK\x03\x04", 4) + std::string(40, '\0'), dfText},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Detect(c.bytes), c.format) << c.bytes.size() << " bytes";
}

TEST_F(DocumentLoaderTest, FormatsWithoutReaderAreRefused)
{
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = true;
    LoadFile(WriteFile("plain text"), options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(options.Format, dfText);
}

TEST_F(DocumentLoaderTest, WrongGivenFormatAsksAndDeclines)
{
    // The quiet message box answers No to the question whether to detect.
    TDocOpeningOptions options;
    options.Format = dfDoc;
    bool ok = true;
    const auto doc = LoadFile(WriteFile("{\\rtf1 x}"), options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(options.Format, -1);
    EXPECT_FALSE(lastLoad.Failure) << "the declined question was all the user needed";
}

TEST_F(DocumentLoaderTest, MissingFileFails)
{
    TDocOpeningOptions options;
    bool ok = true;
    LoadFile("/nonexistent/qm-missing.rtf", options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(lastLoad.Failure) << "the user cancelled the retry of the open";
}

// Each file that cannot be opened comes back with the reason, for the caller to show.
TEST_F(DocumentLoaderTest, AFileThatCannotBeReadSaysWhy)
{
    const std::string data = QM_TEST_DATA_DIR "/";
    const std::string deep =
        "{\\rtf1" + std::string(MaxRtfGroupDepth + 1, '{') + std::string(MaxRtfGroupDepth + 2, '}');
    struct Case
    {
        std::string path;
        int32_t textId;
        std::u16string format; // the second argument, when the text names the format
    };
    const Case cases[] = {
        {WriteFile("Dear reader"), kTextCannotReadFormat, u"Plain Text"},
        {data + "word-package.docx", kTextCannotReadFormat, u"MS Word DOCX"},
        {data + "text-package.odt", kTextCannotReadFormat, u"OpenDocument ODF"},
        {data + "compound-file.doc", kTextCannotReadFormat, u"MS Word DOC"},
        {WriteFile(""), kTextEmptyFile, u""},
        {WriteFile(deep), kTextDamagedFile, u""}, // groups nested deeper than the limit
    };
    for (const Case &c : cases) {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = true;
        LoadFile(c.path, options, &ok);
        EXPECT_FALSE(ok) << c.path;
        ASSERT_TRUE(lastLoad.Failure) << c.path;
        EXPECT_EQ(lastLoad.Failure->textId, c.textId) << c.path;
        std::vector<WideString> args = {std::u16string(c.path.begin(), c.path.end())};
        if (!c.format.empty())
            args.push_back(c.format);
        EXPECT_EQ(lastLoad.Failure->args, args) << c.path;
    }
}

TEST_F(DocumentLoaderTest, AFileThatMayNotBeWrittenOpensReadOnly)
{
    const std::string path = WriteFile("{\\rtf1 locked\\par}");
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    EXPECT_FALSE(LoadFile(path, options, &ok)->StateFlag(sfReadOnly));
    WriteProtection locked(path);
    if (!locked.Applied())
        GTEST_SKIP() << "the file system does not let the test protect a file";
    const auto doc = LoadFile(path, options, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(doc->StateFlag(sfReadOnly));
}

TEST_F(DocumentLoaderTest, FileLoadNamesTheDocument)
{
    TDocOpeningOptions options;
    options.Format = dfDetect;
    const std::string path = WriteFile("{\\rtf1 one\\par two\\par}");
    bool ok = false;
    const auto doc = LoadFile(path, options, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(options.Format, dfRtf);
    EXPECT_EQ(doc->Path(), std::u16string(path.begin(), path.end()));
    // The empty paragraph after the last mark joins the one before it.
    EXPECT_EQ(doc->MainCount(), 2);
    EXPECT_EQ(options.ParagraphsRead, 2);
}

TEST_F(DocumentLoaderTest, MemoryLoadKeepsTheNameAndCountsOnlyEndedParagraphs)
{
    auto doc = NewDocumentWithoutWindow();
    doc->SetPath(u"keep.rtf");
    const std::string rtf = "{\\rtf1 one\\par open";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options));
    EXPECT_EQ(doc->Path(), u"keep.rtf");
    EXPECT_EQ(doc->MainCount(), 2);
    EXPECT_EQ(options.ParagraphsRead, 1);
    EXPECT_EQ(doc->ParagraphAt(1)->LastChar(), u'n');
}

TEST_F(DocumentLoaderTest, DocumentsToCompleteGainAFinalMark)
{
    auto doc = NewDocumentWithoutWindow();
    doc->SetStateFlag(sfCompleteLastPar, true);
    const std::string rtf = "{\\rtf1 one\\par open}";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options));
    EXPECT_EQ(options.ParagraphsRead, 2);
    EXPECT_EQ(doc->ParagraphAt(1)->LastChar(), scParMark);
}

TEST(ReaderToolkit, NormalizeLanguageId)
{
    EXPECT_EQ(NormalizeLanguageId(300), 1024);
    EXPECT_EQ(NormalizeLanguageId(5), 1029);
    EXPECT_EQ(NormalizeLanguageId(1033), 1033);
}

} // namespace
