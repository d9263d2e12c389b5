/*
 * Corrects the text just before a position in one paragraph by running a set of AutoCorrect rules
 * over it. AutocorrectAt builds one engine per call and runs the wanted rules in ascending number.
 * A typical rule finds its word, checks the options and exceptions, and edits through Replace or
 * Format. Replace and Delete also shift the position and drop the cached paragraph text, so a
 * later rule works on what an earlier one left. The outcome goes into a report shared by all
 * calls, and a second shared table can switch single rules off.
 */
#include "proofing/autocorrect/AutocorrectEngine.h"
#include "proofing/autocorrect/AutocorrectEngineCall.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/UndoRedo.h"
#include "document/words/WordUnits.h"
#include "editing/CharFormatOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextReplacement.h"
#include "foundation/TMemory.h"
#include "foundation/Urls.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"
#include "proofing/autocorrect/AutocorrectCharacters.h"
#include "proofing/autocorrect/KnownWord.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <QChar>

namespace {

// Splits a replacement text: what follows the mark is set as superscript. ApplyReplacement erases
// exactly two characters for it, so its length and that erase must change together.
constexpr char16_t kSuperscriptMark[] = u"^^";

} // namespace

// Looks at one UTF-16 unit at a time, so half of a surrogate pair counts as neither letter nor
// number. Numbers here go beyond 0 to 9; the rules that need plain digits use IsAsciiDigit
// instead.
bool IsAutocorrectAlnum(char16_t ch)
{
    return QChar(ch).isLetterOrNumber();
}

bool IsAutocorrectApostrophe(char16_t ch)
{
    return ch == u'\'' || ch == u'`' || ch == u'\u2018' || ch == u'\u2019';
}

AutocorrectEngineCall::AutocorrectEngineCall(TDoc &doc, TTextPos &position, int32_t language,
                                             TAutocorrectMode mode)
    : doc_(doc), pos_(position), mode_(mode), language_(language),
      options_(GetAutocorrectManager().GetLangOptions(language)),
      flags_(GetOptionsHolder().Autocorrect.Flags), report_(AutocorrectReport())
{
}

void AutocorrectEngineCall::Run(TAutocorrectRule rule)
{
    switch (rule) {
    case acReplaceText:
        ReplaceText();
        break;
    case acTwoInitialCapitals:
        TwoInitialCapitals();
        break;
    case acCapsLock:
        CapsLock();
        break;
    case acSentenceCapital:
        SentenceCapital();
        break;
    case acSmartQuotes:
        SmartQuotes();
        break;
    case acRemoveSpaces:
        RemoveSpareSpaces();
        break;
    case acAddSpaces:
        AddMissingSpaces();
        break;
    case acNoBreakSpaces:
        NoBreakSpaces();
        break;
    case acOrdinals:
        Ordinals();
        break;
    case acFractions:
        Fraction();
        break;
    case acHyperlinks:
        Hyperlink();
        break;
    case acAutomaticLists:
        AutomaticList();
        break;
    case acTableFromPattern:
        TableFromPattern();
        break;
    case acHorizontalLine:
        HorizontalLine();
        break;
    case acLanguageRule1:
        LanguageRule(0);
        break;
    case acLanguageRule2:
        LanguageRule(1);
        break;
    default:
        break;
    }
}

// Looks the paragraph up by number on each call, so a rule does not hold on to a paragraph object
// across its own edits.
TPar &AutocorrectEngineCall::Par() const
{
    return *doc_.ParagraphAt(pos_.Par);
}

// Fills the cache on first use and again whenever it is empty. Code that changes the text must
// clear plain_, as Replace, Delete and Hyperlink do; Format leaves it alone because the characters
// stay the same.
const WideString &AutocorrectEngineCall::Plain()
{
    if (plain_.empty()) {
        ScopedPlainText text(Par());
        plain_.assign(text.Text(), static_cast<size_t>(Par().Length()));
    }
    return plain_;
}

