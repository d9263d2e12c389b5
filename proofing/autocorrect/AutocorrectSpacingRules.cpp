// Rules 5 to 7: spare spaces removed, missing spaces added, ordinary spaces made no-break
// where the language wants them. The whole-document run calls them at the end of each
// word; typing does not.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "foundation/text/CharClasses.h"
#include "proofing/SpellParagraph.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/autocorrect/AutocorrectEngineCall.h"
#include "proofing/autocorrect/KnownWord.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

namespace {

constexpr char16_t kTab = 0x0009, kLineBreak = 0x000B, kColumnBreak = 0x000F;

// A line break is a space to the spacing sets but never spare: removing it joins lines.
bool IsSpareSpace(char16_t ch)
{
    return ch != kLineBreak && IsAutocorrectSpace(ch);
}

bool EndsSentence(char16_t ch)
{
    return ch == u'.' || ch == u'!' || ch == u'?';
}

bool IsPluralMark(std::u16string_view text, int32_t language)
{
    if (language == kPrimaryEnglish)
        return text.starts_with(u"(s)") || text.starts_with(u"(es)");
    if (language == kPrimaryFrench)
        return text.starts_with(u"(e)") || text.starts_with(u"(s)");
    return false;
}

} // namespace

char16_t AutocorrectEngineCall::SpacingClassAt(int32_t at)
{
    if (at >= Length() - 1)
        return 2;
    const char16_t ch = At(at);
    if (IsAutocorrectSpace(ch))
        return 0;
    if (options_.NoSpaceBefore.count(ch))
        return 2;
    if (options_.NoSpaceAfter.count(ch))
        return 1;
    return !IsWordSeparator(ch) || IsWordPunctuation(ch) ? 4 : 3;
}

// Rule 5: a run of spaces shrinks to the one that separates two words, or to nothing.
void AutocorrectEngineCall::RemoveSpareSpaces()
{
    if (!On(acfSmartSpaces))
        return;
    int32_t start = pos_.Offset, end = pos_.Offset;
    if (IsObjectMark(At(end))) {
        while (start > 0 && (IsSpareSpace(At(start - 1)) || At(start - 1) == kTab ||
                             At(start - 1) == kColumnBreak))
            --start;
    } else {
        while (start > 0 && IsSpareSpace(At(start - 1)))
            --start;
        while (end < Length() - 1 && IsSpareSpace(At(end)))
            ++end;
        if (!IsObjectMark(At(end))) {
            if ((options_.RuleFlags & acrTwoSpacesAfterSentence) && end - start == 2 &&
                EndsSentence(At(start - 1)))
                return;
            const char16_t before = SpacingClassBefore(start), after = SpacingClassAt(end);
            if (before >= 2 && after != 0 && after != 2 && start < end)
                ++start;
        }
    }
    if (start >= end)
        return;
    report_.SpacesFrom = start;
    report_.SpacesTo = end;
    Delete(start, end);
    pos_.Offset = start;
}

// The exceptions of rule 6: a number separator between digits, or the text around the
// position an exception.
bool AutocorrectEngineCall::SpacingExempt(int32_t typedAt)
{
    const char16_t c = At(typedAt);
    if (typedAt > 0 && IsAsciiDigit(At(typedAt - 1)) && IsAsciiDigit(At(typedAt + 1)) &&
        (c == u',' || c == u'.' || c == u'/' || c == u':'))
        return true;
    int32_t start = typedAt, end = typedAt;
    while (start > 0 && !IsAutocorrectSpace(At(start - 1)) && At(start - 1) >= 32)
        --start;
    while (end < Length() - 1 && !IsAutocorrectSpace(At(end)) && At(end) >= 32)
        ++end;
    WideString run = Text(start, end);
    // Stripped one separator at a time from either end, each stage tried.
    while (!run.empty()) {
        if (options_.IsException(run)) {
            report_.Word = run;
            return true;
        }
        const bool front = IsWordSeparator(run.front()), back = IsWordSeparator(run.back());
        if (!front && !back)
            return false;
        if (front)
            run.erase(0, 1);
        if (back && !run.empty())
            run.pop_back();
    }
    return false;
}

