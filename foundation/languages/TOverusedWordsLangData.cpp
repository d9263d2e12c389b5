/*
 * Collects the word groups of one language and turns them into sorted word indexes. The
 * constructor stores and sorts lists but builds no index; Load reads the inflected-forms file,
 * takes the embedded homophones and ends in BuildWordMaps, which the setters for the user's groups
 * also call. Words are folded to lower case before they are indexed, so lookups have to fold their
 * words in the same way. Group numbers are positions in the matching vector of lines, so lines and
 * index must change together.
 */
#include "foundation/languages/TOverusedWordsLangData.h"

#include "embedded/OverusedHOMOPHONES_9.h"
#include "foundation/FolderPaths.h"
#include "foundation/text/TextLines.h"
#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

constexpr int32_t kEnglish = 9;
constexpr int32_t kFileCodePage = 1252;
constexpr std::streamoff kMaxFileSize = 64 << 20;

WideString Fold(const WideString &word)
{
    return QString::fromStdU16String(word).toLower().toStdU16String();
}

std::vector<WideString> SplitWords(const WideString &line)
{
    std::vector<WideString> words;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(u',', start);
        // Without a further comma the count is huge and substr stops at the end of the line,
        // giving the last word. Empty pieces are dropped: "a,,b" gives two words.
        WideString word = line.substr(start, comma - start);
        if (!word.empty())
            words.push_back(Fold(word));
        if (comma == WideString::npos)
            return words;
        start = comma + 1;
    }
}

void SortIndex(TWordIndex &index)
{
    // Compares words alone; being stable, it leaves entries for the same word in the order they
    // were added.
    std::stable_sort(index.begin(), index.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
}

const int32_t *FindWord(const std::map<WideString, int32_t> &index, const WideString &word)
{
    auto it = index.find(word);
    return it == index.end() ? nullptr : &it->second;
}

WideString FromFile(std::string_view bytes)
{
    return platform::CodePageToWide(kFileCodePage, bytes).value_or(u"");
}

} // namespace

TOverusedWords_LangData::TOverusedWords_LangData(int32_t primaryLanguage,
                                                 std::vector<WideString> userInflected,
                                                 std::vector<WideString> userHomophones,
                                                 std::vector<WideString> ignoredPairs,
                                                 std::vector<WideString> unwanted)
    : language_(primaryLanguage), userInflected_(std::move(userInflected)),
      userHomophones_(std::move(userHomophones)), ignoredPairs_(std::move(ignoredPairs)),
      unwanted_(std::move(unwanted))
{
    // AddIgnoredPair searches this list with lower_bound, and HoldsOnlyDefaults compares it
    // element by element; both depend on the sorted order.
    std::sort(ignoredPairs_.begin(), ignoredPairs_.end());
    std::sort(unwanted_.begin(), unwanted_.end());
}

void TOverusedWords_LangData::SetUnwantedPhrases(std::vector<WideString> phrases)
{
    unwanted_ = std::move(phrases);
    std::sort(unwanted_.begin(), unwanted_.end());
}

void TOverusedWords_LangData::SetUserInflected(std::vector<WideString> groups)
{
    userInflected_ = std::move(groups);
    BuildWordMaps();
}

void TOverusedWords_LangData::SetUserHomophones(std::vector<WideString> groups)
{
    userHomophones_ = std::move(groups);
    BuildWordMaps();
}

void TOverusedWords_LangData::SetIgnoredPairs(std::vector<WideString> pairs)
{
    ignoredPairs_ = std::move(pairs);
    std::sort(ignoredPairs_.begin(), ignoredPairs_.end());
}

std::vector<WideString> TOverusedWords_LangData::DefaultIgnoredPairs(int32_t primaryLanguage)
{
    if (primaryLanguage != kEnglish)
        return {};
    // Written in sorted order, because HoldsOnlyDefaults compares it with the sorted member. A new
    // pair put out of order would make untouched lists look changed.
    return {u"a,a", u"a,an", u"an,an", u"as,as", u"of,of", u"the,the", u"to,to"};
}

void TOverusedWords_LangData::AddIgnoredPair(const WideString &a, const WideString &b)
{
    const WideString first = Fold(a), second = Fold(b);
    // Ordering the two words makes the pair independent of the call: "The" with "a" and "a" with
    // "The" both give "a,the".
    const WideString pair = first < second ? first + u"," + second : second + u"," + first;
    auto at = std::lower_bound(ignoredPairs_.begin(), ignoredPairs_.end(), pair);
    if (at == ignoredPairs_.end() || *at != pair)
        ignoredPairs_.insert(at, pair);
}