// Swaps the document's own no-break space and hyphen for the Unicode ones, one character for one.
// The result therefore has to - from characters, and an index into it plus from is a paragraph
// offset, which the rules count on.
WideString AutocorrectEngineCall::Text(int32_t from, int32_t to)
{
    WideString text;
    for (int32_t at = from; at < to; ++at) {
        const char16_t ch = At(at);
        text += ch == scNonBreakingSpace ? u'\u00A0' : ch == scNonBreakingHyphen ? u'\u2011' : ch;
    }
    return text;
}

// Steps back over separators first, then over the word, so the word may end some way before the
// position. With "ab cd " and offset 6 the result is {3, 5}. Without a word both values are 0.
// Characters below 32 end a word unless passed as extra; Fraction passes the slash to get "1/2" in
// one piece.
std::pair<int32_t, int32_t> AutocorrectEngineCall::WordBefore(char16_t extra)
{
    auto wordChar = [&](char16_t ch) { return ch == extra || (ch >= 32 && !IsWordSeparator(ch)); };
    int32_t end = pos_.Offset;
    while (end > 0 && !wordChar(At(end - 1)))
        --end;
    int32_t start = end;
    while (start > 0 && wordChar(At(start - 1)))
        --start;
    return {start, end};
}

void AutocorrectEngineCall::BeforeChange(int32_t start, int32_t end)
{
    TTextPos at{};
    SetPos(pos_.Par, start, at);
    UpdateTypingFormat(doc_, doc_.TypingFormat, at, 1);
    (void)end;
}

// Only acmAtPosition asks for a selection: the changed range is left in the post actions, with the
// caret at its end. When a rule makes several edits, each call sets the range anew.
void AutocorrectEngineCall::AfterChange(int32_t start, int32_t end)
{
    if (mode_ != acmAtPosition)
        return;
    TPostActions &post = CurrentPostActions(doc_);
    EnsureFragment(post.Selection);
    post.Selection->SetRange(pos_.Par, start, pos_.Par, end);
    SetPos(pos_.Par, end, post.Caret);
}

// With start equal to end this is a plain insertion, which SmartQuotes uses for its spaces. The
// edit stays within the one paragraph pos_.Par.
void AutocorrectEngineCall::Replace(int32_t start, int32_t end, const WideString &text)
{
    BeforeChange(start, end);
    TMemory memory;
    // TMemory is filled by bytes, not characters, hence the factor.
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    TTextPos from{}, to{};
    SetPos(pos_.Par, start, from);
    SetPos(pos_.Par, end, to);
    ReplaceRangeWithText(doc_, from, to, memory, 0);
    plain_.clear();
    const int32_t delta = static_cast<int32_t>(text.size()) - (end - start);
    // A position at or after the end of the range moves with the text. If [4, 7) becomes five
    // characters, offset 8 turns into 10; an offset before 7 is left as it is.
    if (pos_.Offset >= end)
        pos_.Offset += delta;
    AfterChange(start, start + static_cast<int32_t>(text.size()));
}

void AutocorrectEngineCall::Delete(int32_t start, int32_t end)
{
    BeforeChange(start, end);
    DeleteText(doc_, nullptr, {pos_.Par, start}, {pos_.Par, end}, 0);
    plain_.clear();
    // After deleting [4, 7), offset 9 becomes 6, offset 5 falls back to 4, and offset 3 stays.
    if (pos_.Offset >= end)
        pos_.Offset -= end - start;
    else if (pos_.Offset > start)
        pos_.Offset = start;
    AfterChange(start, start);
}

// Looks for a character in the range that lacks the value before touching anything. If there is
// none it returns false and makes no edit, and Ordinals and Fraction then leave the report's Word
// unset.
bool AutocorrectEngineCall::Format(int32_t start, int32_t end, TCharAttr attr, int32_t value)
{
    bool differs = false;
    for (int32_t at = start; at < end && !differs; ++at) {
        TCharAttrs current;
        Par().GetCharFormatAt(at + 1, current);
        differs = current[attr] != value;
    }
    if (!differs)
        return false;
    BeforeChange(start, end);
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    attrs[attr] = value;
    TTextRange range;
    MakeParRange(pos_.Par, start, end, range);
    FormatFont(doc_, nullptr, &range, attrs, 0);
    AfterChange(start, end);
    return true;
}

