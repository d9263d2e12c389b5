// Plain text of the corpus: every reference text opens without a question and is written
// back as it was; text of other scripts in their Windows code pages is told apart.
#include "CorpusSupport.h"
#include "LoadTestSupport.h"
#include "PlainTextSupport.h"

#include "files/SavingDriver.h"
#include "files/text/PlainTextWriter.h"
#include "files/text/TextEncodings.h"
#include "platform/CodePage.h"

#include <regex>

namespace {

namespace fs = std::filesystem;

class PlainTextCorpusTest : public LoadTest
{
protected:
    PlainTextCorpusTest() { RegisterPlainTextWriter(); }
    ~PlainTextCorpusTest() override { RegisterWriter(wePlainText, nullptr); }

    std::unique_ptr<TDoc> Read(const std::string &path)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(path, options, &ok);
        EXPECT_TRUE(ok) << path;
        return doc;
    }

    static std::string WriteBack(TDoc &doc, const std::string &path)
    {
        TDocSavingOptions options;
        options.Format = dfText;
        options.Range = MainTextRange(doc);
        options.TextEncoding = doc.TextEncoding();
        options.LineEndStyle = doc.LineEnds();
        options.Flags = SaveFlagCopy;
        options.FileName = platform::Utf8ToWide(path);
        EXPECT_TRUE(SaveDocument(doc, options)) << path;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TextQuestionHost host;
};

TEST_F(PlainTextCorpusTest, ReferenceTextsSaveBackAsTheyWere)
{
    const fs::path corpus = fs::path(QM_CORPUS_DIR);
    if (!CorpusPresent(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    const std::string copy = WriteFile("");
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(corpus)) {
        const std::string path = entry.path().string();
        if (!path.ends_with(".ref.txt"))
            continue;
        ++files;
        std::ifstream in(path, std::ios::binary);
        std::string original((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
        const auto doc = Read(path);
        if (original.ends_with("\n"))
            original.pop_back();
        if (original.ends_with("\r"))
            original.pop_back();
        // Line ends of two styles in one file come back as CR LF, the style of mixed files.
        if (original.find("\r\n") != std::string::npos &&
            std::regex_search(original, std::regex("[^\r]\n")))
            original = std::regex_replace(original, std::regex("\r?\n"), "\r\n");
        EXPECT_EQ(WriteBack(*doc, copy), original) << path;
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(host.preselected.empty()) << "no reference text asks for its encoding";
}

// Greek and Russian in their code pages are guessed as those code pages and read back as
// the text they were made from. Turkish scores lower than 1252, whose fixed weights of
// e, a, n and i are far above Turkish frequencies: the question offers 1252, and the
// answer 1254 reads the text back.
TEST_F(PlainTextCorpusTest, OtherScriptsInTheirCodePagesAreGuessed)
{
    const struct
    {
        const char *name;
        std::u16string text;
        int32_t encoding;
        int32_t answer;
    } cases[] = {
        {"Greek",
         u"Η γλώσσα είναι το κύριο μέσο επικοινωνίας των ανθρώπων. Οι λέξεις και οι προτάσεις "
         u"της μεταφέρουν σκέψεις από τον έναν στον άλλο.",
         7, TextQuestionHost::kKeep},
        {"Turkish",
         u"Türkçe, dünyada en çok konuşulan dillerden biridir. Bu metin, kodlama tahmininin "
         u"doğru çalışıp çalışmadığını sınamak için yazıldı.",
         8, 8},
        {"Russian",
         u"Комманда разработчиков. Русский язык является одним из самых распространённых "
         u"языков мира, и этот текст проверяет угадывание кодировки.",
         5, TextQuestionHost::kKeep},
    };
    for (const auto &c : cases) {
        host.answer = c.answer;
        const std::string bytes =
            platform::WideToCodePage(CodePageOfEncoding(c.encoding), c.text).value();
        const auto doc = Read(WriteFile(bytes));
        EXPECT_EQ(doc->TextEncoding(), c.encoding) << c.name;
        EXPECT_EQ(MainTextOf(*doc), c.text) << c.name;
    }
}

} // namespace
