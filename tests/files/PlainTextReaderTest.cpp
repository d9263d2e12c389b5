// The plain-text reader: encodings told from the bytes, the question asked when they do
// not tell, paragraphs and special characters, and the line-end style found.
#include "LoadTestSupport.h"
#include "PlainTextSupport.h"

#include "files/DialogMemory.h"
#include "files/LoadStateFlags.h"
#include "files/text/TextEncodingChoice.h"
#include "files/text/TextEncodings.h"
#include "platform/CodePage.h"

namespace {

// Feeds byte strings to the plain-text reader and checks the paragraphs, encoding, line-end style
// and questions that result. ReadBytes stores the bytes in a file and ReadFile opens it with the
// format left to detection, while the memory test calls LoadDocument itself. TextQuestionHost
// records each question's preselected entry and replies with its current answer. Answers also
// outlast a load: the same file is not asked about again until ForgetTextEncodingChoice is called,
// so the order of loads and resets matters.
constexpr int32_t kGreekLcid = 0x0408;
constexpr int32_t kRussianLcid = 0x0419;
constexpr int32_t kEnglishLcid = 0x0409;

// Calling value() makes text that cannot be converted fail the test at once, instead of feeding it
// empty bytes.
std::string CodePageBytes(int32_t codePage, std::u16string_view text)
{
    return platform::WideToCodePage(codePage, text).value();
}

class PlainTextReaderTest : public LoadTest
{
protected:
    // The system encoding outlives the fixture, and the test of tied scores leaves it at Russian;
    // English is put back so that later guesses do not depend on the order of the tests.
    ~PlainTextReaderTest() override { SettleSystemTextEncoding(kEnglishLcid); }

    std::unique_ptr<TDoc> ReadFile(const std::string &path, bool *ok = nullptr)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        auto doc = LoadFile(path, options, ok);
        // Loading replaces dfDetect in the options with the format it found. Only a successful
        // load is held to that, so cancelled ones pass.
        EXPECT_TRUE(!lastLoad.Succeeded || options.Format == dfText);
        return doc;
    }
    std::unique_ptr<TDoc> ReadBytes(const std::string &bytes, bool *ok = nullptr)
    {
        return ReadFile(WriteFile(bytes), ok);
    }

    TextQuestionHost host;
    // The encoding chosen last is the session's to remember.
    SessionDialogMemory memory;
    // Declared after the memory it refers to, so it is destroyed first and the slot is not left
    // with a dead object.
    ScopedService<DialogMemoryKeeper> installedMemory{DialogMemorySlot(), memory};
};

