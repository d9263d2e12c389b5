/*
 * Runs the correction engine for two operations and settles where the caret goes afterwards. After
 * typing, the handler first notes the state that the engine may alter, runs the rules that suit
 * the character, and then calls the engine again with the sentence capital rule for the word
 * before. The engine moves the position it is given, so later offsets are worked out from the
 * moved one. The other handler runs a single rule at the caller's position.
 */
#include "proofing/autocorrect/AutocorrectOperations.h"

#include "document/OperationDispatcher.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/UndoRedo.h"
#include "foundation/Urls.h"
#include "foundation/text/CharClasses.h"
#include "proofing/autocorrect/AutocorrectCharacters.h"
#include "proofing/autocorrect/AutocorrectEngine.h"

namespace {

// Bits 0 to 2, 4 and 8 to 16. The sentence capital (3) gets a call of its own, and the spacing
// rules 5 to 7 do not run after typing.
constexpr TAutocorrectRuleSet kAfterTypingRules = 0x1FF17;
constexpr TAutocorrectRuleSet kHyperlinkRule = 1u << 10;
constexpr TAutocorrectRuleSet kParagraphEndRules = (1u << 11) | (1u << 15) | (1u << 16);
constexpr TAutocorrectRuleSet kSentenceCapitalRule = 1u << acSentenceCapital;
constexpr char16_t kTab = 9, kLineBreak = 11, kPageBreak = 12, kParagraphMark = 13,
                   kColumnBreak = 15;

bool EndsAddress(char16_t ch)
{
    return ch == kTab || ch == kLineBreak || ch == kPageBreak || ch == kParagraphMark ||
           ch == kColumnBreak || ch == u' ' || IsAutocorrectDash(ch);
}

TAutocorrectRuleSet RulesAfter(char16_t ch)
{
    // A typed space keeps the hyperlink rule but loses the three paragraph end rules, so 0x1FF17
    // becomes 0x7717. A paragraph mark keeps the whole set.
    TAutocorrectRuleSet rules = kAfterTypingRules;
    if (!EndsAddress(ch))
        rules &= ~kHyperlinkRule;
    if (ch != kParagraphMark)
        rules &= ~kParagraphEndRules;
    return rules;
}

// The start of the word before pos: back over separators, then over the word.
int32_t WordStartBefore(TDoc &doc, const TTextPos &pos)
{
    // pos lies after the typed separator, so that has to be skipped first: in "one two " from
    // offset 8 the first loop stops at 7 and the second at 4, the start of "two".
    ScopedPlainText text(*doc.ParagraphAt(pos.Par));
    const char16_t *plain = text.Text();
    int32_t at = pos.Offset;
    while (at > 0 && IsWordSeparator(plain[at - 1]))
        --at;
    while (at > 0 && !IsWordSeparator(plain[at - 1]))
        --at;
    return at;
}

// IsUrlBeforeCaret: the run of non-space characters that ends at pos starts like a web or
// mail address.
bool IsUrlBefore(TDoc &doc, const TTextPos &pos)
{
    ScopedPlainText text(*doc.ParagraphAt(pos.Par));
    int32_t start = pos.Offset;
    while (start > 0 && !IsAutocorrectSpace(text.Text()[start - 1]) && text.Text()[start - 1] >= 32)
        --start;
    return HasUrlScheme(WideString(text.Text() + start, text.Text() + pos.Offset));
}

int32_t WordEndFrom(TDoc &doc, int32_t parIndex, int32_t start)
{
    const TPar &par = *doc.ParagraphAt(parIndex);
    ScopedPlainText text(par);
    // The bound keeps end off the paragraph's last character, its mark. A start that is already
    // there gives an empty word.
    int32_t end = start;
    while (end + 1 < par.Length() && !IsWordSeparator(text.Text()[end]))
        ++end;
    return end;
}

bool InList(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Attrs().List > 0;
}

void AutoCorrectAfterTyping(TOperationCall &call, TAutoCorrectAfterTypingRequest &request)
{
    TDoc &doc = call.Doc;
    const char16_t ch = request.Character;
    if (!request.At)
        return;
    TTextPos pos = *request.At;
    const TTextPos caretAtEntry = doc.Caret;
    // Typing goes on in the format it had, whatever the corrections recomputed.
    const TypingFormats typing = doc.TypingFormat;
    // These values must be read before the engine runs, because its rules can change the text, the
    // length and the list of the paragraph.
    const bool addressBefore = IsUrlBefore(doc, pos);
    const int32_t language = LanguageAt(doc, pos);
    const bool listBefore = InList(doc, pos.Par);
    const int32_t lengthBefore = doc.ParagraphAt(pos.Par)->Length();
    int32_t wordStart = WordStartBefore(doc, pos);
    AutocorrectAt(doc, pos, RulesAfter(ch), language, acmAfterTyping);
    // A list item made of the paragraph lost its typed label before the word.
    if (!listBefore && InList(doc, pos.Par))
        wordStart = std::max(0, wordStart + doc.ParagraphAt(pos.Par)->Length() - lengthBefore);
    const bool tableMade = AutocorrectReport().TableMade;
    // After a table was made the old offsets no longer describe the word, so an empty range skips
    // the sentence capital.
    const int32_t wordEnd = tableMade ? wordStart : WordEndFrom(doc, pos.Par, wordStart);
    if (wordEnd > wordStart && !addressBefore && ch != u'@') {
        TTextPos afterWord = pos;
        // The rule looks at the text before its position, so it gets the place just past the
        // separator after the word, but never one beyond pos.
        afterWord.Offset = std::min(wordEnd + 1, pos.Offset);
        const int32_t moved = afterWord.Offset;
        AutocorrectAt(doc, afterWord, kSentenceCapitalRule, language, acmAfterTyping);
        // The word lies before pos in the same paragraph, so whatever shift the second call caused
        // applies to pos too.
        pos.Offset += afterWord.Offset - moved;
    }
    doc.TypingFormat = typing;
    TPostActions &post = CurrentPostActions(doc);
    if (tableMade) {
        SetPos(pos.Par, 0, post.Caret);
    } else if (pos.Par == caretAtEntry.Par) {
        post.Caret = caretAtEntry;
        // The comparison adds 1 for a line, page or column break, which puts the caret one past
        // pos; other characters leave it at pos.
        post.Caret.Offset =
            pos.Offset + (ch == kLineBreak || ch == kPageBreak || ch == kColumnBreak);
    } else {
        // The corrections were made in another paragraph than the caret's, as after Enter, so its
        // offset needs no shift.
        post.Caret = caretAtEntry;
    }
}

// ocAutoCorrectAtPosition: one rule at a position; the position, in and out, is where the engine
// left it.
void AutoCorrectAtPosition(TOperationCall &call, TAutoCorrectAtPositionRequest &request)
{
    if (request.Position == nullptr || !request.Rule)
        return;
    TTextPos &pos = *request.Position;
    const uint8_t rule = *request.Rule;
    // Must come before the engine call, since pos refers to the caller's position and the engine
    // moves it.
    call.Operation.CaretBefore = pos;
    AutocorrectAt(call.Doc, pos, 1u << rule, LanguageAt(call.Doc, pos), acmAtPosition);
    CurrentPostActions(call.Doc).Caret = pos;
}

} // namespace

int32_t LanguageAt(TDoc &doc, const TTextPos &pos)
{
    TCharAttrs attrs;
    doc.ParagraphAt(pos.Par)->GetCharFormatAt(pos.Offset, attrs);
    return attrs[caLanguage];
}

void RegisterAutocorrectOperations()
{
    RegisterOperation<TAutoCorrectAfterTypingRequest>(AutoCorrectAfterTyping);
    RegisterOperation<TAutoCorrectAtPositionRequest>(AutoCorrectAtPosition);
}