// Rule 0: the longest-matching typed text before the position from the replace list.
void AutocorrectEngineCall::ReplaceText()
{
    // Cleared before the first return, so that a run without a match does not show the index or
    // superscript of an earlier one.
    report_.Index = -1;
    report_.SuperStart = -1;
    if (!On(acfReplaceText) || options_.LongestTyped == 0)
        return;
    const int32_t end = pos_.Offset;
    // Two characters more than the longest entry, which leaves room for a trailing separator and
    // for one character in front of the match.
    const int32_t start = std::max(0, end - (options_.LongestTyped + 2));
    // The window serves for matching only. Curly apostrophes become straight here so that they
    // match the list's keys; ApplyReplacement reads the original text again.
    WideString window = Text(start, end);
    for (char16_t &ch : window)
        if (IsAutocorrectApostrophe(ch))
            ch = u'\'';
    // At offset 0 there is nothing to match, and back() and front() below need at least one
    // character.
    if (window.empty())
        return;
    const bool trailing = !IsAutocorrectAlnum(window.back());
    // A window that starts inside a word offers no candidate there.
    const bool cutWord =
        start > 0 && IsAutocorrectAlnum(At(start - 1)) && IsAutocorrectAlnum(window.front());
    const int32_t size = static_cast<int32_t>(window.size());
    int32_t from = size;
    while (from > 0) {
        // The next token towards the start: a run of letters and digits (digits before
        // letters split off) or one other character.
        int32_t next = from - 1;
        // Going backwards, a token stops where a digit precedes a non-digit. "12km" therefore
        // offers "km" first and "12km" next, while "km12" is one token.
        if (IsAutocorrectAlnum(window[next]) || window[next] == u'\'') {
            while (next > 0 &&
                   (IsAutocorrectAlnum(window[next - 1]) || window[next - 1] == u'\'') &&
                   !(IsAsciiDigit(window[next - 1]) && !IsAsciiDigit(window[next])))
                --next;
        }
        from = next;
        if (from == 0 && cutWord)
            return;
        // The first pass takes the text up to the position, the second leaves out a final
        // separator. For "teh " they try "teh " and then "teh". The second pass needs a letter or
        // digit before that separator.
        for (int pass = 0; pass < (trailing ? 2 : 1); ++pass) {
            const int32_t last = pass == 0 ? size : size - 1;
            if (last <= from || (pass == 1 && !IsAutocorrectAlnum(window[last - 1])))
                continue;
            const std::u16string_view candidate =
                std::u16string_view(window).substr(from, last - from);
            // An exception ends the whole search, so no candidate reaching further left is tried
            // after it. A match below ends it in the same way.
            if (options_.IsException(candidate))
                return;
            if (auto index = MatchReplaceEntry(candidate)) {
                ApplyReplacement(*index, start + from, start + last);
                return;
            }
        }
    }
}

// Walks the neighbours that collate equal to the candidate, which relies on the list being sorted
// in that order. An exact match wins at once. Otherwise the first match that ignores case counts,
// if the key is all lower case or the candidate all upper case: key "abC" serves "ABC" but not
// "abc".
std::optional<int32_t> AutocorrectEngineCall::MatchReplaceEntry(std::u16string_view candidate) const
{
    const int32_t first = options_.IndexOfTyped(candidate);
    if (first < 0)
        return std::nullopt;
    std::optional<int32_t> found;
    for (int32_t i = first; i < options_.ReplaceList.Count(); ++i) {
        const std::u16string_view key = TypedPartOf(options_.ReplaceList[i]);
        if (CompareCollatedIgnoreCase(key, candidate) != 0)
            break;
        if (key == candidate)
            return i;
        if (!found && platform::EqualIgnoreCase(key, candidate) &&
            (IsAllLower(key) || IsAllUpper(candidate)))
            found = i;
    }
    return found;
}

