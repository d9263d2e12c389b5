/*
 * Evens out the spaces at a text position, inserting one where two words would touch and deleting
 * those that are too many. NormalizeSpacesAt classes the characters on both sides of the position
 * and then either inserts a space or lets PlanRemoval choose the separators to delete. The classes
 * depend on the opening and closing characters of the language at the position, and the
 * paragraph's edges count as opening and closing. Where a field code stands at a place to be
 * changed, the text is left alone.
 */
#include "editing/text/SpaceAdjustment.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"
#include "foundation/text/CharClasses.h"

namespace {

constexpr char16_t kOpeningDoubleQuote = 0x201C;
constexpr char16_t kClosingDoubleQuote = 0x201D;

struct QuoteLists
{
    WideString opening;
    WideString closing;

    bool Opens(char16_t ch) const { return opening.find(ch) != WideString::npos; }
    bool Closes(char16_t ch) const { return closing.find(ch) != WideString::npos; }
};

bool IsSeparatorChar(char16_t ch)
{
    return IsInCharClass(ccSpaces, ch);
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Straight quotes open at the start of a paragraph or after a separator or an
// opening character other than a quote; typographic single quotes count as
// double ones.
char16_t MapQuote(char16_t ch, const char16_t *plain, int32_t at, bool atPosition,
                  const QuoteLists &lists)
{
    if (ch == 0x2018)
        return kOpeningDoubleQuote;
    if (ch == 0x2019)
        return kClosingDoubleQuote;
    if (ch != u'"' && ch != u'\'')
        return ch;
    // ClassAt passes atPosition as true, so a straight quote right at the position counts as
    // opening whatever stands before it.
    bool opens = atPosition || at == 0;
    if (!opens) {
        char16_t prev = plain[at - 1];
        // A straight quote after an opening bracket of the list opens, but after another quote it
        // closes.
        opens = IsSeparatorChar(prev) ||
                (lists.Opens(prev) && !IsQuoteMark(prev) && prev != kOpeningDoubleQuote);
    }
    return opens ? kOpeningDoubleQuote : kClosingDoubleQuote;
}

bool IsTimeSeparatorBetweenDigits(const char16_t *plain, int32_t at, int32_t length)
{
    // True for the colon in "12:30", which must not get a space on either side.
    return plain[at] == u':' && at > 0 && at + 1 < length && IsDigit(plain[at - 1]) &&
           IsDigit(plain[at + 1]);
}

uint8_t ClassBefore(const char16_t *plain, int32_t offset, int32_t length, const QuoteLists &lists)
{
    // Nothing stands before the paragraph's first character; as opening, this edge never calls for
    // a space.
    if (offset == 0)
        return csOpening;
    int32_t at = offset - 1;
    char16_t ch = plain[at];
    if (IsSeparatorChar(ch))
        return csSeparator;
    // Classed as opening, so Touches is false and no space comes between the colon and the
    // minutes.
    if (IsTimeSeparatorBetweenDigits(plain, at, length))
        return csOpening;
    ch = MapQuote(ch, plain, at, false, lists);
    if (lists.Opens(ch))
        return csOpening;
    if (lists.Closes(ch))
        return csClosing;
    return IsWordSeparator(ch) ? csPunctuation : csWord;
}

uint8_t ClassAt(const char16_t *plain, int32_t offset, int32_t length, const QuoteLists &lists)
{
    // The paragraph mark counts as closing, so separators in front of it are not kept.
    if (offset >= length - 1)
        return csClosing;
    char16_t ch = plain[offset];
    // The digit behind such a colon: in "12:30" it is offset 3, with the colon at 2. It needs two
    // characters before it, hence the lower limit.
    if (IsDigit(ch) && offset >= 2 && IsTimeSeparatorBetweenDigits(plain, offset - 1, length))
        return csClosing;
    if (IsSeparatorChar(ch))
        return csSeparator;
    ch = MapQuote(ch, plain, offset, true, lists);
    if (lists.Closes(ch))
        return csClosing;
    if (lists.Opens(ch))
        return csOpening;
    return IsWordSeparator(ch) ? csPunctuation : csWord;
}

int32_t LanguageAt(TDoc &doc, int32_t par, int32_t offset)
{
    TCharAttrs attrs;
    GetParCharFormatAt(doc, par, offset, attrs);
    return attrs[caLanguage];
}

// Whether a field begin or end code stands between the character before offset
// and the character at it.
bool BehindFieldMark(const TPar &par, int32_t offset)
{
    const TMemory &text = par.Text();
    int32_t to = CutEndByteOffset(par, offset);
    // Walks the inline codes between the two characters, each kInlineCodeSize bytes long, and
    // gives up at the first byte position that holds no code.
    for (int32_t at = CutStartByteOffset(par, offset); at < to; at += kInlineCodeSize) {
        if (!IsCodeAt(text, at))
            return false;
        if (IsFieldCode(CodeAt(text, at)))
            return true;
    }
    return false;
}

bool Touches(uint8_t left, uint8_t right)
{
    // A space belongs between "one" and "two" or between a closing quote and a word, but not
    // between a word and a comma, and not where a separator already stands.
    return (left == csClosing || left == csWord) && (right == csOpening || right == csWord);
}

bool EndsSentence(char16_t ch)
{
    return ch == u'.' || ch == u'!' || ch == u'?';
}

// Which separators around pos go: [from, to) in the paragraph.
struct SpaceRun
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t from = 0;
    int32_t to = 0;
};

SpaceRun PlanRemoval(const TPar &par, const char16_t *plain, int32_t offset, int32_t language,
                     const QuoteLists &lists)
{
    int32_t length = par.Length();
    SpaceRun run;
    while (offset - run.before > 0 && IsSeparatorChar(plain[offset - run.before - 1]))
        ++run.before;
    // Stops before the paragraph mark at length - 1, so the mark is never part of the run.
    while (offset + run.after < length - 1 && IsSeparatorChar(plain[offset + run.after]))
        ++run.after;
    run.from = offset - run.before;
    run.to = offset + run.after;
    uint8_t left = ClassBefore(plain, run.from, length, lists);
    uint8_t right = ClassAt(plain, run.to, length, lists);
    // The neighbours need no space between them, so the whole run goes, as for the space in "one
    // ,".
    if (!Touches(left, right))
        return run;
    int32_t kept = 1;
    // The separators before the position decide whether two are kept; those after it count only
    // when there are none before.
    int32_t twoSide = run.before > 0 ? run.before : run.after;
    if (twoSide == 2 && run.from > 0 && EndsSentence(plain[run.from - 1]) &&
        GetTextEditSeams().TwoSpacesAfterSentence(language))
        kept = 2;
    // The kept separators are cut from the front of the range, or from its end when all stand
    // after the position. For "one", two spaces, the position and "two", the range 3 to 5 shrinks
    // to 4 to 5. After "one." in a language with two spaces after a sentence it becomes empty and
    // both stay.
    if (run.before > 0)
        run.from += std::min(kept, run.before);
    else
        run.to -= std::min(kept, run.after);
    return run;
}

} // namespace