// What a file's bytes become: its paragraphs, encoding and line-end style, and the
// question the reader asked (with its preselected entry) or did not ask.
TEST_F(PlainTextReaderTest, BytesGiveParagraphsEncodingLineEndsAndQuestion)
{
    const std::string russian = CodePageBytes(1251, u"Привет, как дела? Это проверка текста.");
    // In the expected text "|" separates paragraphs, and a paragraph closed by a line end carries
    // \x02. "a\rb\r" therefore gives two marked paragraphs and no empty third one, while the last
    // paragraph of "a\nb" has no mark.
    const struct
    {
        const char *name;
        // Bytes with zeros in them are given with their length, as a bare literal would end at the
        // first zero: the "UTF-16 mark" case would shrink from 6 bytes to 3. Literals are split
        // where the next letter is a hex digit, since "\xBFcaf" would be read as one escape.
        std::string bytes;
        std::u16string text;
        int32_t encoding;
        // Text without any line end reports CR LF, and so does a file that mixes styles. LF
        // followed by CR counts as one line end, so "a\n\rb" has two paragraphs and not three.
        uint8_t lineEnds;
        // An empty list means no question. ASCII and a UTF-8 mark settle the encoding silently;
        // UTF-16 is asked about even with its mark, and so is UTF-8 beyond ASCII when it has none.
        std::vector<int32_t> asked;
    } cases[] = {
        {"empty file", "", u"", teUtf8, leCrLf, {}},
        {"ASCII", "Hello", u"Hello", teUtf8, leCrLf, {}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         u"café",
         teUtf8WithMark,
         leCrLf,
         {}},
        {"UTF-8 without mark", "caf\xC3\xA9", u"café", teUtf8, leCrLf, {teUtf8}},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", teUtf8, leCrLf, {teUtf8}},
        {"surrogates as two sequences",
         "\xEF\xBB\xBF\xED\xA0\xBD\xED\xB8\x80",
         u"\xD83D\xDE00",
         teUtf8WithMark,
         leCrLf,
         {}},
        {"bad byte in UTF-8",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b\xC3",
         u"a\xFFFD"
         "b\xFFFD",
         teUtf8WithMark,
         leCrLf,
         {}},
        {"UTF-16 mark",
         std::string("\xFF\xFEh\0i\0", 6),
         u"hi",
         teUtf16LittleEndian,
         leCrLf,
         {teUtf16LittleEndian}},
        {"UTF-16 big-endian mark",
         std::string("\xFE\xFF\0h\0i", 6),
         u"hi",
         teUtf16BigEndian,
         leCrLf,
         {teUtf16BigEndian}},
        {"UTF-16 without mark",
         std::string("a\0b\0\r\0\n\0c\0", 10),
         u"ab\x02|c",
         teUtf16LittleEndian,
         leCrLf,
         {teUtf16LittleEndian}},
        {"UTF-16 big-endian without mark",
         std::string("\0a\0b\0\n\0c", 8),
         u"ab\x02|c",
         teUtf16BigEndian,
         leLf,
         {teUtf16BigEndian}},
        {"NUL in code-page text",
         std::string("Stra\xDF"
                     "e") +
             '\0' + " und mehr Text",
         u"Straße und mehr Text",
         teWestern,
         leCrLf,
         {teWestern}},
        {"Windows-1252 accents",
         "caf\xE9 cr\xE8me br\xFBl\xE9"
         "e",
         u"café crème brûlée",
         teWestern,
         leCrLf,
         {teWestern}},
        {"Windows-1251 Russian",
         russian,
         u"Привет, как дела? Это проверка текста.",
         5,
         leCrLf,
         {5}},
        {"CR LF CR LF", "a\r\n\r\nb", u"a\x02|\x02|b", teUtf8, leCrLf, {}},
        {"LF LF", "a\n\nb", u"a\x02|\x02|b", teUtf8, leLf, {}},
        {"LF CR", "a\n\rb", u"a\x02|b", teUtf8, leLfCr, {}},
        {"lone LF", "a\nb", u"a\x02|b", teUtf8, leLf, {}},
        {"lone CR", "a\rb\r", u"a\x02|b\x02", teUtf8, leCr, {}},
        {"mixed line ends", "a\r\nb\nc", u"a\x02|b\x02|c", teUtf8, leCrLf, {}},
        {"controls",
         "\xEF\xBB\xBF"
         "a\x0C"
         "b\x0B"
         "c\xC2\xAD"
         "d\x01\x1B"
         "e\t\xC2\xA0",
         u"a\x08"
         "b\x07"
         "c\x0F"
         "de\x09\x0B",
         teUtf8WithMark,
         leCrLf,
         {}},
    };
    for (const auto &c : cases) {
        // The recorded questions and the remembered choice both carry over from one load to the
        // next, so each case starts by clearing them.
        host.preselected.clear();
        ForgetTextEncodingChoice();
        bool ok = false;
        const auto doc = ReadBytes(c.bytes, &ok);
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(MainTextOf(*doc), c.text) << c.name;
        EXPECT_EQ(doc->TextEncoding(), c.encoding) << c.name;
        EXPECT_EQ(doc->LineEnds(), c.lineEnds) << c.name;
        EXPECT_EQ(host.preselected, c.asked) << c.name;
    }
}

// Scores that tie go to the system's code page, which follows the user's language.
TEST_F(PlainTextReaderTest, TiedScoresGoToTheSystemCodePage)
{
    // The bytes are the same in each case, so a different result can only come from the language.
    const std::string noLetters = "\x80\x81 12 \x82";
    const struct
    {
        int32_t lcid;
        int32_t encoding;
    } cases[] = {{kEnglishLcid, teWestern}, {kGreekLcid, 7}, {kRussianLcid, 5}};
    for (const auto &c : cases) {
        // This has to precede the load, because the guess consults the system encoding while it
        // reads.
        SettleSystemTextEncoding(c.lcid);
        const auto doc = ReadBytes(noLetters);
        EXPECT_EQ(doc->TextEncoding(), c.encoding) << c.lcid;
    }
}

