// The checks of paragraph ranges: every word of a range judged into the paragraph's marks
// (the background and given-range modes), and the search for the next problem after a
// position (the next-problem modes).
#include "proofing/TSpellcheckManager.h"

#include "document/TPar.h"
#include "foundation/text/CharClasses.h"
#include "platform/StringCompare.h"
#include "proofing/SpellWordCase.h"

#include <algorithm>

namespace {

// True for "1,234.5" and also for a lone "-" or "."; one letter, as in "12a", makes it false.
bool IsNumber(std::u16string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-';
    });
}

// Ranges are widened to whole tokens: to the inline codes and blanks around them.
bool IsTokenChar(char16_t c)
{
    return c > 9 && !IsBlankChar(c);
}

} // namespace

bool TSpellcheckManager::IsDoubled(TSpellchecker &checker, const SpellParagraph &par,
                                   const SpellWord &word, const SpellWord &previous)
{
    // A Length of 0 means there is no previous word to compare with. Case is ignored, so "The the"
    // counts as a repetition.
    if (previous.Length == 0 || previous.Length != word.Length ||
        !platform::EqualIgnoreCase(previous.Text, word.Text))
        return false;
    // Spaces alone may separate the two, in whatever number; a tab or an inline object between
    // them rules a repetition out.
    for (int32_t i = previous.Start + previous.Length; i < word.Start; ++i)
        if (par.Text[i] != u' ')
            return false;
    // The pair is checked as one phrase with the blanks between, so a repetition the checker
    // accepts as an entry is not reported.
    const WideString both =
        par.Text.substr(previous.Start, word.Start + word.Length - previous.Start);
    return checker.CheckWord(both, false, nullptr) != kWordCorrect;
}

// Advances the walk to the next word worth judging. Addresses and numbers are consumed on the way;
// they leave Previous as it was, but their characters then fail the spaces-only test in IsDoubled.
bool TSpellcheckManager::NextWord(WordWalk &walk, SpellWord &word)
{
    const WideString &text = walk.Text.Text;
    while (walk.At < walk.End) {
        if (!IsSpellWordChar(text[walk.At])) {
            // Punctuation or another non-blank breaks the pair, so "that, that" is not a doubled
            // word.
            if (!IsBlankChar(text[walk.At]))
                walk.Previous = {};
            ++walk.At;
            continue;
        }
        word = GetWordAt(walk.Text, walk.At);
        // The word found may be empty or end at or before the current position. Stepping one unit
        // on keeps the loop from standing still.
        if (word.Length == 0 || word.Start + word.Length <= walk.At) {
            ++walk.At;
            continue;
        }
        walk.At = word.Start + word.Length;
        if (!word.Address && !IsNumber(word.Text))
            return true;
    }
    return false;
}

SpellVerdict TSpellcheckManager::JudgeWord(WordWalk &walk, const SpellWord &word)
{
    // Text in the neutral language is judged only when forced_ is set.
    if (word.Language == kNeutralLanguage && forced_ == nullptr)
        return SpellVerdict::NoLanguage;
    TSpellchecker *checker = CheckerFor(word.Language);
    if (checker == nullptr)
        return SpellVerdict::NoChecker;
    // The earlier word is saved before word takes its place, since the doubled-word test at the
    // end needs both. The returns above leave Previous unchanged.
    const SpellWord previous = walk.Previous;
    walk.Previous = word;
    const WideString &text = walk.Text.Text;
    const size_t after = static_cast<size_t>(word.Start + word.Length);
    // The period lies outside the word's range, so it is looked for in the text right after it. An
    // abbreviation skips the spelling test but not the doubled-word test.
    const bool abbreviation =
        after < text.size() && text[after] == u'.' && checker->IsAbbreviation(word.Text);
    // The context check may look up many phrases, so it comes last and runs only for a word that
    // failed on its own.
    if (!abbreviation && !word.Correct &&
        checker->CheckWord(word.Text, true, nullptr) != kWordCorrect &&
        checker->CheckInContext(text, word.Start, word.Length) != kWordCorrect)
        return SpellVerdict::Misspelled;
    if ((options_ & kScDoubledWords) && IsDoubled(*checker, walk.Text, word, previous))
        return SpellVerdict::Doubled;
    return SpellVerdict::Correct;
}

SpellRangeResult TSpellcheckManager::CheckParagraph(TPar &par, int32_t a, int32_t b, int32_t skip)
{
    return CheckParagraph(par, ReadSpellParagraph(par), a, b, skip);
}

// text must be the reading of this same par, because word positions in it are used directly as
// mark positions in the paragraph.
SpellRangeResult TSpellcheckManager::CheckParagraph(TPar &par, const SpellParagraph &text,
                                                    int32_t a, int32_t b, int32_t skip)
{
    SpellRangeResult result;
    const int32_t size = static_cast<int32_t>(text.Text.size());
    a = std::clamp(a, 0, size);
    b = std::clamp(b, a, size);
    // A partial word would be misjudged. In "one two" the range 5 to 5 grows to 4 to 7 and takes
    // in "two".
    while (a > 0 && IsTokenChar(text.Text[a - 1]))
        --a;
    while (b < size && IsTokenChar(text.Text[b]))
        ++b;
    par.ResetSpellState();
    WordWalk walk{text, a, b, {}};
    SpellWord word;
    while (NextWord(walk, word)) {
        // Both ends count: a word at 4 with length 3 is passed over for skip 4 to 7. It is neither
        // counted nor judged; a negative skip matches nothing.
        if (skip >= word.Start && skip <= word.Start + word.Length)
            continue;
        ++result.Words;
        switch (JudgeWord(walk, word)) {
        case SpellVerdict::NoLanguage:
            // Counted but not marked, unlike a word whose language has no checker.
            ++result.WithoutLanguage;
            break;
        case SpellVerdict::NoChecker:
            ++result.WithoutChecker;
            par.AddSpellMark(word.Start, word.Start + word.Length, kNoCheckerMarkKind);
            break;
        case SpellVerdict::Misspelled:
        case SpellVerdict::Doubled:
            par.AddSpellMark(word.Start, word.Start + word.Length, kMisspelledMarkKind);
            ++result.Misspelled;
            break;
        case SpellVerdict::Correct:
            break;
        }
    }
    // A range that reaches the text's end takes the paragraph mark too, as lines do.
    par.MarkSpellChecked(a, b == size ? par.Length() : b);
    // The end after widening, which can lie beyond the b passed in; the paragraph mark is not
    // included.
    result.End = b;
    return result;
}

SpellWord TSpellcheckManager::FindProblem(const SpellParagraph &text, int32_t from,
                                          SpellProblem problem, int32_t notEndingAt)
{
    const int32_t size = static_cast<int32_t>(text.Text.size());
    from = std::clamp(from, 0, size);
    // From the start of the word at from, so that the doubled-word test sees the word before.
    while (from > 0 && IsTokenChar(text.Text[from - 1]))
        --from;
    WordWalk walk{text, from, size, {}};
    SpellWord word;
    while (NextWord(walk, word)) {
        const SpellVerdict verdict = JudgeWord(walk, word);
        const bool found =
            problem == SpellProblem::NoChecker
                ? verdict == SpellVerdict::NoChecker
                : verdict == SpellVerdict::Misspelled || verdict == SpellVerdict::Doubled;
        // A problem that ends exactly at notEndingAt is passed over and the search goes on. If
        // nothing else is found, the caller gets an empty word with Length 0.
        if (found && word.Start + word.Length != notEndingAt)
            return word;
    }
    return {};
}
