// The plain-text writer: exact bytes for each encoding and line-end style, list labels,
// tables, breaks, characters a code page lacks, and copies to memory.
#include "SaveTestSupport.h"

#include "document/TDocOpeningOptions.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/text/PlainTextWriter.h"
#include "files/text/TextEncodings.h"

namespace {

using namespace std::string_literals;

// Loads documents from memory as plain text or RTF, saves them as plain text and compares the
// complete output byte for byte. Load makes the document, Options describes a save of its whole
// main text, and SaveToFile and SaveToMemory add their own destination to a copy of those options.
// Saving needs the registered writer and list labels need the editing answers, so the fixture sets
// up both for as long as it lives.
constexpr const char *kTwoParagraphs = "ab\ncd";
// Two lists of one level each: ls1 labels its paragraphs with a star, ls2 with the number and a
// full stop. In each leveltext the first escaped byte is the length of the label and \'00 the
// place of the number. The last paragraph has no \ls and so no label.
constexpr const char *kListsRtf =
    "{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23{\\leveltext \\'01*;}"
    "{\\levelnumbers;}}\\listid1}{\\list\\listsimple{\\listlevel\\levelnfc0{\\leveltext "
    "\\'02\\'00.;}{\\levelnumbers \\'01;}}\\listid2}}{\\*\\listoverridetable{\\listoverride"
    "\\listid1\\listoverridecount0\\ls1}{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
    "\\pard\\ls1 dot\\par\\pard\\ls2 one\\par\\pard\\ls2 two\\par\\pard plain\\par}";
constexpr const char *kTableRtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
                                  "\\trowd\\cellx1000\\cellx2000\\intbl C\\cell D\\cell\\row}";

class PlainTextWriterTest : public SaveTest
{
protected:
    PlainTextWriterTest() { RegisterPlainTextWriter(); }
    ~PlainTextWriterTest() override { RegisterWriter(wePlainText, nullptr); }

    // Labels are computed as the program computes them.
    DocumentEditingAnswers editing_;
    // Must stay below editing_: members are destroyed in reverse order, so the installation ends
    // before the object it refers to.
    ScopedDocumentEditing installedEditing_{editing_};

    std::unique_ptr<TDoc> Load(const std::string &bytes, int32_t format)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Source = 1;
        options.Format = format;
        // The document is read from the caller's string without a copy being made here, so the
        // string has to last until LoadDocument returns.
        options.Buffer = reinterpret_cast<const uint8_t *>(bytes.data());
        options.BufferLength = static_cast<int32_t>(bytes.size());
        EXPECT_TRUE(LoadDocument(*doc, options));
        return doc;
    }

    // The range is measured on the document passed in, so the result fits only that document and
    // only while its text stays as it is.
    static TDocSavingOptions Options(const TDoc &doc, int32_t encoding, uint8_t lineEnds)
    {
        TDocSavingOptions options;
        options.Format = dfText;
        options.Range = MainTextRange(doc);
        options.TextEncoding = encoding;
        options.LineEndStyle = lineEnds;
        options.Flags = SaveFlagCopy;
        return options;
    }

    std::string SaveToFile(TDoc &doc, const TDocSavingOptions &given)
    {
        TDocSavingOptions options = given;
        options.FileName = platform::Utf8ToWide(PathOf("out.txt"));
        EXPECT_TRUE(SaveDocument(doc, options));
        return ReadFile(PathOf("out.txt"));
    }

    static std::string SaveToMemory(TDoc &doc, const TDocSavingOptions &given)
    {
        TMemory target;
        TDocSavingOptions options = given;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        EXPECT_TRUE(SaveDocument(doc, options));
        // The bytes are copied out before target is destroyed, and with their length, because
        // UTF-16 output contains zeros.
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }
};

