// The word to check at a position, and the check of the caret word built on it.
#include "proofing/TSpellcheckManager.h"

#include "document/TPar.h"
#include "document/words/Apostrophes.h"
#include "foundation/Urls.h"
#include "foundation/settings/AutocorrectFileExtensions.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "platform/StringCompare.h"
#include "proofing/SpellWordCase.h"

#include <algorithm>

namespace {

// A period is stripped in front but not by IsTrailingStrip, because a final period may belong to
// an abbreviation and ExtractWord decides on it separately.
bool IsLeadingStrip(char16_t c)
{
    return c == u'-' || c == u'.' || IsQuoteMark(c);
}

bool IsTrailingStrip(char16_t c)
{
    return c == u'-' || IsQuoteMark(c);
}

// A web or e-mail address, or a file path: a rooted path or a name with an extension of
// the AutoCorrect list.
bool LooksLikeAddress(std::u16string_view token)
{
    static const std::u16string_view kSchemes[] = {u"http://", u"https://", u"ftp://",
                                                   u"mailto:", u"file://",  u"www."};
    for (std::u16string_view scheme : kSchemes)
        if (platform::StartsWithIgnoreCase(token, scheme))
            return true;
    const size_t at = token.find(u'@');
    if (at != std::u16string_view::npos && at > 0 &&
        token.find(u'.', at) != std::u16string_view::npos)
        return true;
    // A rooted path needs at least three characters, so a lone "/" or "~/" is still ordinary text.
    if (token.starts_with(u"\\\\") || token.starts_with(u"/") || token.starts_with(u"~/") ||
        (token.size() > 2 && token[1] == u':' && (token[2] == u'\\' || token[2] == u'/')))
        return token.size() > 2;
    return LooksLikeFileName(WideString(token), FileExtensionsOf(GetOptionsHolder().Autocorrect));
}

// The run of non-blank characters around offset, trailing punctuation cut.
std::pair<int32_t, int32_t> TokenAround(const WideString &text, int32_t offset)
{
    // Offset is a position between characters, so the run grows both ways from it. Cutting
    // punctuation can move the end before offset, which is why GetWordAt tests the offset against
    // the range again.
    int32_t a = offset, b = offset;
    auto inToken = [](char16_t c) {
        return c > 0x20 && !IsBlankChar(c) && c != u'(' && c != u')' && c != u'"';
    };
    while (a > 0 && inToken(text[a - 1]))
        --a;
    while (b < static_cast<int32_t>(text.size()) && inToken(text[b]))
        ++b;
    while (b > a && std::u16string_view(u".,;:!?'").find(text[b - 1]) != std::u16string_view::npos)
        --b;
    return {a, b};
}

} // namespace

// Takes the run of word characters around offset and trims or splits it only while the checker
// refuses it. When nothing checkable is left, the result carries the language but no range or
// text.
SpellWord TSpellcheckManager::ExtractWord(const SpellParagraph &par, int32_t offset,
                                          int32_t language)
{
    const WideString &text = par.Text;
    const int32_t size = static_cast<int32_t>(text.size());
    // In languages where the apostrophe separates words it ends the run, so the parts on either
    // side are checked on their own.
    const bool apostropheBreaks = ApostropheSeparatesWords(language);
    auto wordChar = [&](int32_t i) {
        return IsSpellWordChar(text[i]) && !(apostropheBreaks && IsApostropheLike(text[i]));
    };
    SpellWord word;
    word.Language = language;
    if (offset < 0 || offset > size)
        return word;
    int32_t a = offset, b = offset;
    while (a > 0 && wordChar(a - 1))
        --a;
    while (b < size && wordChar(b))
        ++b;
    TSpellchecker *checker = CheckerFor(language);
    // Without a checker nothing counts as correct, so the run is trimmed and split just as a
    // misspelled one would be.
    auto correct = [&](int32_t s, int32_t e) {
        return checker != nullptr &&
               checker->CheckWord(text.substr(s, e - s), true, nullptr) == kWordCorrect;
    };
    // The untrimmed run is tried first, so that a word known with its outer marks, such as "etc."
    // or "'tis", keeps them.
    const bool correctAsItStands = b > a && correct(a, b);
    if (b > a && !correctAsItStands) {
        const int32_t fullB = b;
        while (a < b && IsLeadingStrip(text[a]))
            ++a;
        while (b > a && IsTrailingStrip(text[b - 1]))
            --b;
        const bool abbreviation = b < fullB && text[b] == u'.' && correct(a, b + 1);
        if (abbreviation) {
            ++b;
        } else if (b > a && text[b - 1] == u'.' && !correct(a, b)) {
            // The checker refuses the word with its final period, so the period is taken as the
            // sentence's: "end." becomes "end". Hyphens and quotation marks uncovered on the way
            // go too.
            while (b > a && (text[b - 1] == u'.' || IsTrailingStrip(text[b - 1])))
                --b;
        }
        // A hyphenated word that is not correct as a whole is checked part by part, unless
        // the compound rule keeps it whole.
        if (b > a && !correct(a, b) &&
            std::u16string_view(text).substr(a, b - a).find(u'-') != std::u16string_view::npos &&
            (checker == nullptr || !checker->KeepsCompoundWhole(text.substr(a, b - a)))) {
            // The part is the one holding offset: in "well-known" offset 4, just before the
            // hyphen, gives "well" and offset 5 gives "known".
            int32_t s = offset, e = offset;
            while (s > a && text[s - 1] != u'-')
                --s;
            while (e < b && text[e] != u'-')
                ++e;
            a = s, b = e;
        }
    }
    // Trimming may leave nothing, or leave offset outside the word; a run of only hyphens and
    // periods is no word either.
    if (b <= a || offset < a || offset > b ||
        !std::any_of(text.begin() + a, text.begin() + b,
                     [](char16_t c) { return c != u'-' && c != u'.'; }))
        return word;
    word.Start = a;
    word.Length = b - a;
    word.Text = text.substr(a, b - a);
    // Records only the first test of the untrimmed run; a word that was trimmed or split is not
    // marked, even if the checker accepts it.
    word.Correct = correctAsItStands;
    return word;
}

