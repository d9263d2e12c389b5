// Every RTF document of the developer corpus loads, and its text agrees with the text
// another word processor extracts from it (compared as words).
#include "CorpusSupport.h"
#include "LoadTestSupport.h"

#include "platform/Unicode.h"
#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;

bool IsSpace(char16_t c)
{
    return c <= 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

// List labels are the lists' to compute, not the reader's.
bool IsBulletWord(const WideString &word)
{
    return word.find_first_not_of(u"\u2022\u25E6\u25AA\u00B7") == WideString::npos;
}

// Words after white space (Unicode spaces too) is normalised.
std::vector<WideString> Words(const std::string &utf8)
{
    std::vector<WideString> words;
    WideString word;
    for (char16_t c : platform::Utf8ToWide(utf8) + u" ") {
        if (!IsSpace(c))
            word += c;
        else if (!word.empty()) {
            if (!IsBulletWord(word))
                words.push_back(word);
            word.clear();
        }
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
    LoadOnly,
};

struct KnownDifference
{
    const char *file;
    Check check;
    double minimum;
    const char *reason;
};

const KnownDifference KnownDifferences[] = {
    {"pandoc-rtf-list_complex.rtf", Check::Similar, 0.7, "numbered list labels"},
    {"pandoc-rtf-table_nested.rtf", Check::Similar, 0.5,
     "nested tables: their cell words are not in the vocabulary"},
    {"pandoc-rtf-table_nested_malformed_itap.rtf", Check::RefContained, 0, "reference is empty"},
    {"pandoc-rtf-table_simple.rtf", Check::RefContained, 0, "reference drops cells"},
    {"pandoc-test-tables.rtf", Check::LoadOnly, 0,
     "a fragment without the RTF header: the reference is its source as plain text"},
    {"rtfparserkit-test10001Encoding.rtf", Check::LoadOnly, 0,
     "a Mac double-byte character set without a Windows code page"},
};

class RtfCorpusTest : public LoadTest
{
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
        const auto ours = Words(DumpDocumentText(*doc));
        const auto theirs = Words(ReadCorpusFile(reference));
        const auto known = std::find_if(std::begin(KnownDifferences), std::end(KnownDifferences),
                                        [&](const KnownDifference &k) { return name == k.file; });
        const Check check = known == std::end(KnownDifferences) ? Check::Similar : known->check;
        const double minimum = known == std::end(KnownDifferences) ? 0.94 : known->minimum;
        if (check == Check::Similar)
            EXPECT_GE(Similarity(ours, theirs), minimum) << name;
        else if (check == Check::RefContained)
            for (const WideString &word : theirs)
                EXPECT_NE(std::find(ours.begin(), ours.end(), word), ours.end())
                    << name << ": " << platform::WideToUtf8(word);
    }
}

} // namespace