bool TOverusedWords_LangData::HoldsOnlyDefaults() const
{
    return userInflected_.empty() && userHomophones_.empty() && unwanted_.empty() &&
           ignoredPairs_ == DefaultIgnoredPairs(language_);
}

void TOverusedWords_LangData::Load(const WideString &spellCheckFolder)
{
    builtInGroups_.clear();
    builtInIndex_.clear();
    const WideString path =
        spellCheckFolder + u"infl" + QString::number(language_).toStdU16String() + u".dat";
    std::ifstream in(LocalPath(path), std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg gives its size; -1 stands for a file that did not
    // open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0 && size <= kMaxFileSize) {
        AnsiString bytes(static_cast<size_t>(size), '\0');
        in.seekg(0);
        // ReadInflectedForms appends as it reads and can stop halfway, so a failure has to clear
        // what it left behind.
        if (!in.read(bytes.data(), size) || !ReadInflectedForms(bytes)) {
            builtInGroups_.clear();
            builtInIndex_.clear();
        }
    }
    LoadBuiltInHomophones();
    BuildWordMaps();
}

void TOverusedWords_LangData::LoadBuiltInHomophones()
{
    builtInHomophones_.clear();
    builtInHomophoneIndex_.clear();
    if (language_ != kEnglish)
        return;
    std::string_view text = embedded::OverusedHOMOPHONES_9();
    for (std::string_view line; TakeTextLine(text, line);) {
        if (line.empty())
            continue;
        // Taken before the push, this is the index the line is about to get. Skipped empty lines
        // use up no number.
        const auto group = static_cast<int32_t>(builtInHomophones_.size());
        builtInHomophones_.push_back(platform::Utf8ToWide(line));
        for (WideString &word : SplitWords(builtInHomophones_.back()))
            builtInHomophoneIndex_.emplace_back(std::move(word), group);
    }
    SortIndex(builtInHomophoneIndex_);
}

bool TOverusedWords_LangData::ReadInflectedForms(std::string_view bytes)
{
    platform::LittleEndianView view(bytes);
    size_t pos = 4; // a value the reader does not use
    const uint32_t groups = view.U32(pos);
    pos += 4;
    // Every group takes at least its 2-byte length.
    if (!view.ok() || groups > (view.Size() - pos) / 2)
        return false;
    for (uint32_t i = 0; i < groups && view.ok(); ++i) {
        const size_t length = view.U16(pos);
        builtInGroups_.push_back(FromFile(view.Sub(pos + 2, length)));
        pos += 2 + length;
    }
    const uint32_t entries = view.U32(pos);
    pos += 4;
    // An entry takes at least 5 bytes: one for the length and four for the group number. A
    // three-letter word takes 8.
    if (!view.ok() || entries > (view.Size() - pos) / 5)
        return false;
    for (uint32_t i = 0; i < entries && view.ok(); ++i) {
        const size_t length = view.U8(pos);
        WideString word = Fold(FromFile(view.Sub(pos + 1, length)));
        const uint32_t group = view.U32(pos + 1 + length);
        pos += 5 + length;
        // Ensures that every number in the index of an accepted file is a valid position in
        // builtInGroups_.
        if (group >= groups)
            return false;
        builtInIndex_.emplace_back(std::move(word), static_cast<int32_t>(group));
    }
    SortIndex(builtInIndex_);
    return view.ok();
}

void TOverusedWords_LangData::BuildWordMaps()
{
    wordFormPairs_.clear();
    std::vector<WideString> merged;
    std::map<WideString, int32_t> index;
    for (const WideString &line : userInflected_) {
        const std::vector<WideString> words = SplitWords(line);
        const int32_t *earlier = nullptr;
        // Stops at the first word that an earlier line already holds; that word's group takes the
        // whole line. From "go,went", "run,ran" and "went,gone", the third line joins group 0,
        // which becomes "go,went,went,gone".
        for (const WideString &word : words)
            if ((earlier = FindWord(index, word)) != nullptr)
                break;
        const int32_t group = earlier ? *earlier : static_cast<int32_t>(merged.size());
        if (earlier)
            merged[group] += u"," + line;
        else
            merged.push_back(line);
        // emplace leaves a word that is already indexed in its earlier group.
        for (const WideString &word : words)
            index.emplace(word, group);
    }
    userInflected_ = std::move(merged);
    // The map iterates in word order with each word once, so this index needs no SortIndex.
    userInflectedIndex_.assign(index.begin(), index.end());
    userHomophoneIndex_.clear();
    for (size_t line = 0; line < userHomophones_.size(); ++line)
        for (WideString &word : SplitWords(userHomophones_[line]))
            userHomophoneIndex_.emplace_back(std::move(word), static_cast<int32_t>(line));
    SortIndex(userHomophoneIndex_);
}
