/*
 * Guesses the stems of an English or French word by rule and appends them to the caller's index.
 * GenerateWordForms lowers the word and runs a WordFormGenerator, first Run and then Finish. Run
 * grows a list of working candidates in stages: prefixes first, then suffixes, then spelling
 * rules, so that later stages also see what earlier ones found. The rules guess freely and yield
 * many strings that are no words; Finish drops just those that are too short or already in the
 * tables.
 */
#include "proofing/overused/WordForms.h"

#include "platform/TextCase.h"
#include "proofing/SpellWordCase.h"
#include "proofing/overused/WordFormTables.h"

#include <algorithm>

namespace {

// A stripped ending leaves at least this many characters.
constexpr size_t kMinStemBeforeSuffix = 3;
// A prefix leaves more than this many characters.
constexpr size_t kMinRestAfterPrefix = 3;
// A replaced ending leaves more than this many characters.
constexpr size_t kMinRestBeforeEnding = 2;
// Words longer than this lose a final "e" (English).
constexpr size_t kDropFinalELength = 6;
// With "y" as a vowel, the stem "play" of "played" does not get the extra guesses "playe" and
// "playy".
constexpr std::u16string_view kVowels = u"aeiouy";

bool IsVowel(char16_t c)
{
    return kVowels.find(c) != std::u16string_view::npos;
}

// Letters outside a to z, such as accented ones, are neither consonants nor vowels here.
bool IsConsonant(char16_t c)
{
    return c >= u'a' && c <= u'z' && !IsVowel(c);
}

// The word ends in a consonant followed by ending.
bool EndsAfterConsonant(const WideString &word, std::u16string_view ending)
{
    return word.size() > ending.size() && word.ends_with(ending) &&
           IsConsonant(word[word.size() - ending.size() - 1]);
}

// The count must not exceed the word's length, or the unsigned subtraction wraps and the whole
// word comes back.
WideString WithoutEnd(const WideString &word, size_t count)
{
    return word.substr(0, word.size() - count);
}

class WordFormGenerator
{
public:
    // The old size marks where this call's entries begin, so what the caller already had is left
    // alone. An index is kept because an iterator would not survive the output growing.
    WordFormGenerator(int32_t language, TWordIndex &output)
        : english_((language & kLanguagePrimaryMask) == kLanguageEnglish), output_(output),
          firstAdded_(output.size())
    {
    }

    void Run(const WideString &word, bool forCompletion)
    {
        AddToOutput(word);
        working_.push_back(word);
        if (english_) {
            // "believe" has 7 letters and also gives "believ".
            if (word.size() > kDropFinalELength && word.ends_with(u'e'))
                AddWorking(WithoutEnd(word, 1));
            // Done before the suffixes so that both ends can go: "unhappiness" gives "happiness",
            // and from that "iness" leaves "happ", which is mended to "happy".
            if (!forCompletion)
                StripPrefixes(word);
        }
        StripSuffixes();
        if (english_)
            ApplyEndingRules();
        for (const WideString &entry : working_)
            AddToOutput(entry);
        if (english_)
            ReplaceEndings(word);
    }

    // Drops the short candidates and those the tables know, and sets the value.
    void Finish(const TOverusedWords_LangData *data, int32_t value)
    {
        // The word itself goes through this filter too, so a three-letter word such as "cat" adds
        // nothing to the output.
        auto known = [data](const WideString &word) {
            return data != nullptr && (Indexed(data->BuiltInIndex(), word) ||
                                       Indexed(data->UserInflectedIndex(), word));
        };
        auto added = output_.begin() + static_cast<std::ptrdiff_t>(firstAdded_);
        output_.erase(std::remove_if(added, output_.end(),
                                     [&](const auto &entry) {
                                         return entry.first.size() < kMinWordFormLength ||
                                                known(entry.first);
                                     }),
                      output_.end());
        // The start is computed again because erase may have invalidated the earlier iterator.
        // Entries carried the value 0 until now.
        for (auto it = output_.begin() + static_cast<std::ptrdiff_t>(firstAdded_);
             it != output_.end(); ++it)
            it->second = value;
    }

private:
    // The index must be sorted by word for this search.
    static bool Indexed(const TWordIndex &index, const WideString &word)
    {
        auto it = std::lower_bound(
            index.begin(), index.end(), word,
            [](const auto &entry, const WideString &w) { return entry.first < w; });
        return it != index.end() && it->first == word;
    }

    // Duplicates are looked for among this call's entries alone; a form left by an earlier call
    // may appear again with its own value.
    void AddToOutput(const WideString &word)
    {
        auto added = output_.begin() + static_cast<std::ptrdiff_t>(firstAdded_);
        if (std::none_of(added, output_.end(),
                         [&](const auto &entry) { return entry.first == word; }))
            output_.emplace_back(word, 0);
    }

    void AddWorking(WideString word)
    {
        if (std::find(working_.begin(), working_.end(), word) == working_.end())
            working_.push_back(std::move(word));
    }

    void StripPrefixes(const WideString &word)
    {
        for (std::u16string_view prefix : EnglishPrefixes()) {
            // At least four characters must remain: "unable" gives "able", while "undo" is left
            // whole.
            if (prefix.size() + kMinRestAfterPrefix >= word.size() || !word.starts_with(prefix))
                continue;
            const WideString rest = word.substr(prefix.size());
            AddWorking(rest);
            if (rest.size() > kDropFinalELength && rest.ends_with(u'e'))
                AddWorking(WithoutEnd(rest, 1));
            // Run replaces endings on the full word alone, so the rest needs its own turn:
            // "midshipmen" gives "shipman" here.
            ReplaceEndings(rest);
        }
    }