void AutocorrectEngineCall::ApplyReplacement(int32_t index, int32_t start, int32_t end)
{
    const TReplaceText_Pair pair = options_.GetReplacePair(index);
    const WideString typed = Text(start, end);
    WideString replacement = pair.Replacement;
    // The replacement follows the case of the typed text. With the pair "teh" and "the", "TEH"
    // gives "THE" and "Teh" gives "The". A key that is itself all upper case does not force
    // capitals.
    if (IsAllUpper(typed) && !IsAllUpper(pair.Typed))
        replacement = ToUpperText(replacement);
    else if (!typed.empty() && QChar(typed[0]).isUpper() && !replacement.empty())
        replacement = ToUpperText(replacement.substr(0, 1)) + replacement.substr(1);
    int32_t superStart = -1, superEnd = 0;
    // Searched after the case change, so the offsets fit the final text. For "1^^st " put at
    // offset 10, the mark is at 1 and the superscript covers [11, 13), leaving out the last space.
    // A mark at the very end is just removed.
    if (const size_t mark = replacement.find(kSuperscriptMark); mark != WideString::npos) {
        replacement.erase(mark, 2);
        if (mark < replacement.size()) {
            superStart = start + static_cast<int32_t>(mark);
            superEnd = start + static_cast<int32_t>(replacement.size());
            if (IsAutocorrectSpace(replacement.back()))
                --superEnd;
        }
    }
    // This step and the French one below swap one character for one, which keeps superStart and
    // superEnd valid.
    if (options_.RuleFlags & acrReplaceQuotes)
        for (char16_t &ch : replacement)
            if (ch == u'\'')
                ch = u'\u2019';
    if (options_.IsFrench() && (options_.RuleFlags & acrNoBreakSpaces))
        for (size_t i = 0; i < replacement.size(); ++i)
            if (replacement[i] == u'\u00A0') {
                // The kind of space depends on its neighbour: the opening guillemet before it if
                // there is one, otherwise the character after it, or a space at the end of the
                // text.
                const bool afterGuillemet = i > 0 && replacement[i - 1] == u'\u00AB';
                const char16_t next = i + 1 < replacement.size() ? replacement[i + 1] : u' ';
                replacement[i] = options_.SpaceBeforePunctuation(afterGuillemet ? u'\u00AB' : next);
            }
    // Answers are kept by the typed key. Any stored answer other than kAnswerAcceptAll blocks the
    // entry from then on.
    const auto answer = options_.Answers.find(pair.Typed);
    // With a superscript part the text may stay as typed: only the format changes.
    if ((superStart < 0 && (replacement == typed || pair.Typed == pair.Replacement)) ||
        (answer != options_.Answers.end() && answer->second != kAnswerAcceptAll))
        return;
    // Filled before the edit: MatchStart and MatchEnd are offsets in the old text, while
    // SuperStart and SuperEnd apply once the replacement is in place.
    report_.Index = index;
    report_.TypedKey = pair.Typed;
    report_.RawReplacement = pair.Replacement;
    report_.Replacement = replacement;
    report_.TypedText = typed;
    report_.MatchStart = start;
    report_.MatchEnd = end;
    report_.SuperStart = superStart;
    report_.SuperEnd = superEnd;
    if (typed != replacement)
        Replace(start, end, replacement);
    if (superStart >= 0)
        Format(superStart, superEnd, caVerticalPos, kVerticalSuper);
}

// Rule 1: "TWo" becomes "Two".
void AutocorrectEngineCall::TwoInitialCapitals()
{
    if (!On(acfTwoInitialCapitals))
        return;
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    if (word.size() <= 2 || !QChar(word[0]).isUpper() || !QChar(word[1]).isUpper() ||
        options_.FindCorrection(word) > 0 || options_.IsException(word))
        return;
    // The rest must be lower case throughout, so "TWO" and "TWo2" stay. A word such as "IDs" has
    // the same shape as a slip and is spared only by the exceptions, FindCorrection or
    // IsKnownWord.
    for (size_t i = 2; i < word.size(); ++i)
        if (!QChar(word[i]).isLower())
            return;
    if (IsKnownWord(word, language_))
        return;
    report_.Word = word;
    Replace(start + 1, start + 2, ToLowerText(word.substr(1, 1)));
}