TSpacingClasses GetSpacingClasses(TDoc &doc, int32_t par, int32_t offset, const char16_t *plain,
                                  int32_t language)
{
    // A negative language means that of the text at the position.
    if (language < 0)
        language = LanguageAt(doc, par, offset);
    TextEditSeams &seams = GetTextEditSeams();
    QuoteLists lists{seams.OpeningChars(language), seams.ClosingChars(language)};
    int32_t length = doc.ParagraphAt(par)->Length();
    TSpacingClasses c;
    c.Before = ClassBefore(plain, offset, length, lists);
    c.At = ClassAt(plain, offset, length, lists);
    // At the paragraph mark no character is looked up; the position then counts as closing.
    bool atEnd = offset >= length - 1;
    char16_t ch = atEnd ? 0 : MapQuote(plain[offset], plain, offset, true, lists);
    c.AtIsOpening = !atEnd && lists.Opens(ch);
    c.AtEndOrClosing = atEnd || lists.Closes(ch);
    c.AtIsNeither = !c.AtIsOpening && !c.AtEndOrClosing;
    return c;
}

TSpaceAdjustment NormalizeSpacesAt(TDoc &doc, const TTextPos &pos)
{
    StateFlagScope scope(doc, {sfNoEditPositions});
    CurrentPostActions(doc).Caret = pos;
    TSpaceAdjustment result;
    const TPar &par = *doc.ParagraphAt(pos.Par);
    int32_t language = LanguageAt(doc, pos.Par, pos.Offset);
    TextEditSeams &seams = GetTextEditSeams();
    QuoteLists lists{seams.OpeningChars(language), seams.ClosingChars(language)};
    SpaceRun run;
    {
        ScopedPlainText plain(par);
        TSpacingClasses classes =
            GetSpacingClasses(doc, pos.Par, pos.Offset, plain.Text(), language);
        if (Touches(classes.Before, classes.At)) {
            // The space would have to go on one side of a field's begin or end code, so nothing is
            // inserted.
            if (BehindFieldMark(par, pos.Offset))
                return result;
            // A planned range never starts below 0, so -1 can stand for an insertion.
            run.from = -1;
        } else {
            run = PlanRemoval(par, plain.Text(), pos.Offset, language, lists);
        }
    }
    // The edits start only after the plain text's scope has closed, as they change the paragraph
    // it was made from.
    if (run.from < 0) {
        UpdateTypingFormat(doc, doc.TypingFormat, pos, 1);
        InsertPlainText(doc, u" ", pos, 0);
        result.Inserted = 1;
        return result;
    }
    if (run.from >= run.to || BehindFieldMark(par, run.from) || BehindFieldMark(par, run.to))
        return result;
    // Both counts are relative to pos before the deletion: with pos at 5 and the range 4 to 7, one
    // separator goes before it and two after.
    result.RemovedBefore = std::max(pos.Offset - run.from, 0);
    result.RemovedAfter = std::max(run.to - pos.Offset, 0);
    DeleteText(doc, nullptr, {pos.Par, run.from}, {pos.Par, run.to}, 0);
    return result;
}