// The question: asked once per file within one command, its answer decides, Cancel ends
// the load without a message, and the option asks even for plain ASCII.
TEST_F(PlainTextReaderTest, TheQuestionIsAskedOncePerFileAndItsAnswerDecides)
{
    // The file is written once and loaded by path again and again, since the remembered answer
    // belongs to a file.
    const std::string unicode = WriteFile(std::string("\xFF\xFEh\0i\0", 6));
    ReadFile(unicode);
    ReadFile(unicode);
    EXPECT_EQ(host.preselected, std::vector<int32_t>{teUtf16LittleEndian}) << "asked once";
    ForgetTextEncodingChoice();
    ReadFile(unicode);
    EXPECT_EQ(host.preselected.size(), 2u) << "a new command asks again";

    host.answer = 5;
    ForgetTextEncodingChoice();
    // The two bytes C3 A9 would be é in UTF-8; under the answer 5 they are read one by one as Г
    // and ©.
    const auto cyrillic = ReadBytes("caf\xC3\xA9");
    EXPECT_EQ(cyrillic->TextEncoding(), 5);
    EXPECT_EQ(MainTextOf(*cyrillic), u"cafГ©") << "read as the answer says";

    host.answer = TextQuestionHost::kCancel;
    ForgetTextEncodingChoice();
    // Starts as true, so that a false afterwards can only have been set by the load.
    bool ok = true;
    ReadFile(unicode, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(lastLoad.Failure.has_value()) << "a cancelled question shows no message";

    // The host still cancels at this point and its list holds the four questions asked so far;
    // both are reset so that only the question about "Hello" is seen.
    host.answer = TextQuestionHost::kKeep;
    host.settings.AlwaysAskTextEncoding = true;
    host.preselected.clear();
    ReadBytes("Hello");
    EXPECT_EQ(host.preselected, std::vector<int32_t>{teUtf8});
}

// Memory blocks are the program's own text: never a question; clipboard text is UTF-16.
TEST_F(PlainTextReaderTest, MemoryIsReadWithoutAQuestion)
{
    const struct
    {
        const char *name;
        std::string bytes;
        bool clipboard;
        std::u16string text;
        int32_t encoding;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9", false, u"café", teUtf8},
        {"code page", "caf\xE9", false, u"café", teWestern},
        {"clipboard UTF-16", std::string("h\0\xE9\0", 4), true, u"hé", teUtf16LittleEndian},
    };
    for (const auto &c : cases) {
        auto doc = NewDocumentWithoutWindow();
        // The flag has to be set before loading: it is what makes the reader take these four bytes
        // as UTF-16 although they have no mark.
        doc->SetStateFlag(sfClipboardUnicode, c.clipboard);
        TDocOpeningOptions options;
        options.Source = 1;
        options.Format = dfText;
        // The buffer points into the case's own string, which has to stay alive until LoadDocument
        // returns.
        options.Buffer = reinterpret_cast<const uint8_t *>(c.bytes.data());
        options.BufferLength = static_cast<int32_t>(c.bytes.size());
        ASSERT_TRUE(LoadDocument(*doc, options)) << c.name;
        EXPECT_EQ(MainTextOf(*doc), c.text) << c.name;
        EXPECT_EQ(doc->TextEncoding(), c.encoding) << c.name;
    }
    EXPECT_TRUE(host.preselected.empty());
}

// A file far larger than one read: characters and line ends that straddle the refills
// arrive whole.
TEST_F(PlainTextReaderTest, ALargeFileReadsWholeAcrossRefills)
{
    std::string bytes = "\xEF\xBB\xBF";
    std::u16string expected;
    // A line takes 18 bytes plus its digits, about 109,000 in all. The growing number shifts the
    // two-, three- and four-byte characters and the CR LF, so a refill can fall at different
    // places within them.
    for (int line = 0; line < 5000; ++line) {
        const std::string number = std::to_string(line);
        bytes += "Zeile " + number + " \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";
        expected +=
            u"Zeile " + std::u16string(number.begin(), number.end()) + u" ä€\xD83D\xDE00\x02|";
    }
    const auto doc = ReadBytes(bytes);
    // The last line end marks its own paragraph but starts no new one, so only the separator goes
    // and the \x02 stays.
    expected.pop_back();
    EXPECT_EQ(MainTextOf(*doc), expected);
    EXPECT_EQ(doc->LineEnds(), leCrLf);
}

// Every file the detection does not know opens as text, whatever its name.
TEST_F(PlainTextReaderTest, UnknownFilesOpenAsText)
{
    // The last two come close to RTF: one has the signature after a blank, the other ends after
    // its first five bytes. Neither is enough for the detection.
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"no extension", "notes"},
        {"RTF after a blank", " {\\rtf1 x}"},
        {"five bytes of RTF", "{\\rtf"},
    };
    for (const auto &c : cases) {
        bool ok = false;
        const auto doc = ReadBytes(c.bytes, &ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(doc->Format(), dfText) << c.name;
    }
}

} // namespace