// Rule 2: "cAPS" typed with Caps Lock on becomes "Caps", and Caps Lock goes off.
void AutocorrectEngineCall::CapsLock()
{
    if (!On(acfCapsLock))
        return;
    const auto [start, end] = WordBefore();
    const WideString typed = Text(start, end);
    WideString word;
    for (char16_t ch : typed)
        if (!IsAutocorrectApostrophe(ch))
            word += ch;
    if (word.size() < 2 || !QChar(word[0]).isLower() || options_.IsException(word))
        return;
    for (size_t i = 1; i < word.size(); ++i)
        if (!QChar(word[i]).isUpper())
            return;
    // Asked last: reading the key state waits on the window system.
    if ((mode_ == acmAfterTyping && !platform::IsKeyToggled(platform::VK_CAPITAL)) ||
        IsKnownWord(word, language_))
        return;
    // Built from the typed text with its apostrophes, so its length still matches [start, end):
    // "dON'T" is tested as "dONT" but replaced by "Don't".
    WideString inverted = typed;
    for (char16_t &ch : inverted)
        ch = QChar(ch).isUpper() ? QChar(ch).toLower().unicode() : QChar(ch).toUpper().unicode();
    report_.Word = word;
    Replace(start, end, inverted);
    if (mode_ == acmAfterTyping)
        platform::SwitchCapsLockOff();
}

// Rule 3: the first word of a sentence starts with a capital.
void AutocorrectEngineCall::SentenceCapital()
{
    if (!On(acfSentenceCapitals))
        return;
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    if (word.empty() || !QChar(word[0]).isLetter() || !IsAllLower(word) ||
        options_.IsException(word))
        return;
    // A letter or digit before the word (across blanks and quotes) ends no sentence and no
    // list number: the cheap answer before the word routines read the paragraph.
    int32_t before = start;
    while (before > 0 && (IsAutocorrectSpace(At(before - 1)) || IsQuoteMark(At(before - 1))))
        --before;
    // In "the cat" the search from "cat" meets the "e" and stops here; in "Done. then" it meets
    // the full stop and goes on to the full check.
    if (before > 0 && IsAutocorrectAlnum(At(before - 1)))
        return;
    WordUnits words(doc_, nullptr);
    const TTextRun run{pos_.Par, start, end - start};
    if (words.IsListNumberTokenAt(run) || words.GetLinkTokenAt({pos_.Par, start}).Length > 0 ||
        !words.IsSentenceBoundary({pos_.Par, start}))
        return;
    report_.Word = word;
    Replace(start, start + 1, ToUpperText(word.substr(0, 1)));
}

// The spacing class of the character before at: 0 a space, 1 opening, 2 closing, 4 a word
// character or punctuation in neither set, 3 another separator.
char16_t AutocorrectEngineCall::SpacingClassBefore(int32_t at)
{
    // The start of a paragraph counts as an opening character, so a quote typed there is not taken
    // for a closing one on that ground.
    if (at <= 0)
        return 1;
    const char16_t ch = At(at - 1);
    if (IsAutocorrectSpace(ch))
        return 0;
    // Asked before NoSpaceBefore, so a character found in both sets counts as opening.
    if (options_.NoSpaceAfter.count(ch))
        return 1;
    if (options_.NoSpaceBefore.count(ch))
        return 2;
    return !IsWordSeparator(ch) || IsWordPunctuation(ch) ? 4 : 3;
}

