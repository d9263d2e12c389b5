// Every RTF document of the developer corpus loads, and its text agrees with the text
// another word processor extracts from it (compared as words); its tables, notes, pictures
// and pages are counted beside that reader's.
#include "CorpusStructure.h"
#include "CorpusSupport.h"
#include "LoadTestSupport.h"

#include "editing/DocumentEditingAnswers.h"
#include "platform/Unicode.h"
#include <algorithm>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

bool IsSpace(char16_t c)
{
    return c <= 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

// Bullets differ between programs as their fonts do.
bool IsBulletWord(const WideString &word)
{
    return word.find_first_not_of(u"\u2022\u25E6\u25AA\u00B7\u2043\uF0B7") == WideString::npos;
}

bool IsLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A number label: up to three digits, a roman numeral or one letter, then "." or ")".
bool IsNumberLabel(const WideString &word)
{
    if (word.size() < 2 || (word.back() != u'.' && word.back() != u')'))
        return false;
    const size_t open = word.front() == u'(' ? 1 : 0;
    const WideString body = word.substr(open, word.size() - 1 - open);
    auto all = [&](auto test) {
        return !body.empty() && std::all_of(body.begin(), body.end(), test);
    };
    const bool digits = body.size() <= 3 && all([](char16_t c) { return c >= u'0' && c <= u'9'; });
    const bool roman = body.size() <= 5 && all([](char16_t c) {
                           return WideString(u"ivxlcdmIVXLCDM").find(c) != WideString::npos;
                       });
    return digits || roman || (body.size() == 1 && IsLatinLetter(body[0]));
}

// Words after white space (Unicode spaces too) is normalised; a label at a line's start
// is left out, as programs show labels differently (the labels test compares them).
std::vector<WideString> Words(const std::string &utf8)
{
    std::vector<WideString> words;
    WideString word;
    bool lineStart = true;
    for (char16_t c : platform::Utf8ToWide(utf8) + u" ") {
        if (!IsSpace(c)) {
            word += c;
            continue;
        }
        if (!word.empty()) {
            if (!IsBulletWord(word) && !(lineStart && IsNumberLabel(word)))
                words.push_back(word);
            word.clear();
            lineStart = false;
        }
        if (c == u'\n')
            lineStart = true;
    }
    return words;
}

// 2 x the longest common subsequence over both lengths: 1 for equal word lists.
double Similarity(const std::vector<WideString> &a, const std::vector<WideString> &b)
{
    if (a.empty() && b.empty())
        return 1;
    std::vector<int32_t> row(b.size() + 1, 0);
    for (const WideString &word : a) {
        int32_t diagonal = 0;
        for (size_t j = 1; j <= b.size(); ++j) {
            const int32_t up = row[j];
            row[j] = word == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = up;
        }
    }
    return 2.0 * row[b.size()] / static_cast<double>(a.size() + b.size());
}

enum class Check
{
    Similar,      // the word lists agree closely
    RefContained, // the reference holds fewer of the words (only first cells of rows)
};

struct KnownDifference
{
    const char *file;
    Check check;
    double minimum;
    const char *reason;
};

const KnownDifference kKnownDifferences[] = {
    {"pandoc-rtf-table_nested.rtf", Check::Similar, 0.5,
     "nested tables: their cell words are not in the vocabulary"},
    {"pandoc-rtf-table_nested_malformed_itap.rtf", Check::RefContained, 0, "reference is empty"},
    {"pandoc-rtf-table_simple.rtf", Check::RefContained, 0, "reference drops cells"},
};

// Labels are computed as the program computes them, and dumped before their text.
class RtfCorpusTest : public LoadTest
{
private:
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(RtfCorpusTest, EveryDocumentLoadsAndMatchesItsReferenceText)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    const std::vector<fs::path> files = CorpusFiles(folder, ".rtf");
    ASSERT_FALSE(files.empty());
    for (const fs::path &path : files) {
        const std::string name = path.filename().string();
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadCorpusRtf(path, ok);
        ASSERT_TRUE(ok) << name;
        const fs::path reference = path.string() + ".ref.txt";
        if (!fs::exists(reference))
            continue;
        doc->UpdateListLabelsIfStale();
        const auto ours = Words(DumpDocumentText(*doc));
        const auto theirs = Words(ReadCorpusFile(reference));
        const auto known = std::find_if(std::begin(kKnownDifferences), std::end(kKnownDifferences),
                                        [&](const KnownDifference &k) { return name == k.file; });
        const Check check = known == std::end(kKnownDifferences) ? Check::Similar : known->check;
        const double minimum = known == std::end(kKnownDifferences) ? 0.94 : known->minimum;
        if (check == Check::Similar) {
            EXPECT_GE(Similarity(ours, theirs), minimum) << name;
        } else if (check == Check::RefContained) {
            for (const WideString &word : theirs) {
                EXPECT_NE(std::find(ours.begin(), ours.end(), word), ours.end())
                    << name << ": " << platform::WideToUtf8(word);
            }
        }
    }
}

// The labels the reference shows in front of its list lines (indented lines), against
// ours on the same lines; bullets differ where the file's bullet font has another glyph.
TEST_F(RtfCorpusTest, ListLabelsAreThoseOfTheReference)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    struct Case
    {
        const char *file;
        std::map<std::string, std::string> glyphs; // reference bullet -> ours
    } cases[] = {
        {"pandoc-rtf-list_simple.rtf", {{"\u25e6", "\u2043"}}},
        {"pandoc-rtf-list_complex.rtf", {{"\u25aa", "o"}}},
        {"pandoc-rtf-list_multiparagraph.rtf", {}},
    };
    auto lines = [](const std::string &text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(" \r\xEF\xBB\xBF") != std::string::npos)
                out.push_back(line);
        return out;
    };
    auto label = [](const std::string &line) {
        const size_t start = line.find_first_not_of(" \xEF\xBB\xBF");
        return line.substr(start, line.find(' ', start) - start);
    };
    for (const Case &c : cases) {
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadCorpusRtf(folder / c.file, ok);
        ASSERT_TRUE(ok) << c.file;
        doc->UpdateListLabelsIfStale();
        const std::vector<std::string> ours = lines(DumpDocumentText(*doc));
        const std::vector<std::string> theirs =
            lines(ReadCorpusFile(folder / (std::string(c.file) + ".ref.txt")));
        ASSERT_EQ(ours.size(), theirs.size()) << c.file;
        for (size_t i = 0; i < theirs.size(); ++i) {
            const size_t indent = theirs[i].find_first_not_of("\xEF\xBB\xBF");
            if (theirs[i].compare(indent, 1, " ") != 0)
                continue; // not a list line
            std::string expected = label(theirs[i]);
            if (const auto glyph = c.glyphs.find(expected); glyph != c.glyphs.end())
                expected = glyph->second;
            EXPECT_EQ(label(ours[i]), expected) << c.file << " line " << i;
        }
    }
}

// Files whose counts agree with the other reader's today; raise them as the reader improves.
constexpr StructureFloors kRtfStructureFloors = {
    .Tables = 2, .Notes = 2, .Pictures = 41, .Pages = 40};

TEST_F(RtfCorpusTest, TablesNotesPicturesAndPagesAgreeWithTheReference)
{
    ExpectStructureAgreement("RTF", {{"rtf", ".rtf"}}, kRtfStructureFloors);
}

} // namespace
