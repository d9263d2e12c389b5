/*
 * Tests loading from the buffer upwards: refilling it, detecting a file's format, and running
 * whole loads from files and from memory. The low-level tests build a load context by hand and
 * call the loader's functions on it. The others go through LoadFile or LoadDocument and check the
 * document, the options written back and any failure reported. Readers and the caller's questions
 * are state that lasts beyond one load, so tests that loop over cases set or clear them for each
 * case.
 */
#include "LoadTestSupport.h"
#include "embedded/UITextIds.h"

#include "document/TInlineCode.h"
#include "files/FileFailures.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderRegistry.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfReader.h"
#include "foundation/TempFiles.h"
#include "platform/LittleEndian.h"
#include "platform/Unicode.h"
#include "platform/compoundfile/CompoundFileWriter.h"
#include "tests/support/WriteProtection.h"

#include <fcntl.h>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

// A compound file whose "WordDocument" stream starts with the given wIdent and nFib.
std::string WordStorage(uint16_t ident, uint16_t fib)
{
    platform::CompoundFileWriter writer;
    // Zero-filled to the full header size, so only the two fields written below differ between the
    // storages: the ident at offset 0 and the version at offset 2, low byte first.
    std::string header(kWordFileHeaderSize, '\0');
    platform::WriteLittleEndian16(header.data(), ident);
    platform::WriteLittleEndian16(header.data() + 2, fib);
    writer.CreateStream(u"WordDocument")->Write(header);
    return writer.Serialize();
}

class DocumentLoaderTest : public LoadTest
{
protected:
    // A context reading the file through the loader's buffer, after the first fill.
    struct OpenFile
    {
        // The order of these members matters: the context is built from the document and the
        // options, so both must be initialised before it.
        std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        TLoadContext context{*doc, options};
        ~OpenFile()
        {
            ::close(context.FileHandle);
            // Hands the buffer taken in Open back, so each OpenFile must have gone through Open.
            ReleaseScratchMemory(std::move(context.ReadBuffer));
        }
    };

    // Puts the context in the state a load has before its first read, then fills it. The read
    // position and the end both start at the buffer's beginning, meaning that no unread bytes are
    // carried over.
    void Open(OpenFile &file, const std::string &bytes)
    {
        TLoadContext &context = file.context;
        context.FileHandle = ::open(WriteFile(bytes).c_str(), O_RDONLY);
        context.FileSize = static_cast<int64_t>(bytes.size());
        context.ReadBuffer = AcquireScratchMemory();
        context.ReadPos = context.End = context.ReadBuffer->Data();
        LoaderFillBuffer(context);
    }

    // Uses a fresh context for each call, because detection leaves its findings in the context.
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
    // A file of exactly one chunk must be known to be exhausted after the first fill, without
    // another fill that brings nothing.
    EXPECT_TRUE(exact.context.SourceExhausted);
    EXPECT_EQ(exact.context.End - exact.context.ReadPos, 32768);

    OpenFile over;
    Open(over, std::string(32768, 'x') + "y");
    TLoadContext &context = over.context;
    EXPECT_FALSE(context.SourceExhausted);
    context.ReadPos = context.End - 10; // a reader stopped 10 bytes before the end
    // A refill keeps the unread tail and appends what follows: 10 bytes left plus the final "y"
    // make 11. The buffer now starts at file offset 32768 - 10 = 32758, and a zero follows the
    // data.
    LoaderFillBuffer(context);
    EXPECT_TRUE(context.SourceExhausted);
    EXPECT_EQ(context.End - context.ReadPos, 11);
    EXPECT_EQ(context.End[-1], 'y');
    EXPECT_EQ(context.End[0], 0);
    EXPECT_EQ(context.BufferFileOffset, 32758);
}

