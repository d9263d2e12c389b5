/*
 * Finds the relatives of a word in the group lists of the language data and, where no
 * inflected-form group helps, through GenerateWordForms. An index leads from a lower-case word to
 * group numbers, and each number selects a comma-separated line whose other words are the
 * relatives. CollectRelatedWords takes one step of this relation, while CollectWordFormClosure
 * follows it as far as the groups lead. AreWordForms compares two such closures and stores the
 * answer in the data.
 */
#include "proofing/overused/RelatedWords.h"

#include "platform/TextCase.h"
#include "proofing/TSpellchecker.h"
#include "proofing/overused/WordForms.h"

#include <algorithm>
#include <set>

namespace {

// The group numbers of a word: the index holds one entry per group of the word.
std::vector<int32_t> GroupsOf(const TWordIndex &index, const WideString &lower)
{
    // The index must be sorted by word, which puts all entries of one word side by side. With
    // (bad,0), (bad,4) and (worse,0), "bad" gives groups 0 and 4.
    auto first =
        std::lower_bound(index.begin(), index.end(), lower,
                         [](const auto &entry, const WideString &w) { return entry.first < w; });
    std::vector<int32_t> groups;
    for (auto it = first; it != index.end() && it->first == lower; ++it)
        groups.push_back(it->second);
    return groups;
}

void AppendUnique(std::vector<WideString> &output, WideString word)
{
    if (std::find(output.begin(), output.end(), word) == output.end())
        output.push_back(std::move(word));
}

// Appends the other words of the word's groups (lines of comma-separated words).
void AppendGroupWords(const TWordIndex &index, const std::vector<WideString> &lines,
                      const WideString &lower, std::vector<WideString> &output)
{
    for (int32_t group : GroupsOf(index, lower)) {
        if (group < 0 || static_cast<size_t>(group) >= lines.size())
            continue;
        const WideString line = platform::LowerCaseText(lines[static_cast<size_t>(group)]);
        size_t start = 0;
        while (start <= line.size()) {
            // At the last word the missing comma becomes the line's length, so start ends up one
            // past it and the loop stops. For "worse" the line "bad,worse,worst" adds "bad" and
            // "worst".
            const size_t comma = std::min(line.find(u',', start), line.size());
            WideString member = line.substr(start, comma - start);
            if (!member.empty() && member != lower)
                AppendUnique(output, std::move(member));
            start = comma + 1;
        }
    }
}

void AppendInflected(const TOverusedWords_LangData &data, const WideString &lower,
                     std::vector<WideString> &output)
{
    AppendGroupWords(data.UserInflectedIndex(), data.UserInflected(), lower, output);
    AppendGroupWords(data.BuiltInIndex(), data.BuiltInGroups(), lower, output);
}

void AppendGenerated(const TOverusedWords_LangData &data, const WideString &lower,
                     std::vector<WideString> &output)
{
    TWordIndex forms;
    GenerateWordForms(lower, data.Language(), 0, forms, &data);
    // The rules may give the word back as a form of itself, which is no relative.
    for (auto &[form, value] : forms)
        if (form != lower)
            AppendUnique(output, std::move(form));
}

// The forms of lower but the word the closure is made for.
void ExpandClosure(const TOverusedWords_LangData &data, const WideString &lower,
                   const WideString &word, std::vector<WideString> &output)
{
    std::vector<WideString> direct;
    AppendInflected(data, lower, direct);
    // Forms before this mark come from groups and are followed further; generated ones are added
    // but not expanded.
    const size_t inflected = direct.size();
    if (inflected == 0)
        AppendGenerated(data, lower, direct);
    for (size_t i = 0; i < direct.size(); ++i) {
        if (direct[i] == word || std::find(output.begin(), output.end(), direct[i]) != output.end())
            continue;
        // Added before the recursion, because output also serves as the record of visited words;
        // without that, words of one group would call each other endlessly. With groups "a,b" and
        // "b,c", "a" adds "b", then "b" skips "a" and adds "c".
        output.push_back(direct[i]);
        if (i < inflected)
            ExpandClosure(data, direct[i], word, output);
    }
}

std::set<WideString> ClosureOf(const TOverusedWords_LangData &data, const WideString &word)
{
    std::vector<WideString> forms;
    CollectWordFormClosure(data, word, forms);
    return {forms.begin(), forms.end()};
}

bool GroupedTogether(const TOverusedWords_LangData &data, const WideString &a, const WideString &b)
{
    return InSameGroup(data.BuiltInIndex(), a, b) || InSameGroup(data.UserInflectedIndex(), a, b);
}

} // namespace

TRelatedWordParts CollectRelatedWords(const TOverusedWords_LangData &data, const WideString &word,
                                      std::vector<WideString> &output)
{
    const WideString lower = platform::LowerCaseText(word);
    TRelatedWordParts parts;
    const size_t start = output.size();
    AppendInflected(data, lower, output);
    // The ends are positions in the whole output, including what it held on entry. If it held
    // "bad" alone and the group adds "worse" and "worst", InflectedEnd is 3; generated forms lie
    // past HomophonesEnd.
    parts.InflectedEnd = output.size();
    AppendGroupWords(data.UserHomophoneIndex(), data.UserHomophones(), lower, output);
    AppendGroupWords(data.BuiltInHomophoneIndex(), data.BuiltInHomophones(), lower, output);
    parts.HomophonesEnd = output.size();
    if (parts.InflectedEnd == start)
        AppendGenerated(data, lower, output);
    return parts;
}

void CollectWordFormClosure(const TOverusedWords_LangData &data, const WideString &word,
                            std::vector<WideString> &output)
{
    const WideString lower = platform::LowerCaseText(word);
    // Passed both as the word to expand and as the one to leave out, so that it can be appended
    // last.
    ExpandClosure(data, lower, lower, output);
    AppendUnique(output, lower);
}

bool InSameGroup(const TWordIndex &index, const WideString &a, const WideString &b)
{
    // A word the index does not know has no groups, so the answer is then false.
    const std::vector<int32_t> groupsOfA = GroupsOf(index, platform::LowerCaseText(a));
    const std::vector<int32_t> groupsOfB = GroupsOf(index, platform::LowerCaseText(b));
    return std::any_of(groupsOfA.begin(), groupsOfA.end(), [&](int32_t group) {
        return std::find(groupsOfB.begin(), groupsOfB.end(), group) != groupsOfB.end();
    });
}

bool AreWordForms(const WideString &word1, const WideString &word2,
                  const TOverusedWords_LangData &data, const TSpellchecker *checker)
{
    std::map<WideString, bool> &cache = data.WordFormPairs();
    // The key keeps the order and case of the words, so a swapped pair is worked out and stored
    // separately.
    const WideString key = word1 + u"/" + word2;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    bool forms = false;
    // When this test fails the answer stays false and the costlier closures are not built.
    if (checker == nullptr ||
        checker->GetDictionaryCase(word1) == checker->GetDictionaryCase(word2) ||
        GroupedTogether(data, word1, word2)) {
        // Each closure contains its own word, so a one-way relation suffices: if "days" gives
        // "day" but not the reverse, the two sets still meet in "day".
        const std::set<WideString> closure1 = ClosureOf(data, word1);
        const std::set<WideString> closure2 = ClosureOf(data, word2);
        forms = std::any_of(closure2.begin(), closure2.end(),
                            [&](const WideString &form) { return closure1.contains(form); });
    }
    cache.emplace(key, forms);
    return forms;
}