// Decides by the character before the quote. After a word, closing punctuation or another
// separator it closes; after a space or an opening character the quotes further left may decide.
bool AutocorrectEngineCall::ClosesQuote(int32_t at)
{
    const char16_t quote = At(at);
    const char16_t before = at > 0 ? At(at - 1) : char16_t(0);
    // In French a quote right after an apostrophe opens, because an elided article can stand
    // directly before a quoted word.
    if (options_.IsFrench() && at > 0 && IsAutocorrectApostrophe(before) && before != u'`')
        return false;
    const char16_t kind = SpacingClassBefore(at);
    if (kind == 2 || kind == 3 || kind == 4 || before == quote)
        return true;
    // The nearest curly single quote to the left decides: an opening one is still waiting to be
    // closed, a closing one means a new quotation begins. With neither, the quote opens.
    if (quote == u'\'') {
        for (int32_t i = at - 1; i >= 0; --i) {
            if (At(i) == u'\u2019')
                return false;
            if (At(i) == u'\u2018')
                return true;
        }
        return false;
    }
    // A double quote after a space or bracket opens without a search, even if an earlier one is
    // still open.
    if (at == 0 || IsAutocorrectSpace(before) || before == u'(' || before == u'[' || before == u'{')
        return false;
    for (int32_t i = at - 1; i >= 0; --i) {
        if (options_.IsClosingDoubleQuote(At(i)) && !options_.IsOpeningDoubleQuote(At(i)))
            return false;
        if (options_.IsOpeningDoubleQuote(At(i)) && At(i) != u'\u2018')
            return true;
    }
    return false;
}

// Rule 4, first step: '90 and 'em take the closing apostrophe.
bool AutocorrectEngineCall::LeadingApostrophe()
{
    // Returning true tells SmartQuotes that the quote is dealt with. The word must end at the
    // position or one character before it, and a quote right after the word rules it out, so '90'
    // keeps its pair.
    const auto [start, end] = WordBefore();
    if (start == end || start == 0 || end < pos_.Offset - 1)
        return false;
    const char16_t quote = At(start - 1);
    if ((quote != u'\'' && quote != u'\u2018') || At(end) == u'\'' || At(end) == u'\u2019')
        return false;
    const WideString word = Text(start, end);
    // The test above has ruled out an empty word, for which all_of would be true.
    const bool number = std::all_of(word.begin(), word.end(), IsAsciiDigit);
    if (!number &&
        !(options_.Language == kPrimaryEnglish && platform::EqualIgnoreCase(word, u"em")))
        return false;
    report_.TypedQuote = quote;
    report_.NewQuote = u'\u2019';
    Replace(start - 1, start, WideString(1, u'\u2019'));
    return true;
}

// Rule 4: a straight quote before the position becomes the language's curly one.
void AutocorrectEngineCall::SmartQuotes()
{
    if ((options_.RuleFlags & acrReplaceQuotes) == 0 || LeadingApostrophe())
        return;
    const int32_t at = pos_.Offset - 1;
    const char16_t typed = At(at);
    if (at < 0 || (typed != u'"' && typed != u'\''))
        return;
    const TQuoteChars quotes = QuoteCharsOf(options_.Quotes);
    const bool closes = ClosesQuote(at);
    const char16_t quote = typed == u'"' ? (closes ? quotes.DoubleClose : quotes.DoubleOpen)
                                         : (closes ? quotes.SingleClose : quotes.SingleOpen);
    report_.TypedQuote = typed;
    report_.NewQuote = quote;
    Replace(at, at + 1, WideString(1, quote));
    if (!On(acfSmartSpaces) || typed != u'"')
        return;
    // Guillemets take their space inside: after an opening one, before a closing one.
    char16_t asSet = quote;
    // For style 3 the two guillemets trade places before the lookup, since there the
    // right-pointing one opens.
    if (options_.Quotes == 3)
        asSet = quote == u'\u00AB' ? u'\u00BB' : quote == u'\u00BB' ? u'\u00AB' : quote;
    // The space goes on the inner side of the quote, and only if the option sets do not list the
    // quote as needing none. Single quotes have already returned.
    const char16_t space = options_.SpaceBeforePunctuation(quote);
    if (!closes && !options_.NoSpaceAfter.count(asSet))
        Replace(at + 1, at + 1, WideString(1, space));
    else if (closes && !options_.NoSpaceBefore.count(asSet))
        Replace(at, at, WideString(1, space));
}

// Rule 8: 21st takes a superscript st.
void AutocorrectEngineCall::Ordinals()
{
    if (!On(acfOrdinals))
        return;
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    if (options_.IsFrench()) {
        static constexpr std::u16string_view kArticles[] = {
            u"le", u"les", u"ce", u"ces", u"cet", u"cette", u"de", u"des", u"me", u"mes"};
        for (std::u16string_view article : kArticles)
            if (platform::EqualIgnoreCase(word, article))
                return;
    }
    // FindCorrection gives the length of the suffix, or no positive number if there is none. For
    // "21st" it is 2, so the last two characters are raised and the text itself stays.
    const int32_t suffix = options_.FindCorrection(word);
    if (suffix > 0 && Format(end - suffix, end, caVerticalPos, kVerticalSuper))
        report_.Word = word;
}