TEST_F(DocumentLoaderTest, KeywordAcrossTheRefillIsSeenWhole)
{
    // Moves the keyword across the chunk's end one byte at a time. With shift 0 the first chunk
    // ends after "\p", with shift 2 right after "\par", and with shift 5 the file fills the chunk
    // exactly. A keyword cut in two would change the paragraph count or leave letters in the text.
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
    // The smallest header accepted as a Write file. Its length counts as well: 128 and 256 bytes
    // pass in the table, while 127 and 129 are plain text, as is a header with byte 96 cleared.
    write[0] = '\x31', write[1] = '\xBE', write[5] = '\xAB', write[96] = 1;
    std::string noPages = write;
    noPages[96] = 0;
    // The prefix alone is not enough: 49 bytes must follow it, and with 48 the file is text.
    const std::string encrypted = std::string(kEncryptedFormatPrefix);
    struct Case
    {
        std::string bytes;
        int32_t format;
    };
    // Whatever fails its format's test falls back to plain text. RTF needs "{\rtf1" at the very
    // first byte, so a leading space or a byte-order mark defeats it. For Word storages the ident
    // must be a known one, and with 0xA5DC version 101 passes while 100 does not.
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
        // A compound file is DOC only when it holds a Word document stream.
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), dfText},
        {WordStorage(0xA5EC, 193), dfDoc},
        {WordStorage(0xA5DC, 101), dfDoc},
        {WordStorage(0xA5DC, 100), dfText},
        {WordStorage(0x1234, 193), dfText},
        {std::string("PK\x03\x04", 4) + std::string(40, '\0'), dfText},
    };
    // The length is printed on failure because many of the cases hold unprintable bytes.
    for (const Case &c : cases)
        EXPECT_EQ(Detect(c.bytes), c.format) << c.bytes.size() << " bytes";
}

// A storage of another program (a spreadsheet) is let go: the tests after it read on from
// where the first fill left the file, and the test runs only once.
TEST_F(DocumentLoaderTest, ForeignStorageLeavesTheReadPositionAsItWas)
{
    platform::CompoundFileWriter writer;
    writer.CreateStream(u"Workbook")->Write(std::string(5000, 'w'));
    OpenFile file;
    Open(file, writer.Serialize());
    const uint8_t *readPos = file.context.ReadPos;
    // The descriptor's own offset is noted beside the buffer position, since looking into the
    // storage could move either, and the next fill would then read from the wrong place.
    const off_t filePos = ::lseek(file.context.FileHandle, 0, SEEK_CUR);
    EXPECT_FALSE(DetectWordStorage(file.context));
    EXPECT_EQ(file.context.ReadPos, readPos);
    EXPECT_EQ(::lseek(file.context.FileHandle, 0, SEEK_CUR), filePos);
    EXPECT_FALSE(file.context.WordStorage);
    // The refusal is remembered in the context, with no storage kept.
    EXPECT_EQ(file.context.WordStorageState, 2);

    OpenFile word;
    Open(word, WordStorage(0xA5EC, 193));
    EXPECT_TRUE(DetectWordStorage(word.context));
    // The second call must give the same answer from what the first one found, with the storage
    // and its header still in the context.
    EXPECT_TRUE(DetectWordStorage(word.context));
    ASSERT_TRUE(word.context.WordStorage);
    EXPECT_EQ(word.context.WordFileHeader.size(), kWordFileHeaderSize);
}

TEST_F(DocumentLoaderTest, FormatsWithoutReaderAreRefused)
{
    TDocOpeningOptions options;
    options.Format = dfDetect;
    // Starts as true so that the refusal has to change it.
    bool ok = true;
    // No DOC reader is registered in the files layer alone.
    LoadFile(WriteFile(WordStorage(0xA5EC, 193)), options, &ok);
    EXPECT_FALSE(ok);
    // Detection still reports what it found, although the load then fails for lack of a reader.
    EXPECT_EQ(options.Format, dfDoc);
}

// A file not valid in the format given is read in its real format only when the caller's
// question says so; a declined question is all the user needs to hear.
TEST_F(DocumentLoaderTest, WrongGivenFormatAsksWhetherToDetect)
{
    const struct
    {
        const char *name;
        std::optional<bool> answer; // none: nobody to ask
        bool loaded;
        int32_t format;
    } cases[] = {
        {"nobody to ask", std::nullopt, false, -1},
        {"no", false, false, -1},
        {"yes", true, true, dfRtf},
    };
    const std::string path = WriteFile("{\\rtf1 x}");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AnsiString> asked;
        // The questions belong to the fixture, so the previous case's answer must be cleared
        // before this one.
        questions.detectRealFormat = nullptr;
        if (c.answer)
            questions.detectRealFormat = [&](const AnsiString &question) {
                asked.push_back(question);
                return *c.answer;
            };
        TDocOpeningOptions options;
        options.Format = dfDoc;
        // Starts as the opposite of the expected result, so a load that never sets it is noticed.
        bool ok = !c.loaded;
        LoadFile(path, options, &ok);
        EXPECT_EQ(ok, c.loaded);
        // A refused load leaves -1 here in place of the format asked for; an accepted one leaves
        // the format detected.
        EXPECT_EQ(options.Format, c.format);
        // No failure is reported even when nothing was loaded, whether the question was declined
        // or there was nobody to ask.
        EXPECT_FALSE(lastLoad.Failure);
        EXPECT_EQ(asked.size(), c.answer ? 1u : 0u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], "File \"" + path +
                                    "\" is not a valid file in format \"MS Word DOC\". Attempt "
                                    "to detect real format of the file?");
        }
    }
}