// What a document becomes in a file: the mark of the encoding, its units, the line ends
// of the style, and no line end after the last paragraph.
TEST_F(PlainTextWriterTest, FilesGetTheExactBytesOfEncodingAndStyle)
{
    const struct
    {
        const char *name;
        // Text sources are read as UTF-8 with LF line ends, so CR LF, CR or LF CR in the output
        // comes from the options and not from the source.
        std::string source;
        int32_t format;
        int32_t encoding;
        uint8_t lineEnds;
        // The suffix s keeps the zeros of UTF-16: the little-endian case is 14 bytes, of which a
        // bare literal would leave 3. Table cells are parted by tabs, and the last row keeps its
        // line end. A page break becomes \x0C, while line and column breaks both become line ends.
        // A character the code page lacks turns into "?", like ü in Windows-1251, where Ж is \xC6
        // and € is \x88; the non-breaking hyphen becomes \x10 instead.
        std::string bytes;
    } cases[] = {
        {"UTF-8", kTwoParagraphs, dfText, teUtf8, leCrLf, "ab\r\ncd"},
        {"UTF-8 with mark", kTwoParagraphs, dfText, teUtf8WithMark, leCrLf,
         "\xEF\xBB\xBF"
         "ab\r\ncd"},
        {"UTF-16", kTwoParagraphs, dfText, teUtf16LittleEndian, leCrLf,
         "\xFF\xFE"
         "a\0b\0\r\0\n\0c\0d\0"s},
        {"UTF-16 big-endian", kTwoParagraphs, dfText, teUtf16BigEndian, leCrLf,
         "\xFE\xFF\0a\0b\0\r\0\n\0c\0d"s},
        {"CR only", kTwoParagraphs, dfText, teUtf8, leCr, "ab\rcd"},
        {"LF only", kTwoParagraphs, dfText, teUtf8, leLf, "ab\ncd"},
        {"LF CR", kTwoParagraphs, dfText, teUtf8, leLfCr, "ab\n\rcd"},
        {"UTF-16 LF CR", kTwoParagraphs, dfText, teUtf16LittleEndian, leLfCr,
         "\xFF\xFE"
         "a\0b\0\n\0\r\0c\0d\0"s},
        {"list labels", kListsRtf, dfRtf, teUtf8, leLf, "* dot\n1. one\n2. two\nplain"},
        {"table", kTableRtf, dfRtf, teUtf8, leCrLf, "A\tB\r\nC\tD\r\n"},
        {"breaks", "{\\rtf1 a\\page b\\line c\\column d\\tab e}", dfRtf, teUtf8, leLf,
         "a\x0C"
         "b\nc\nd\te"},
        {"specials", "{\\rtf1 a\\~b\\_c\\-d}", dfRtf, teUtf8, leLf,
         "a\xC2\xA0"
         "b\xE2\x80\x91"
         "c\xC2\xAD"
         "d"},
        {"specials in a code page", "{\\rtf1 a\\~b\\_c\\-d}", dfRtf, teWestern, leLf,
         "a\xA0"
         "b\x10"
         "c\xAD"
         "d"},
        {"supplementary character", "\xF0\x9F\x98\x80", dfText, teUtf8, leCrLf, "\xF0\x9F\x98\x80"},
        {"Windows-1251", "\xD0\x96\xC3\xBC\xE2\x82\xAC", dfText, 5, leCrLf, "\xC6?\x88"},
        {"Windows-1252", "caf\xC3\xA9 \xD0\x96", dfText, teWestern, leCrLf, "caf\xE9 ?"},
    };
    for (const auto &c : cases) {
        const auto doc = Load(c.source, c.format);
        EXPECT_EQ(SaveToFile(*doc, Options(*doc, c.encoding, c.lineEnds)), c.bytes) << c.name;
    }
}

// A copy to memory keeps the last paragraph's mark, and has no mark and no labels; a
// range that starts inside a paragraph gives it no label.
TEST_F(PlainTextWriterTest, CopiesAndPartsOfParagraphsGoWithoutLabels)
{
    const auto lists = Load(kListsRtf, dfRtf);
    // The encoding asks for a mark on purpose: the copy to memory has to leave it out, while the
    // file saved below with the same options has to begin with it.
    TDocSavingOptions options = Options(*lists, teUtf8WithMark, leCrLf);
    EXPECT_EQ(SaveToMemory(*lists, options), "dot\r\none\r\ntwo\r\nplain\r\n");
    // Starting at offset 1 cuts the "d" of "dot", so that paragraph loses its star as well. The
    // paragraphs after it are whole and keep "1." and "2.". The copy to memory above needs the
    // full range and has to come before this change.
    options.Range.Start.Offset = 1;
    EXPECT_EQ(SaveToFile(*lists, options), "\xEF\xBB\xBF"
                                           "ot\r\n1. one\r\n2. two\r\nplain");
}

} // namespace
