/*
 * Turns a paragraph into the list of its words and phrases, each with its place, and caches it on
 * the paragraph. BuildWordList rebuilds only when the built flag is off. The builder first cuts
 * the paragraph into sentences, then walks its text items: characters go to Unit, which grows the
 * current word or ends it, and EndWord stores it. When the walk reaches the end of a sentence,
 * EndPart joins that sentence's words into phrases. Sorting comes last, because phrases are stored
 * after the words they are made of.
 */
#include "document/words/ParWordList.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/words/Apostrophes.h"
#include "document/words/WordForms.h"
#include "document/words/WordUnits.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Apostrophe-like characters become U+0027 and quotation marks U+0022.
char16_t NormalizedUnit(char16_t c)
{
    if (IsApostropheLike(c))
        return u'\'';
    switch (c) {
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x00AB:
    case 0x00BB:
        return u'"';
    default:
        return c;
    }
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A number (digits, with the separators numbers keep inside), or digits followed by a
// short ordinal ending ("1st", "2e", "3ème").
bool ReadsAsNumber(const WideString &word)
{
    // A separator counts only after the first digit. "1,234" is used up whole; "3ème" leaves 3
    // characters and passes; "12abcd" leaves 4 and fails, as does "1a2", whose rest holds a digit.
    size_t digits = 0;
    while (digits < word.size() && (IsDigit(word[digits]) ||
                                    (digits > 0 && std::u16string_view(u",./:").find(
                                                       word[digits]) != std::u16string_view::npos)))
        ++digits;
    if (digits == 0)
        return false;
    const size_t rest = word.size() - digits;
    return rest <= 3 && std::all_of(word.begin() + digits, word.end(),
                                    [](char16_t c) { return !IsDigit(c) && !IsWordSeparator(c); });
}

struct PendingWord
{
    WideString Text;
    int32_t Start = 0;
    int32_t End = 0;
    int32_t Language = 0;
    WideString SeparatorBefore; // the separator text since the previous word
};

// Builds one list and is then discarded. words_ keeps the paragraph's text between calls, so the
// paragraph must not change during Build.
class WordListBuilder
{
public:
    WordListBuilder(TDoc &doc, int32_t par, int32_t stamp)
        : doc_(doc), par_(par), stamp_(stamp), list_(doc.ParagraphAt(par)->WordList()),
          words_(doc, nullptr, WordUnits::TextKeeping::WhileReading)
    {
    }
    void Build();

private:
    void SetPartEnds();
    void Unit(char16_t c, int32_t offset, char16_t next);
    void EndWord();
    void EndPart();
    void Store(const WideString &text, int32_t start, int32_t end, uint8_t number,
               uint8_t compound);

    TDoc &doc_;
    int32_t par_;
    int32_t stamp_;
    TParWordList &list_;
    WordUnits words_;
    std::vector<int32_t> partEnds_;
    int32_t part_ = 0;
    int32_t language_ = 0;
    bool symbolFont_ = false;
    PendingWord current_;
    WideString separator_;
    std::vector<PendingWord> partWords_;
    std::vector<uint8_t> partNumbers_;
};

// Fills partEnds_ with rising offsets, the last one the paragraph's length. A sentence that ends
// in another paragraph or does not get past start is replaced by the rest of the paragraph, so the
// loop ends.
void WordListBuilder::SetPartEnds()
{
    const int32_t length = doc_.ParagraphAt(par_)->Length();
    for (int32_t start = 0; start < length;) {
        int32_t end = length;
        if (length > 1) {
            const TTextRange sentence = words_.GetSentenceAt({par_, start});
            if (sentence.End.Par == par_ && sentence.End.Offset > start)
                end = sentence.End.Offset;
        }
        partEnds_.push_back(end);
        start = end;
    }
}

void WordListBuilder::Store(const WideString &text, int32_t start, int32_t end, uint8_t number,
                            uint8_t compound)
{
    list_.Words.push_back(text);
    list_.Entries.push_back({stamp_, start, end, number, compound, part_});
}

void WordListBuilder::EndWord()
{
    PendingWord word = std::move(current_);
    current_ = {};
    // In "a, b" no word is pending at the blank, so "," and " " gather in separator_ and reach b
    // as ", ".
    if (word.Text.empty())
        return;
    word.SeparatorBefore = std::move(separator_);
    separator_.clear();
    // The separator is already taken here, so a dropped word discards it along with itself.
    if (word.Language == kNoProofingLanguage ||
        words_.GetLinkTokenAt({par_, word.Start}).Length > 0)
        return;
    WordForms &forms = GetWordForms();
    // A leading apostrophe goes while the language has a checker and CheckWord returns true for
    // the text with it; Start moves along so the offsets still fit the text.
    while (word.Text.size() > 1 && word.Text[0] == u'\'' && forms.HasChecker(doc_, word.Language) &&
           forms.CheckWord(doc_, word.Text, word.Language)) {
        word.Text.erase(0, 1);
        ++word.Start;
    }
    // Trailing apostrophes go without asking the checker, which can leave nothing, as with a lone
    // "'".
    while (!word.Text.empty() && word.Text.back() == u'\'') {
        word.Text.pop_back();
        --word.End;
    }
    if (word.Text.empty() || word.Text == u"&")
        return;
    // Judged before SpellcheckWordForm, which may change the text.
    const uint8_t number = ReadsAsNumber(word.Text) ? 1 : 0;
    word.Text = forms.SpellcheckWordForm(doc_, word.Text, word.Language);
    Store(word.Text, word.Start, word.End, number, 0);
    partNumbers_.push_back(number);
    partWords_.push_back(std::move(word));
}

void WordListBuilder::EndPart()
{
    EndWord();
    // The separator after each word: the one before the next word, or what is pending.
    auto after = [&](size_t i) -> const WideString & {
        return i + 1 < partWords_.size() ? partWords_[i + 1].SeparatorBefore : separator_;
    };
    // Hyphenated words are not torn apart. With a, b, c separated by "-" and " ", "a-b" and "a-b
    // c" are stored, but b starts no phrase; with " " and "-", "a b" is skipped, while "a b-c" and
    // "b-c" are stored.
    for (size_t i = 0; i < partWords_.size(); ++i) {
        const WideString &before = partWords_[i].SeparatorBefore;
        if (!before.empty() && before.back() == u'-')
            continue;
        WideString text = partWords_[i].Text;
        uint8_t number = partNumbers_[i];
        for (size_t j = i + 1; j < partWords_.size() && j < i + kMaxPhraseWords; ++j) {
            const WideString &between = partWords_[j].SeparatorBefore;
            if (between.find_first_of(u"\"()[]{}") != WideString::npos)
                break;
            text += between;
            text += partWords_[j].Text;
            number |= partNumbers_[j];
            if (after(j).empty() || after(j).front() != u'-')
                Store(text, partWords_[i].Start, partWords_[j].End, number, 1);
        }
    }
    partWords_.clear();
    partNumbers_.clear();
    separator_.clear();
    ++part_;
}

// Takes one character at its paragraph offset; next is the one after it, or 0 when a code item or
// the end follows.
void WordListBuilder::Unit(char16_t c, int32_t offset, char16_t next)
{
    c = NormalizedUnit(c);
    if (symbolFont_) {
        EndWord();
        separator_ += u' ';
        return;
    }
    const bool apostropheSeparates = c == u'\'' && ApostropheSeparatesWords(language_);
    if (!IsWordSeparator(c) && !apostropheSeparates) {
        if (current_.Text.empty()) {
            current_.Start = offset;
            current_.Language = language_;
        }
        current_.Text += c;
        current_.End = offset + 1;
        return;
    }
    // In "3.14" the period stands between digits and stays in the word; in "3. " it ends it.
    const bool numberPart = (c == u',' || c == u'.' || c == u'/' || c == u':') &&
                            !current_.Text.empty() && IsDigit(current_.Text.back()) &&
                            IsDigit(next);
    if (numberPart) {
        current_.Text += c;
        current_.End = offset + 1;
        return;
    }
    EndWord();
    // These signs end a word but leave no trace in phrases: "costs $5" gives "costs 5".
    if (c != u'#' && c != u'$' && c != 0x20AC)
        separator_ += c;
}

void WordListBuilder::Build()
{
    list_ = {};
    SetPartEnds();
    const TMemory &text = doc_.ParagraphAt(par_)->Text();
    TCharAttrs defaults{};
    SetDefaultCharAttrs(defaults);
    language_ = defaults[caLanguage];
    // The units of the buffer with their offsets, so a unit can see the next one.
    std::vector<std::pair<char16_t, int32_t>> units;
    int32_t pos = 0, offset = 0;
    ParTextItem item;
    auto flush = [&](char16_t next) {
        for (size_t i = 0; i < units.size(); ++i) {
            // Sentences that end at or before this character are closed first, so its word lands
            // in the right part.
            while (part_ < static_cast<int32_t>(partEnds_.size()) &&
                   units[i].second >= partEnds_[part_])
                EndPart();
            Unit(units[i].first, units[i].second, i + 1 < units.size() ? units[i + 1].first : next);
        }
        units.clear();
    };
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            for (int32_t b = 0; b < item.Bytes; b += 2) {
                char16_t c;
                std::memcpy(&c, text.Data() + item.Pos + b, 2);
                units.emplace_back(c, offset++);
            }
            continue;
        }
        // Gathered characters belong to the language and font before this code, so they go first.
        flush(0);
        if (item.Code == caLanguage)
            language_ = static_cast<int32_t>(item.Value);
        else if (item.Code == caFont)
            symbolFont_ = doc_.IsSymbolFont(item.Value);
        else if (IsCharCode(item.Code)) {
            while (part_ < static_cast<int32_t>(partEnds_.size()) && offset >= partEnds_[part_])
                EndPart();
            EndWord();
            const uint8_t kind = static_cast<uint8_t>(item.Value & 0xFF);
            const bool hyphen = item.Code == icSpecialChar &&
                                (kind == scNonBreakingHyphen || kind == scOptionalHyphen);
            separator_ += hyphen ? u'-' : u' ';
            // Such a code fills one character position; the other codes fill none.
            ++offset;
        }
    }
    flush(0);
    // No character lies at the last part's end, so the walk leaves that part open.
    EndPart();
    // Sort words and entries together by part, then start; then the sorted copy.
    std::vector<int32_t> order(list_.Words.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so at one start the single word comes first, then its phrases from short to long.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const TWordEntry &x = list_.Entries[a], &y = list_.Entries[b];
        return x.Part != y.Part ? x.Part < y.Part : x.Start < y.Start;
    });
    TParWordList sorted;
    for (int32_t i : order) {
        sorted.Words.push_back(std::move(list_.Words[i]));
        sorted.Entries.push_back(list_.Entries[i]);
    }
    sorted.Sorted.resize(sorted.Words.size());
    std::iota(sorted.Sorted.begin(), sorted.Sorted.end(), 0);
    std::stable_sort(sorted.Sorted.begin(), sorted.Sorted.end(),
                     [&](int32_t a, int32_t b) { return sorted.Words[a] < sorted.Words[b]; });
    list_ = std::move(sorted);
}

} // namespace

const TParWordList &BuildWordList(TDoc &doc, int32_t par, int32_t stamp)
{
    TPar &p = *doc.ParagraphAt(par);
    p.NormalizeCodes();
    if (!(p.Flags() & kParWordListBuilt)) {
        WordListBuilder(doc, par, stamp).Build();
        p.SetFlags(p.Flags() | kParWordListBuilt);
    }
    // A cached list still carries the stamp of an earlier call.
    for (TWordEntry &entry : p.WordList().Entries)
        entry.Stamp = stamp;
    return p.WordList();
}