// A file that cannot be opened is tried again while the caller's question says Retry;
// Cancel ends the load without a message, and without a question the load fails with
// the message that says so.
TEST_F(DocumentLoaderTest, AFileThatCannotBeOpenedAsksRetryOrCancel)
{
    const std::string path = WriteFile(""); // removed before each case
    const struct
    {
        const char *name;
        bool asked;
        // One entry for each question, so its length is also the number of failed opens expected.
        std::vector<bool> answers; // on each failed open
        bool loaded;
        bool failure;
    } cases[] = {
        {"nobody to ask", false, {}, false, true},
        {"cancel", true, {false}, false, false},
        {"retry after the file appeared", true, {true}, true, false},
        {"retry, then cancel", true, {true, false}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::vector<UserMessage> asked;
        questions.retryOpening = nullptr;
        if (c.asked)
            questions.retryOpening = [&](const UserMessage &failure) {
                asked.push_back(failure);
                // The first question takes the first answer, the second the next, and so on.
                const bool retry = c.answers[asked.size() - 1];
                // The file is created before Retry is returned, so the next attempt finds it. In
                // the case that ends with Cancel it stays missing, and the second attempt fails
                // too.
                if (retry && c.loaded)
                    std::ofstream(path) << "{\\rtf1 found\\par}";
                return retry;
            };
        TDocOpeningOptions options;
        bool ok = !c.loaded;
        LoadFile(path, options, &ok);
        EXPECT_EQ(ok, c.loaded);
        EXPECT_EQ(asked.size(), c.answers.size());
        // Each question, and the final failure if there is one, must carry this text with the path
        // as its argument.
        const UserMessage cannotOpen{kTextCannotOpenFile, {platform::Utf8ToWide(path)}};
        for (const UserMessage &failure : asked) {
            EXPECT_EQ(failure.textId, cannotOpen.textId);
            EXPECT_EQ(failure.args, cannotOpen.args);
        }
        // Must stop the test on a mismatch, because the failure is dereferenced below.
        ASSERT_EQ(lastLoad.Failure.has_value(), c.failure);
        if (c.failure) {
            EXPECT_EQ(lastLoad.Failure->textId, cannotOpen.textId);
            EXPECT_EQ(lastLoad.Failure->args, cannotOpen.args);
        }
    }
}

// What a reader meets in a file ends the load as a damaged file, and a failed read of the
// source as a read error even when the reader went on; a fault of the program itself is
// no property of the file and reaches the caller as it is, with the file closed and the
// document no longer loading.
TEST_F(DocumentLoaderTest, OnlyTheReadersOwnFailuresMeanADamagedFile)
{
    // Each case installs a small reader that ends in its own way. Where propagated is set, no
    // result comes back and the text id is unused.
    const struct
    {
        const char *name;
        TReaderProc reader;
        int32_t textId;
        const char *propagated = nullptr; // what() of the exception the caller gets
    } cases[] = {
        {"a reader that fails", [](TLoadContext &) { return false; },
         kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged},
        {"a reader's own failure",
         [](TLoadContext &) -> bool { throw ReaderFailure("no sense in it"); },
         kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged},
        {"a limit of the file", [](TLoadContext &) -> bool { throw RtfLimitError("too deep"); },
         kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged},
        {"success claimed after a failed read",
         [](TLoadContext &context) {
             // The reader claims success, yet the flag it leaves in the context must win and turn
             // the load into a read error.
             context.ReadFailed = true;
             return true;
         },
         kTextErrorReadingFile},
        {"a logic error", [](TLoadContext &) -> bool { throw std::logic_error("a fault"); }, 0,
         "a fault"},
        {"memory running out", [](TLoadContext &) -> bool { throw std::bad_alloc(); }, 0,
         "std::bad_alloc"},
    };
    // Counts the process's open descriptors. Listing the folder opens one itself, but it is in
    // both counts and cancels out in the comparison.
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const std::string path = QM_TEST_DATA_DIR "/word-package.docx";
    // Detection unpacks the package into the run's temporary folder, whose first use keeps
    // a descriptor open for the rest of the run.
    GetTempFolder();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Detection finds the DOCX format in the test file, so the load arrives at this reader.
        RegisterReader(dfDocx, c.reader);
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Format = dfDetect;
        options.FileName = platform::Utf8ToWide(path);
        const auto openBefore = openDescriptors();
        // Stays empty when LoadDocument throws, which tells an exception apart from a failed
        // result.
        std::optional<FileResult> result;
        std::string propagated;
        try {
            result = LoadDocument(*doc, options);
        } catch (const std::exception &e) {
            propagated = e.what();
        }
        // Done before the checks, since a failing ASSERT would leave the test and keep this reader
        // registered for later ones.
        RegisterReader(dfDocx, nullptr);
        // This and the loading flag hold for returned failures and for exceptions alike, so they
        // are checked before the two kinds part.
        EXPECT_EQ(openDescriptors(), openBefore);
        EXPECT_FALSE(doc->StateFlag(sfLoading));
        if (c.propagated) {
            EXPECT_EQ(propagated, c.propagated);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_FALSE(*result);
        ASSERT_TRUE(result->Failure);
        EXPECT_EQ(result->Failure->textId, c.textId);
    }
}

TEST_F(DocumentLoaderTest, AFileThatMayNotBeWrittenOpensReadOnly)
{
    const std::string path = WriteFile("{\\rtf1 locked\\par}");
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    // The same file is loaded first without protection, so the flag seen later can only come from
    // the protection.
    EXPECT_FALSE(LoadFile(path, options, &ok)->StateFlag(sfReadOnly));
    // Has to stay in scope until the second load is done.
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
    // Widening the path byte by byte equals decoding it only while the path is plain ASCII.
    EXPECT_EQ(doc->Path(), std::u16string(path.begin(), path.end()));
    // The empty paragraph after the last mark joins the one before it.
    EXPECT_EQ(doc->MainCount(), 2);
    EXPECT_EQ(options.ParagraphsRead, 2);
}

TEST_F(DocumentLoaderTest, MemoryLoadKeepsTheNameAndCountsOnlyEndedParagraphs)
{
    auto doc = NewDocumentWithoutWindow();
    doc->SetPath(u"keep.rtf");
    // The text stops without a closing brace or a last paragraph mark, and the load must still
    // succeed.
    const std::string rtf = "{\\rtf1 one\\par open";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options));
    EXPECT_EQ(doc->Path(), u"keep.rtf");
    EXPECT_EQ(doc->MainCount(), 2);
    // The document has two paragraphs, but "open" never got its mark, so only "one" counts as
    // read; the last character of "open" is still its letter "n".
    EXPECT_EQ(options.ParagraphsRead, 1);
    EXPECT_EQ(doc->ParagraphAt(1)->LastChar(), u'n');
}