    // The irregular endings (men: man) go to the output directly.
    void ReplaceEndings(const WideString &word)
    {
        for (const EndingPair &pair : EnglishEndingPairs())
            if (pair.Ending.size() + kMinRestBeforeEnding < word.size() &&
                word.ends_with(pair.Ending))
                AddToOutput(WithoutEnd(word, pair.Ending.size()) + WideString(pair.Replacement));
    }

    void StripSuffixes()
    {
        const std::span<const std::u16string_view> suffixes =
            english_ ? EnglishSuffixes() : FrenchSuffixes();
        // AddStem appends to working_, which could move its strings, so a copy is walked. It also
        // means that stems found in this pass are not stripped again.
        const std::vector<WideString> entries = working_;
        for (size_t i = entries.size(); i-- > 0;) {
            const WideString &entry = entries[i];
            // Suffixes are ordered by their last letter.
            auto [first, last] = std::equal_range(
                suffixes.begin(), suffixes.end(), std::u16string_view(&entry.back(), 1),
                [](std::u16string_view a, std::u16string_view b) { return a.back() < b.back(); });
            // All matching endings are tried, not just the longest: "stabilised" gives "stabilis"
            // from "ed" and "stabil" from "ised".
            for (auto it = first; it != last; ++it)
                if (entry.size() >= it->size() + kMinStemBeforeSuffix && entry.ends_with(*it))
                    AddStem(WithoutEnd(entry, it->size()), *it);
        }
    }

    // The stem has at least three characters, as StripSuffixes checks, so reading its last two
    // needs no further test for length.
    void AddStem(const WideString &stem, std::u16string_view suffix)
    {
        AddWorking(stem);
        if (!english_)
            return;
        const char16_t last = stem.back();
        if (IsVowel(suffix.front())) {
            // Spelling rules a vowel ending brings: stopped, picnicking, happiness,
            // hoped, wolves.
            if (stem.size() > 1 && stem[stem.size() - 2] == last && IsConsonant(last))
                AddWorking(WithoutEnd(stem, 1));
            if (stem.ends_with(u"ck"))
                AddWorking(WithoutEnd(stem, 1));
            if (last == u'i')
                AddWorking(WithoutEnd(stem, 1) + u"y");
            // Nothing tells which letter was lost, so both are guessed: "hoping" gives "hop",
            // "hope" and "hopy".
            if (IsConsonant(last)) {
                AddWorking(stem + u"e");
                AddWorking(stem + u"y");
            }
            // The ending took one "e" of a double: "agreed" leaves "agre", which becomes "agree".
            if (suffix == u"ed" && last == u'e')
                AddWorking(stem + u"e");
            // Both spellings are offered: "knives" leaves "kniv", which gives "knif" and "knife".
            if (suffix == u"es" && last == u'v') {
                AddWorking(WithoutEnd(stem, 1) + u"f");
                AddWorking(WithoutEnd(stem, 1) + u"fe");
            }
        }
        // abolition: abolish.
        if (suffix.starts_with(u"tion") && last == u'i')
            AddWorking(stem + u"sh");
    }

    // The spelling of plurals and y-endings, and "ph" spelt "f"; each rule wants an entry
    // longer than its own length.
    void ApplyEndingRules()
    {
        const std::vector<WideString> entries = working_;
        for (const WideString &entry : entries) {
            const size_t n = entry.size();
            if (n > 4 && EndsAfterConsonant(entry, u"y"))
                AddBaseForms(WithoutEnd(entry, 1), false);
            if (n > 5 && EndsAfterConsonant(entry, u"ie"))
                AddBaseForms(WithoutEnd(entry, 2), true);
            // "parties" has 7 letters and gives "part", "parte" and "party".
            if (n > 6 && EndsAfterConsonant(entry, u"ies"))
                AddBaseForms(WithoutEnd(entry, 3), true);
            // "chemistry" loses "ry" and gives "chemist"; the rule for "tries" below takes
            // "chemistries" to the same stem.
            if (n > 6 && entry.ends_with(u"try"))
                AddWorking(WithoutEnd(entry, 2));
            if (n > 6 && entry.find(u"ph") != WideString::npos)
                AddWorking(WithPhAsF(entry));
            if (n > 8 && entry.ends_with(u"tries"))
                AddWorking(WithoutEnd(entry, 4));
        }
    }

    void AddBaseForms(const WideString &base, bool withY)
    {
        AddWorking(base);
        AddWorking(base + u"e");
        // After a plain "y" ending this would just rebuild the entry, so that caller passes false.
        if (withY)
            AddWorking(base + u"y");
    }

    static WideString WithPhAsF(WideString word)
    {
        // Each pass shortens the word by one character, so the loop ends: "photograph" becomes
        // "fotograf".
        for (size_t at = word.find(u"ph"); at != WideString::npos; at = word.find(u"ph", at))
            word.replace(at, 2, u"f");
        return word;
    }

    bool english_;
    TWordIndex &output_;
    size_t firstAdded_;
    std::vector<WideString> working_;
};

// The generator treats whatever is not English as French, so other languages must be turned away
// here.
bool HasRules(int32_t language)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    return primary == kLanguageEnglish || primary == kLanguageFrench;
}

} // namespace

void GenerateWordForms(const WideString &word, int32_t language, int32_t value, TWordIndex &output,
                       const TOverusedWords_LangData *data, bool forCompletion)
{
    const WideString lower = platform::LowerCaseText(word);
    if (lower.empty())
        return;
    // Without rules the word goes in as it is, with no check of its length or of the tables.
    if (!HasRules(language)) {
        output.emplace_back(lower, value);
        return;
    }
    WordFormGenerator generator(language, output);
    generator.Run(lower, forCompletion);
    generator.Finish(data, value);
}
