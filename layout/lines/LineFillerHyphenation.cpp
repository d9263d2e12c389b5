// Hyphenation of the word under the end of a line being filled.
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "layout/HyphenationEngine.h"
#include "layout/LayoutCharSets.h"
#include "layout/lines/LineFiller.h"
#include "layout/lines/LineLayoutContext.h"

#include <QChar>

#include <algorithm>

namespace {

constexpr size_t kMaxHyphenatedWord = 48;
// The low ten bits of a language number hold the primary language, so US English 1033 and British
// English 2057 both mask to 9.
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kEnglishLanguage = 9;
constexpr int32_t kNoProofingLanguage = 1024;
// Guards the moves of the word start over separators.
constexpr int kMaxWordAttempts = 4;

bool IsFinalS(char16_t ch)
{
    return ch == u's' || ch == u'S';
}

// English possessives lose their ending; a final apostrophe after n stands for g.
void TrimEnglishEnding(std::u16string &word)
{
    // "dog's" shrinks to "dog" and "dogs'" to "dogs", while "runnin'" becomes "running". Only the
    // end of the word changes, so offsets counted from its start still fit the text.
    size_t n = word.size();
    if (n >= 2 && IsQuoteMark(word[n - 2]) && IsFinalS(word[n - 1])) {
        word.resize(n - 2);
    } else if (n >= 1 && IsQuoteMark(word[n - 1])) {
        if (n >= 2 && (word[n - 2] == u'n' || word[n - 2] == u'N'))
            word[n - 1] = u'g';
        else
            word.resize(n - 1);
    }
}

bool IsAllCapitals(const std::u16string &word)
{
    // Characters without case pass too, so "A4" counts as capitals.
    return std::none_of(word.begin(), word.end(), [](char16_t ch) { return QChar(ch).isLower(); });
}

} // namespace

LineFiller::Step LineFiller::TryHyphenate()
{
    const LineHyphenation rules = context_.HyphenationOf(*par_->Owner());
    if (par_->Attrs().NoHyphenation || !rules.Automatic || candidates_)
        return Step::Stop;
    if (rules.ConsecutiveLimit > 0 && PrecedingHyphenatedLines() >= rules.ConsecutiveLimit)
        return Step::Stop;
    const int32_t lineEnd = Offset();
    // The latest place where the line could already break, or its start when there is none; a word
    // ending there or earlier gains nothing from hyphenation.
    const int32_t lastBreak = line_->StartOffset + (break_.Valid ? break_.Count : 0);
    int32_t start = lineEnd;
    int32_t end = lineEnd;
    while (start > 0 && !IsWordBreak(start - 1))
        --start;
    while (!IsWordBreak(end))
        ++end;
    for (int attempt = 0; attempt < kMaxWordAttempts; ++attempt) {
        if (start >= lineEnd || end <= lastBreak || context_.IsLinkOrFileNameAt(*par_, start))
            return Step::Stop;
        if (FindCandidates(start, end))
            return Step::Next;
        // A refused word is tried again together with the separators before it, but no further
        // back than the last break; end stays where it was.
        int32_t moved = start;
        while (moved > lastBreak && IsWordBreak(moved - 1))
            --moved;
        if (moved == start)
            break;
        start = moved;
    }
    return Step::Stop;
}

bool LineFiller::FindCandidates(int32_t start, int32_t end)
{
    std::u16string word(text_ + start, text_ + end);
    // Optional hyphens in the word are break opportunities of their own.
    if (word.find(char16_t(scOptionalHyphen)) != std::u16string::npos)
        return false;
    const int32_t language = format_[caLanguage];
    if (language == kNoProofingLanguage)
        return false;
    if ((language & kPrimaryLanguageMask) == kEnglishLanguage)
        TrimEnglishEnding(word);
    HyphenationEngine &engine = GetHyphenationEngine();
    if (word.empty() || word.size() > kMaxHyphenatedWord || !engine.HasPatterns(language))
        return false;
    if (!context_.HyphenationOf(*par_->Owner()).Capitals && IsAllCapitals(word))
        return false;
    points_ = engine.BreakPoints(word, language);
    if (points_.empty())
        return false;
    std::sort(points_.begin(), points_.end());
    // Every refusal comes before the rollback below, so false leaves the fill position alone and
    // TryHyphenate can retry from an earlier start. On success the fill goes back to the last
    // break, or to the line's start when there is none.
    wordStart_ = start;
    candidates_ = true;
    if (break_.Valid)
        RollBack(break_, breakFormat_);
    else
        RollBack(lineStart_, lineStartFormat_);
    return true;
}

int32_t LineFiller::PrecedingHyphenatedLines() const
{
    const std::vector<TLine *> &lines = par_->Lines();
    int32_t count = 0;
    // Counts upward from the line above and stops at the first one that does not end at a hyphen
    // point; with a limit of 2, two such lines in a row make TryHyphenate stop.
    for (int32_t i = line_->Index - 1; i >= 0 && i < int32_t(lines.size()); --i) {
        if (!(lines[size_t(i)]->Flags & kLineEndsAtHyphenPoint))
            break;
        ++count;
    }
    return count;
}