TEST_F(DocumentLoaderTest, AMemoryBufferAskedToBeDetectedIsReadInTheFormatFound)
{
    struct Case
    {
        std::string bytes;
        int32_t asked;
        int32_t read;
    };
    // The first two cases ask for detection. The HTML case names its mode itself and must find it
    // unchanged afterwards.
    const Case cases[] = {
        {"{\\rtf1 one\\par two\\par}", dfDetect, dfRtf},
        {"plain words", dfDetect, dfText},
        {"<html><body><p>a page</p></body></html>", kHtmlLoadMode, kHtmlLoadMode},
    };
    for (const Case &c : cases) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(c.bytes.data()),
                     static_cast<int32_t>(c.bytes.size()));
        options.Format = c.asked;
        ASSERT_TRUE(LoadDocument(*doc, options)) << c.bytes;
        EXPECT_EQ(options.Format, c.read) << c.bytes;
    }
}

TEST_F(DocumentLoaderTest, DocumentsToCompleteGainAFinalMark)
{
    auto doc = NewDocumentWithoutWindow();
    // Must be set before loading, as the load itself adds the mark.
    doc->SetStateFlag(sfCompleteLastPar, true);
    const std::string rtf = "{\\rtf1 one\\par open}";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options));
    // Completing the last paragraph makes it count as ended: 2 here, where the unfinished text
    // without this flag gives 1.
    EXPECT_EQ(options.ParagraphsRead, 2);
    EXPECT_EQ(doc->ParagraphAt(1)->LastChar(), scParMark);
}

TEST(ReaderToolkit, NormalizeLanguageId)
{
    // An id out of range becomes 1024. A bare language number such as 5 gains 1024, giving 1029,
    // and a complete id such as 1033 passes unchanged.
    EXPECT_EQ(NormalizeLanguageId(300), 1024);
    EXPECT_EQ(NormalizeLanguageId(5), 1029);
    EXPECT_EQ(NormalizeLanguageId(1033), 1033);
}

} // namespace
