/*
 * Holds the texts and rules of four editable word lists behind one class, with the list kind
 * choosing the case in each method. Items gives the editor its starting entries, Accepts judges a
 * typed entry, and Store writes the edited entries back to the language data. Store does not rely
 * on Accepts: it runs each entry through Normalized and Kept itself. The unwanted list holds free
 * phrases, so its entries are trimmed but not split at commas.
 */
#include "proofing/overused/OverusedWordLists.h"

#include "platform/TextCase.h"

#include <QString>

#include <algorithm>

namespace {

constexpr size_t kPairWords = 2;
constexpr size_t kMinGroupWords = 2;

// The pointers refer to string literals, so they outlive the struct and Label can return one from
// a temporary.
struct ListTexts
{
    const char *Label;
    const char16_t *Title; // %s: the language's name
    const char16_t *Hint;
};

ListTexts TextsOf(OverusedWordList list)
{
    switch (list) {
    case OverusedWordList::IgnoredPairs:
        return {"Word to &ignore:", u"Words to ignore: %s",
                u"Enter word pairs.\rSeparate words with a comma.\r\rExample: problem,problematic"};
    case OverusedWordList::InflectedForms:
        return {"&Inflected forms:", u"Inflected forms: %s",
                u"Enter sets of two or more words.\rSeparate words with a comma.\r\rExamples:\r"
                u"close,closing\rbad,worse,worst"};
    case OverusedWordList::Homophones:
        return {"&Homophones:", u"Homophones: %s",
                u"Enter sets of two or more words.\rSeparate words with a comma.\r\rExamples:\r"
                u"I,eye\rallusion,elusion,illusion"};
    case OverusedWordList::Unwanted:
        break;
    }
    // The doubled ampersand shows as one, since a single one marks the accelerator.
    return {"&Unwanted words && phrases:", u"Unwanted words: %s", u""};
}

WideString Trimmed(const WideString &text)
{
    return QString::fromStdU16String(text).trimmed().toStdU16String();
}

// The words between the commas, each trimmed; empty words stay, to be refused.
std::vector<WideString> WordsOf(const WideString &entry)
{
    std::vector<WideString> words;
    size_t start = 0;
    for (;;) {
        const size_t comma = entry.find(u',', start);
        // Without a further comma the count is huge and substr stops at the end of the text.
        // "a,,b" gives "a", an empty word and "b"; an empty text gives one empty word.
        words.push_back(Trimmed(entry.substr(start, comma - start)));
        if (comma == WideString::npos)
            return words;
        start = comma + 1;
    }
}

bool HasEmptyWord(const std::vector<WideString> &words)
{
    return std::any_of(words.begin(), words.end(),
                       [](const WideString &word) { return word.empty(); });
}

} // namespace

OverusedWordListEditing::OverusedWordListEditing(TOverusedWords_LangData &data,
                                                 OverusedWordList list)
    : data_(data), list_(list)
{
}

const char *OverusedWordListEditing::Label() const
{
    return TextsOf(list_).Label;
}

WideString OverusedWordListEditing::Title(const WideString &languageName) const
{
    WideString title = TextsOf(list_).Title;
    // Each title must contain "%s": otherwise find would give npos and replace would throw.
    title.replace(title.find(u"%s"), 2, languageName);
    return title;
}

WideString OverusedWordListEditing::Hint() const
{
    return TextsOf(list_).Hint;
}

bool OverusedWordListEditing::Kept(const WideString &normalized) const
{
    if (normalized.empty())
        return false;
    // Normalized has already removed empty words, so this counts real ones: "close," has become
    // "close" and is dropped.
    return list_ == OverusedWordList::Unwanted || WordsOf(normalized).size() >= kMinGroupWords;
}

std::vector<WideString> OverusedWordListEditing::Items() const
{
    switch (list_) {
    case OverusedWordList::IgnoredPairs:
        return data_.IgnoredPairs();
    case OverusedWordList::InflectedForms:
        return data_.UserInflected();
    case OverusedWordList::Homophones:
        return data_.UserHomophones();
    case OverusedWordList::Unwanted:
        break;
    }
    return data_.UnwantedPhrases();
}

bool OverusedWordListEditing::Accepts(const WideString &entry) const
{
    const WideString trimmed = Trimmed(entry);
    // A blank entry is refused for every list; for the unwanted words that is the only condition.
    if (list_ == OverusedWordList::Unwanted || trimmed.empty())
        return !trimmed.empty();
    const std::vector<WideString> words = WordsOf(trimmed);
    if (HasEmptyWord(words))
        return false;
    // Three words such as "bad,worse,worst" pass as a group but not as a pair to ignore.
    return list_ == OverusedWordList::IgnoredPairs ? words.size() == kPairWords
                                                   : words.size() >= kMinGroupWords;
}

WideString OverusedWordListEditing::Normalized(const WideString &entry) const
{
    const WideString trimmed = Trimmed(entry);
    if (list_ == OverusedWordList::Unwanted)
        return trimmed;
    std::vector<WideString> words = WordsOf(trimmed);
    std::erase_if(words, [](const WideString &word) { return word.empty(); });
    if (list_ == OverusedWordList::IgnoredPairs)
        for (WideString &word : words)
            word = platform::LowerCaseText(word);
    // Sorting makes "b,a" and "a,b" the same entry, which lets Store find duplicates. It has to
    // follow the lower-casing: "Zebra,apple" as a pair becomes "apple,zebra", whereas sorting
    // first would leave "zebra" in front, as capitals precede small letters.
    std::sort(words.begin(), words.end());
    WideString joined;
    for (const WideString &word : words)
        joined += (joined.empty() ? u"" : u",") + word;
    return joined;
}

void OverusedWordListEditing::Store(const std::vector<WideString> &entries)
{
    std::vector<WideString> kept;
    for (const WideString &entry : entries) {
        WideString normalized = Normalized(entry);
        // Duplicates are looked for after normalising, and the first of them keeps its place in
        // the list.
        if (Kept(normalized) && std::find(kept.begin(), kept.end(), normalized) == kept.end())
            kept.push_back(std::move(normalized));
    }
    switch (list_) {
    case OverusedWordList::IgnoredPairs:
        data_.SetIgnoredPairs(std::move(kept));
        break;
    case OverusedWordList::InflectedForms:
        data_.SetUserInflected(std::move(kept));
        break;
    case OverusedWordList::Homophones:
        data_.SetUserHomophones(std::move(kept));
        break;
    case OverusedWordList::Unwanted:
        data_.SetUnwantedPhrases(std::move(kept));
        break;
    }
}