SpellWord TSpellcheckManager::GetWordAt(const SpellParagraph &par, int32_t offset)
{
    SpellWord word;
    const int32_t size = static_cast<int32_t>(par.Text.size());
    if (offset < 0 || offset > size)
        return word;
    // Addresses are recognised before words are, since word extraction would break them up. The
    // whole token is returned with Address set, and CheckWordAtCaret then leaves it unchecked.
    if (options_ & kScIgnoreAddresses) {
        const auto [a, b] = TokenAround(par.Text, offset);
        if (b > a && offset >= a && offset <= b &&
            LooksLikeAddress(std::u16string_view(par.Text).substr(a, b - a))) {
            word.Start = a;
            word.Length = b - a;
            word.Address = true;
            word.Text = par.Text.substr(a, b - a);
            return word;
        }
    }
    // At the end of the paragraph the last character gives the language. In an empty paragraph
    // this is -1, for which LanguageAt answers the default language.
    const int32_t at = std::min(offset, size - 1);
    auto languageAt = [&](int32_t i) { return LanguageAt(par, i); };
    const int32_t language = forced_ != nullptr ? forced_->Language() : languageAt(at);
    word = ExtractWord(par, offset, language);
    // With the caret right behind a word, the character at offset already belongs to what follows
    // and may be in another language. The word's first character decides, so the word is extracted
    // again under its language. A forced checker rules this out.
    if (forced_ == nullptr && word.Length > 0 && languageAt(word.Start) != language)
        word = ExtractWord(par, offset, languageAt(word.Start));
    return word;
}

CaretWordState TSpellcheckManager::CheckWordAtCaret(const SpellParagraph &par, int32_t offset)
{
    CaretWordState state;
    state.Word = GetWordAt(par, offset);
    if (state.Word.Length == 0 || state.Word.Address)
        return state;
    state.Checker = CheckerFor(state.Word.Language);
    if (state.Checker == nullptr) {
        state.NoChecker = true;
        return state;
    }
    // A word is misspelled only if it fails both alone and in its context; the context is
    // consulted only after the first failure. Suggestions gathered by the first check are dropped
    // if the context accepts the word.
    state.Misspelled =
        state.Checker->CheckWord(state.Word.Text, false, &state.Suggestions) != kWordCorrect &&
        state.Checker->CheckInContext(par.Text, state.Word.Start, state.Word.Length) !=
            kWordCorrect;
    if (!state.Misspelled)
        state.Suggestions.clear();
    if (!state.Misspelled && (options_ & kScDoubledWords)) {
        int32_t p = state.Word.Start;
        while (p > 0 && par.Text[p - 1] == u' ')
            --p;
        // There must be at least one space and something before it. In "the the" the second word
        // starts at 4, p stops at 3, and position 2 lies inside the first word.
        if (p < state.Word.Start && p > 0) {
            const SpellWord previous = GetWordAt(par, p - 1);
            if (IsDoubled(*state.Checker, par, state.Word, previous)) {
                state.Misspelled = state.Doubled = true;
                state.Suggestions = {state.Word.Text};
            }
        }
    }
    return state;
}

int32_t TSpellcheckManager::LanguageAt(const SpellParagraph &par, int32_t offset) const
{
    // Text that names no language is in the default language.
    const bool inside = offset >= 0 && offset < static_cast<int32_t>(par.Languages.size());
    return !inside || par.Languages[offset] == 0 ? defaultLanguage_ : par.Languages[offset];
}