// Rule 9: 1/2 becomes a superscript 1, an italic slash and a subscript 2.
void AutocorrectEngineCall::Fraction()
{
    if (!On(acfFractions))
        return;
    const auto [start, end] = WordBefore(u'/');
    const WideString word = Text(start, end);
    auto digit = [](char16_t ch) { return ch >= u'1' && ch <= u'9'; };
    // Only one digit from 1 to 9 on each side qualifies, so "11/2" and "1/0" stay. The check on
    // end keeps an older fraction further left from being picked up.
    if (word.size() != 3 || !digit(word[0]) || word[1] != u'/' || !digit(word[2]) ||
        end < pos_.Offset - 1 || options_.IsException(word))
        return;
    bool changed = Format(start, start + 1, caVerticalPos, kVerticalSuper);
    // Format stands before the || so that it runs even when changed is already true; the other way
    // round, the later parts would be skipped.
    changed = Format(start + 1, start + 2, caItalic, 1) || changed;
    changed = Format(start + 1, start + 2, caVerticalPos, kVerticalNormal) || changed;
    changed = Format(start + 2, start + 3, caVerticalPos, kVerticalSub) || changed;
    if (changed)
        report_.Word = word;
}

// Rule 10: a typed web or mail address becomes a hyperlink to itself.
void AutocorrectEngineCall::Hyperlink()
{
    if (!On(acfHyperlinks))
        return;
    const auto [start, end] = WordBefore();
    if (start == end)
        return;
    WordUnits words(doc_, nullptr);
    const TTextRun link = words.GetLinkTokenAt({pos_.Par, start});
    if (link.Length == 0)
        return;
    const WideString address = Text(link.Offset, link.Offset + link.Length);
    if (options_.IsException(address))
        return;
    // An address already linked stays as it is: the caret inside it finds the link.
    ResetFragment(doc_.Selection());
    UpdateFieldPositions(doc_);
    // One character into the address, so that the lookup finds a link around it. The caret and
    // selection of the document are moved even when the rule then returns.
    SetPos(pos_.Par, link.Offset + 1, doc_.Caret);
    if (FindHyperlinkAtCaret(doc_, nullptr, ftHyperlink) != kNoHandle)
        return;
    TTextRange range;
    MakeParRange(pos_.Par, link.Offset, link.Offset + link.Length, range);
    doc_.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    doc_.Caret = range.End;
    WideString target = address;
    const bool www = platform::EqualIgnoreCase(target.substr(0, 4), u"www.");
    if (www || (!HasUrlScheme(target) && target.find(u'@') == WideString::npos &&
                !StartsWithSchemeName(target)))
        target.insert(0, u"http://");
    report_.Word = address;
    BeforeChange(link.Offset, link.Offset + link.Length);
    InsertHyperlink(doc_, BuildHyperlinkCode(target, u"", nullptr), u"");
    ResetFragment(doc_.Selection());
    // The insertion does not go through Replace, so the cached text has to be dropped here.
    plain_.clear();
    AfterChange(link.Offset, link.Offset + link.Length);
}

// The two language slots mean different things by language: ordinals and inverted marks in
// Spanish, ligatures and digit grouping in French. Other languages do nothing here.
void AutocorrectEngineCall::LanguageRule(int32_t n)
{
    if (!options_.LanguageOption(n))
        return;
    if (options_.Language == kPrimarySpanish)
        n == 0 ? SpanishOrdinal() : SpanishInvertedMark();
    else if (options_.IsFrench())
        n == 0 ? FrenchLigatures() : FrenchThousands();
}