// A word the spell checker knows with the character in it ("e.g.") takes no space.
bool AutocorrectEngineCall::KnownWordAround(int32_t typedAt)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr)
        return false;
    const SpellWord word = manager->GetWordAt(ReadSpellParagraph(Par()), pos_.Offset);
    return word.Start <= typedAt && typedAt < word.Start + word.Length &&
           IsKnownWord(word.Text, language_);
}

// Rule 6: a space between a word and the punctuation that wants one.
void AutocorrectEngineCall::AddMissingSpaces()
{
    report_.SpaceBefore = report_.SpaceAfter = false;
    const int32_t typedAt = pos_.Offset - 1;
    const char16_t c = At(typedAt);
    if (!On(acfSmartSpaces) || typedAt < 0 || !IsWordSeparator(c) || IsAutocorrectApostrophe(c) ||
        IsAutocorrectSpace(c) || c < 32 || SpacingExempt(typedAt))
        return;
    const char16_t own = SpacingClassAt(typedAt);
    const bool opens = options_.IsOpeningBracketOrQuote(c);
    const char16_t before = SpacingClassBefore(typedAt);
    const bool spaceBefore =
        (before == 2 || before == 4) && (own == 1 || own == 4) &&
        !(c == u'(' &&
          IsPluralMark(std::u16string_view(Plain()).substr(static_cast<size_t>(typedAt)),
                       options_.Language));
    const bool spaceAfter = pos_.Offset < Length() - 1 && !IsWordSeparator(At(pos_.Offset)) &&
                            (own == 2 || own == 4) &&
                            (SpacingClassAt(pos_.Offset) == 1 || SpacingClassAt(pos_.Offset) == 4);
    if ((!spaceBefore && !spaceAfter) || KnownWordAround(typedAt))
        return;
    const TTextPos kept = pos_;
    if (spaceAfter) {
        report_.SpaceAfter = true;
        Replace(pos_.Offset, pos_.Offset,
                WideString(1, opens ? options_.SpaceBeforePunctuation(c) : u' '));
    }
    if (spaceBefore) {
        const bool plain =
            options_.NoSpaceAfter.count(c) || options_.NoSpaceBefore.count(c) || opens;
        report_.SpaceBefore = true;
        Replace(typedAt, typedAt, WideString(1, plain ? u' ' : options_.SpaceBeforePunctuation(c)));
    }
    pos_ = kept;
}

// Rule 7: the space before closing or after opening punctuation becomes the language's
// space kind for it.
void AutocorrectEngineCall::NoBreakSpaces()
{
    const int32_t at = pos_.Offset - 1;
    const char16_t space = At(at);
    if (!On(acfSmartSpaces) || (options_.RuleFlags & acrNoBreakSpaces) == 0 || at < 0 ||
        (space != u' ' && space != u'\u00A0' && space != u'\u202F' && space != kLineBreak &&
         space != scNonBreakingSpace))
        return;
    const char16_t before = At(at - 1), after = At(at + 1);
    char16_t target = 0;
    if (at > 0 && options_.IsOpeningBracketOrQuote(before))
        target = before;
    else if (at + 1 < Length() - 1 && options_.IsClosingBracketOrQuote(after))
        target = after;
    else if (at + 1 < Length() - 1 && IsWordSeparator(after) && after >= 32 &&
             !IsAutocorrectSpace(after) && !options_.NoSpaceAfter.count(after) &&
             !options_.NoSpaceBefore.count(after) && at > 0 && !IsAutocorrectSpace(before) &&
             !options_.IsOpeningDoubleQuote(after) &&
             ((after != u'"' && after != u'\'') || ClosesQuote(at + 1)))
        target = after;
    if (target == 0)
        return;
    const char16_t kind = options_.SpaceBeforePunctuation(target);
    const char16_t current = Text(at, at + 1).front();
    if (current == kind || (space == kLineBreak && kind == u'\u00A0'))
        return;
    report_.Word = Text(at, at + 1);
    Replace(at, at + 1, WideString(1, kind));
}