// 1a and 1o take the ordinal indicators.
void AutocorrectEngineCall::SpanishOrdinal()
{
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    if (word.size() < 2 || (word.back() != u'a' && word.back() != u'o') ||
        !std::all_of(word.begin(), word.end() - 1, IsAsciiDigit) || options_.IsException(word))
        return;
    report_.Word = word;
    Replace(end - 1, end, WideString(1, word.back() == u'a' ? u'\u00AA' : u'\u00BA'));
}

// ! and ? at a sentence start become ¡ and ¿.
void AutocorrectEngineCall::SpanishInvertedMark()
{
    const int32_t at = pos_.Offset - 1;
    const char16_t mark = At(at);
    if (at < 0 || (mark != u'!' && mark != u'?'))
        return;
    const char16_t before = At(at - 1);
    // The mark is turned only at the start of the paragraph, after a space, or after a character
    // with a code from 2 to 9. After a word, as in "no!", it stays.
    if (at > 0 && !IsAutocorrectSpace(before) && !(before >= 2 && before <= 9))
        return;
    Replace(at, at + 1, WideString(1, mark == u'!' ? u'\u00A1' : u'\u00BF'));
}

void AutocorrectEngineCall::FrenchLigatures()
{
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    WordUnits words(doc_, nullptr);
    if (word.empty() || options_.IsException(word) ||
        words.GetLinkOrFileNameAt({pos_.Par, start}).Length > 0)
        return;
    const WideString converted = options_.ApplyLigatures(word);
    // An unchanged word ends the rule here, so no edit is made and the report's Word stays unset.
    if (converted == word)
        return;
    report_.Word = word;
    Replace(start, end, converted);
}

// 12345 becomes 12 345 with no-break spaces.
void AutocorrectEngineCall::FrenchThousands()
{
    const auto [start, end] = WordBefore();
    const WideString word = Text(start, end);
    // The order of the tests matters: stoll sees digits only, and at most ten of them, so it
    // neither throws nor overflows. Numbers of up to four digits and those above 2147483647 stay
    // ungrouped.
    if (word.size() <= 4 || word.size() > 10 ||
        !std::all_of(word.begin(), word.end(), IsAsciiDigit) ||
        std::stoll(std::string(word.begin(), word.end())) > INT32_MAX || options_.IsException(word))
        return;
    WideString grouped;
    for (size_t i = 0; i < word.size(); ++i) {
        // Counts the digits still to come: in "12345" three are left at index 2, giving 12 and
        // 345. The test for i > 0 keeps a six-digit number from starting with a space.
        if (i > 0 && (word.size() - i) % 3 == 0)
            grouped += u'\u00A0';
        grouped += word[i];
    }
    report_.Word = word;
    Replace(start, end, grouped);
}

// One report serves all calls, so a caller has to take what it needs before the next
// AutocorrectAt.
TAutocorrectAt_Report &AutocorrectReport()
{
    static TAutocorrectAt_Report report;
    return report;
}

// One entry per rule, all zero at first. AutocorrectAt skips a rule whose entry is 2, and that
// holds for later calls too until the entry is changed.
std::array<uint8_t, acRuleCount> &AutocorrectRunDecisions()
{
    static std::array<uint8_t, acRuleCount> decisions{};
    return decisions;
}

// Only Word and TableMade are reset here. The other report fields keep older values unless a rule
// sets them, so they mean something only if that rule ran.
void AutocorrectAt(TDoc &doc, TTextPos &position, TAutocorrectRuleSet rules, int32_t language,
                   TAutocorrectMode mode)
{
    TAutocorrectAt_Report &report = AutocorrectReport();
    report.Word.clear();
    report.TableMade = false;
    // Corrected text keeps the language of the text it replaces, not the keyboard's.
    StateFlagScope keepLanguage(doc, {sfKeepCallerLanguage});
    // One engine serves all the rules, sharing the position and the cached text. The rule number
    // is also its bit in rules, so a 32-bit mask allows no more than 32 rules.
    AutocorrectEngineCall engine(doc, position, language, mode);
    for (int32_t rule = 0; rule < acRuleCount; ++rule)
        if ((rules & (1u << rule)) && AutocorrectRunDecisions()[static_cast<size_t>(rule)] != 2)
            engine.Run(static_cast<TAutocorrectRule>(rule));
}
