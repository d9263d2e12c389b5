/*
 * Finds words, links and sentences around a position and turns ranges into readable text. The
 * lookups read a ParText, a copy of one paragraph's text with its symbol positions, which TextOf
 * supplies. The word steps PrevWordStart and NextWordStart rest on character classes, and
 * IsSentenceBoundary and GetSentenceAt walk with those steps. When link recognition is on, a link
 * counts as one word. Sentences stay within a paragraph, while the word steps may cross into a
 * neighbouring visible one.
 */
#include "document/words/WordUnits.h"

#include "document/EditOptions.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionServices.h"
#include "document/view/CollapsedHeadings.h"
#include "foundation/Urls.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kEnglishPrimary = 9;

} // namespace

// The plain text of one paragraph with its symbol positions.
struct WordUnits::ParText
{
    ParText(TDoc &doc, int32_t par)
    {
        TPar &p = *doc.ParagraphAt(par);
        {
            // Copied in a scope of its own, so the plain text is released before the flagged
            // positions are read.
            ScopedPlainText plain(p);
            text.assign(plain.Text(), p.Length());
        }
        symbol.assign(text.size(), false);
        for (int32_t offset : p.GetFlaggedCharPositions())
            if (offset >= 0 && offset < Length())
                symbol[offset] = true;
    }
    int32_t Length() const { return static_cast<int32_t>(text.size()); }
    char16_t At(int32_t i) const { return i >= 0 && i < Length() ? text[i] : 0; }
    bool Sym(int32_t i) const { return i >= 0 && i < Length() && symbol[i]; }

    std::u16string text;
    std::vector<bool> symbol;
};

namespace {

bool IsWordChar(char16_t c)
{
    return c != 0 && !IsWordSeparator(c);
}

bool IsPunctuation(char16_t c)
{
    return !IsWordChar(c) && !IsBlankChar(c);
}

bool IsBreakPlaceholder(char16_t c)
{
    return c >= 2 && c <= 8;
}

bool IsGap(char16_t c)
{
    return (c >= 2 && c <= 9) || IsBlankChar(c);
}

bool IsQuoteOrInverted(char16_t c)
{
    return IsQuoteMark(c) || c == 0xA1 || c == 0xBF;
}

bool IsSentenceEnd(char16_t c)
{
    return c == u'!' || c == u'.' || c == u'?';
}

bool IsAddressChar(char16_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x5D) ||
           c == 0x5F || c == 0x7E || IsWordChar(c);
}

// Slash, "#" and "=" are not edges, so a link keeps them at its end.
bool IsAddressEdge(char16_t c)
{
    return c == 0x21 || c == 0x22 || c == 0x25 || c == 0x26 || c == 0x28 || c == 0x29 ||
           (c >= 0x2B && c <= 0x2E) || (c >= 0x3A && c <= 0x3C) || (c >= 0x3E && c <= 0x40) ||
           c == 0x5D;
}

// Tests the letters only, not their order, so "mix" passes.
bool IsRomanNumeral(const std::u16string &word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
        return std::u16string_view(u"ivxlcdmIVXLCDM").find(c) != std::u16string_view::npos;
    });
}

bool IsListNumberText(const std::u16string &word)
{
    bool digits = !word.empty() && std::all_of(word.begin(), word.end(),
                                               [](char16_t c) { return c >= u'0' && c <= u'9'; });
    bool letter = word.size() == 1 && IsWordChar(word[0]);
    return digits || letter || IsRomanNumeral(word);
}

// Initials read from the end: "." and a character that is neither "." nor a digit in
// turn, with at least two periods.
bool IsInitials(const std::u16string &word)
{
    // "U.S." passes with 4 characters; "Dr." fails on its length and "A.1." on its digit.
    if (word.size() < 4 || word.size() % 2)
        return false;
    for (size_t k = 0; k < word.size(); ++k) {
        char16_t c = word[word.size() - 1 - k];
        bool wantPeriod = k % 2 == 0;
        if (wantPeriod != (c == u'.') || (!wantPeriod && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

const char16_t *BreakName(char16_t c)
{
    switch (c) {
    case 2:
        return u"<paragraph end mark>";
    case 3:
        return u"<section break>";
    case 6:
        return u"<column break>";
    case 7:
        return u"<line break>";
    case 8:
        return u"<page break>";
    default:
        return u"<tab character>";
    }
}

char16_t SearchLetter(char16_t c)
{
    switch (c) {
    case 2:
        return u'p';
    case 3:
        return u'b';
    case 6:
        return u'n';
    case 7:
        return u'l';
    case 8:
        return u'm';
    default:
        return u't';
    }
}

// The first flag that matches wins: a tab gives "^t" with rtSearchCodes, its name with rtNames, a
// blank with rtPlain, and otherwise a real tab.
void AppendBreak(std::u16string &out, char16_t c, uint32_t flags)
{
    if (flags & rtSearchCodes)
        out += {u'^', SearchLetter(c)};
    else if (flags & rtNames)
        out += BreakName(c);
    else if (flags & rtPlain)
        out += u' ';
    else if (c == 8 || c == 9)
        out += c == 8 ? u'\f' : u'\t';
    else
        out += u"\r\n";
}

// One character can become several or none, so the output does not line up with paragraph offsets.
void AppendChar(std::u16string &out, char16_t c, uint32_t flags)
{
    switch (c) {
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
        AppendBreak(out, c, flags);
        return;
    case 4:
    case 5:
        out += flags & rtPlain ? u" " : u"\r\n";
        return;
    case 10:
        out += flags & rtSearchCodes ? u"^g" : flags & rtNames ? u"<picture>" : u" ";
        return;
    case 11:
        out += flags & (rtKeepNoBreakSpaces | rtSearchCodes) ? u'\u00A0' : u' ';
        return;
    case 12:
        out += flags & (rtKeepNoBreakHyphens | rtSearchCodes) ? u'\u2011' : u'-';
        return;
    case 15:
        // Without either flag this character yields nothing.
        if (flags & rtKeepNoBreakHyphens)
            out += u'\u00AD';
        else if (flags & rtOptionalHyphenBlank)
            out += u' ';
        return;
    case u'^':
        out += flags & rtSearchCodes ? u"^^" : u"^";
        return;
    case 0x2002:
    case 0x2003:
    case 0x2005:
        out += flags & rtPlain ? u' ' : c;
        return;
    default:
        if (c < 0x20 && (flags & (rtSearchCodes | rtPlain | rtNames)))
            out += u' ';
        else
            out += c;
    }
}

} // namespace

WordUnits::WordUnits(TDoc &doc, CollapsedHeadings *hidden, TextKeeping keeping)
    : doc_(doc), hidden_(hidden), keepsTexts_(keeping == TextKeeping::WhileReading)
{
}

// Callers must hold the returned pointer: with keeping on, a call for another paragraph replaces
// kept_, as when GetSentenceAt looks at the word before its start. The kept copy is matched by
// paragraph number alone and does not follow edits.
std::shared_ptr<const WordUnits::ParText> WordUnits::TextOf(int32_t par)
{
    if (!keepsTexts_)
        return std::make_shared<const ParText>(doc_, par);
    if (!kept_ || keptPar_ != par) {
        kept_ = std::make_shared<const ParText>(doc_, par);
        keptPar_ = par;
    }
    return kept_;
}

bool WordUnits::LinksOn() const
{
    return !linksOff_ && (GetEditOptions().EditFlags() & kEditFlagRecognizeLinks);
}

bool WordUnits::IsParHidden(int32_t par)
{
    return hidden_ && hidden_->IsParHidden(par);
}

// Stops at paragraph 0 even if that is hidden. PrevWordStart compares with the start of the story
// first, as par 0 would give -1.
int32_t WordUnits::PrevVisiblePar(int32_t par)
{
    int32_t p = par - 1;
    while (p > 0 && IsParHidden(p))
        --p;
    return p;
}

int32_t WordUnits::NextVisiblePar(int32_t par)
{
    int32_t p = par + 1;
    while (p < doc_.ParagraphCount() - 1 && IsParHidden(p))
        ++p;
    return p;
}

// Steps back over blanks, then over one run of punctuation or one word: in "one, two" offset 5
// leads to 3, the comma, and 3 leads to 0. From offset 0 it goes to the paragraph mark of the
// previous visible paragraph, or stays put in the story's first paragraph.
TTextPos WordUnits::PrevWordStart(const TTextPos &pos)
{
    TTextRange navigable;
    MakeCurrentStoryRange(doc_, navigable);
    if (pos.Offset <= 0) {
        if (pos.Par <= navigable.Start.Par)
            return pos;
        int32_t prev = PrevVisiblePar(pos.Par);
        return {prev, std::max(doc_.ParagraphAt(prev)->Length() - 1, 0)};
    }
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    int32_t o = std::min(pos.Offset, t.Length()) - 1;
    while (o > 0 && IsBlankChar(t.At(o)))
        --o;
    auto punct = [&](int32_t i) { return IsPunctuation(t.At(i)) || t.Sym(i); };
    bool moved = false;
    while (o > 0 && punct(o) && punct(o - 1) && !IsBreakPlaceholder(t.At(o + 1))) {
        --o;
        moved = true;
    }
    while (!moved && o > 0 && IsWordChar(t.At(o)) && !t.Sym(o) && IsWordChar(t.At(o - 1)))
        --o;
    // The word loop judges the character before by class alone and can step onto a symbol; this
    // returns to the word's first character.
    if (o < pos.Offset - 1 && punct(o) && IsWordChar(t.At(o + 1)) && !t.Sym(o + 1))
        ++o;
    TTextPos result{pos.Par, o};
    if (LinksOn()) {
        TTextRun link = GetLinkTokenAt(result);
        if (link.Length > 0 && link.Offset < o)
            result.Offset = link.Offset;
    }
    return result;
}

TTextPos WordUnits::NextWordStart(const TTextPos &pos)
{
    return NextWordStartFrom(pos, LinksOn());
}

// Skips one word, or else one run of punctuation, and then the blanks after it: in "one, two" 0
// leads to 3 and 3 to 5. From the paragraph mark it goes to the next visible paragraph, and in the
// story's last paragraph to the offset behind the mark.
TTextPos WordUnits::NextWordStartFrom(const TTextPos &start, bool links)
{
    TTextRange navigable;
    MakeCurrentStoryRange(doc_, navigable);
    TTextPos pos = start;
    int32_t length = doc_.ParagraphAt(pos.Par)->Length();
    bool lastPar = pos.Par >= navigable.End.Par;
    if (pos.Offset >= length && lastPar)
        return pos;
    if (pos.Offset == length - 1)
        return lastPar ? TTextPos{pos.Par, length} : TTextPos{NextVisiblePar(pos.Par), 0};
    if (pos.Offset >= length)
        pos = {NextVisiblePar(pos.Par), 0};
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    int32_t last = t.Length() - 1;
    int32_t o = pos.Offset;
    int32_t from = o;
    while (o < last && IsWordChar(t.At(o)) && !t.Sym(o))
        ++o;
    if (o == from) {
        while (o < last && (IsPunctuation(t.At(o)) || t.Sym(o))) {
            // A break character is a step of its own: the run stops before it and again right
            // after it.
            if (IsBreakPlaceholder(t.At(o)) && o > from)
                break;
            ++o;
            if (IsBreakPlaceholder(t.At(o - 1)))
                break;
        }
    }
    while (o < last && IsBlankChar(t.At(o)))
        ++o;
    TTextPos result{pos.Par, o};
    if (links) {
        TTextRun link = GetLinkTokenAt(start);
        // Restarts from the link's last character with links off, so the call nests only once.
        if (link.Length > 0 && link.Offset + link.Length > o)
            return NextWordStartFrom({start.Par, link.Offset + link.Length - 1}, false);
    }
    return result;
}

// Takes the widest run of address characters around pos and strips its edges, keeping a leading
// "+". Length 0 means no link, also when pos is on a stripped edge. The link option is not
// consulted here; callers that depend on it check LinksOn.
TTextRun WordUnits::GetLinkTokenAt(const TTextPos &pos)
{
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    int32_t s = std::min(pos.Offset, t.Length());
    int32_t e = s;
    while (s > 0 && IsAddressChar(t.At(s - 1)))
        --s;
    while (e < t.Length() && IsAddressChar(t.At(e)))
        ++e;
    while (e > s && IsAddressEdge(t.At(e - 1)))
        --e;
    while (s < e && IsAddressEdge(t.At(s)) && t.At(s) != u'+')
        ++s;
    bool inside = pos.Offset >= s && pos.Offset < e;
    if (!inside || !LooksLikeUrl(t.text.substr(s, e - s)))
        return {pos.Par, pos.Offset, 0};
    return {pos.Par, s, e - s};
}

// A position right behind a word still finds it, since s runs back even when e cannot move: in
// "one two" offset 3 gives start 0 and length 3. Between two blanks the length is 0.
TTextRun WordUnits::GetWordAt(const TTextPos &pos)
{
    if (LinksOn()) {
        TTextRun link = GetLinkTokenAt(pos);
        if (link.Length > 0)
            return link;
    }
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    int32_t last = t.Length() - 1; // the paragraph mark
    auto word = [&](int32_t i) { return IsWordChar(t.At(i)) && !t.Sym(i); };
    int32_t s = std::min(pos.Offset, std::max(last, 0));
    int32_t e = s;
    while (e < last && word(e))
        ++e;
    while (s > 0 && word(s - 1))
        --s;
    return {pos.Par, s, std::max(e - s, 0)};
}

bool WordUnits::IsListNumberTokenAt(const TTextRun &word)
{
    const std::shared_ptr<const ParText> held = TextOf(word.Par);
    const ParText &t = *held;
    if (word.Offset > 0 && !IsBreakPlaceholder(t.At(word.Offset - 1)))
        return false;
    std::u16string text = t.text.substr(word.Offset, word.Length);
    char16_t after = t.At(word.Offset + word.Length);
    // A run from WordAtWithMarks already holds the mark, as in "12."; one from GetWordAt has it in
    // the next character.
    if (!text.empty() && (text.back() == u'.' || text.back() == u')')) {
        after = text.back();
        text.pop_back();
    }
    return (after == u')' || after == u'.') && IsListNumberText(text);
}

// The word at pos with "-", "." and U+000C counted as word characters, its end run on
// to the sentence marks after it.
TTextRun WordUnits::WordAtWithMarks(const TTextPos &pos)
{
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    auto part = [&](int32_t i) {
        char16_t c = t.At(i);
        return (IsWordChar(c) && !t.Sym(i)) || c == u'-' || c == u'.' || c == 0x0C;
    };
    int32_t s = pos.Offset;
    int32_t e = s;
    while (s > 0 && part(s - 1))
        --s;
    while (e < t.Length() && part(e))
        ++e;
    // Closing brackets or quotes may stand before the marks: in "(so on)!" offset 4 gives start 4
    // and length 4.
    while (e < t.Length() && !IsGap(t.At(e)) && !IsSentenceEnd(t.At(e)))
        ++e;
    while (e < t.Length() && IsSentenceEnd(t.At(e)))
        ++e;
    return {pos.Par, s, e - s};
}

// Applies its rules in order, and the first that fits decides. A gap must lie before pos; a
// sentence mark is then required unless what precedes is a list number, a note number or nothing.
// Ellipses, initials and listed abbreviations cancel the mark.
bool WordUnits::IsSentenceBoundary(const TTextPos &pos)
{
    const std::shared_ptr<const ParText> held = TextOf(pos.Par);
    const ParText &t = *held;
    int32_t p = std::min(pos.Offset, t.Length());
    while (p > 0 && IsQuoteOrInverted(t.At(p - 1)))
        --p;
    if (p == 0)
        return true;
    if (p == 2 && (t.At(0) == u'*' || t.Sym(0)) && (IsBlankChar(t.At(1)) || t.At(1) == 9))
        return true;
    if (!IsGap(t.At(p - 1)))
        return false;
    // Moves p back to just behind the last real character, where the sentence mark is looked for.
    while (p > 0 && (IsGap(t.At(p - 1)) || IsQuoteMark(t.At(p - 1))))
        --p;
    if (p == 0)
        return true;
    TTextPos prev = PrevWordStart(pos);
    if (PosEqual(prev, pos) || prev.Par < pos.Par)
        return true;
    TTextRun word = WordAtWithMarks(prev);
    if (word.Length == 0)
        return true;
    if (IsListNumberTokenAt(word) || (word.Offset == 0 && t.At(0) == scNoteNumber))
        return true;
    if (!IsSentenceEnd(t.At(p - 1)))
        return false;
    int32_t wordEnd = word.Offset + word.Length;
    // In "Really?" he asked, the quote right after the question mark keeps the sentence open;
    // after a period it does not.
    if (IsQuoteMark(t.At(wordEnd)) && t.At(wordEnd - 1) != u'.')
        return false;
    const std::u16string_view before = std::u16string_view(t.text).substr(0, p);
    TCharAttrs attrs;
    GetParCharFormatAt(doc_, pos.Par, p, attrs);
    bool english = (attrs[caLanguage] & kPrimaryLanguageMask) == kEnglishPrimary;
    if (before.ends_with(u"...") || (english && before.ends_with(u". . .")))
        return false;
    std::u16string text = t.text.substr(word.Offset, word.Length);
    // The text goes in with its period, so "Dr. Smith" stays together when "Dr." is listed.
    bool listed = (word.Offset == 0 || IsGap(t.At(word.Offset - 1))) &&
                  GetSelectionServices().IsAbbreviation(attrs[caLanguage], text);
    return !IsInitials(text) && !listed;
}

// Starts from the word at q and walks outwards to a boundary on either side, within the paragraph.
// In "Hi. There" offset 0 gives 0 to 3: the end moves from 2 to 3, then to 4, which is a boundary,
// and the blank is trimmed.
TTextRange WordUnits::GetSentenceAt(const TTextPos &q)
{
    const std::shared_ptr<const ParText> held = TextOf(q.Par);
    const ParText &t = *held;
    int32_t last = std::max(t.Length() - 1, 0);
    TTextRun word = GetWordAt(q);
    // From a list number the search moves on to the text behind it, which belongs to the same
    // sentence.
    if (word.Length > 0 && IsListNumberTokenAt(word))
        word = GetWordAt(NextWordStart({q.Par, word.Offset + word.Length}));
    TTextPos start, end;
    if (word.Length == 0) {
        start = NextWordStart(q);
        if (start.Par != q.Par)
            start = {q.Par, last};
        end = start;
    } else {
        start = {q.Par, word.Offset};
        end = {q.Par, word.Offset + word.Length};
    }
    // One place further, since start may itself be a boundary and would end the forward walk at
    // once.
    end.Offset = std::min(end.Offset + 1, t.Length());
    while (start.Offset > 0 && !IsSentenceBoundary(start)) {
        TTextPos prev = PrevWordStart(start);
        if (prev.Par != start.Par || prev.Offset >= start.Offset)
            break;
        start = prev;
    }
    // Takes in a list number before the sentence: in "1. Text" start goes from 3 to 0.
    TTextRun before = GetWordAt(PrevWordStart(start));
    if (before.Par == start.Par && before.Offset + before.Length < start.Offset &&
        before.Length > 0 && IsListNumberTokenAt(before))
        start.Offset = before.Offset;
    end.Offset = std::max(end.Offset, start.Offset);
    while (start.Offset > 0 && IsQuoteOrInverted(t.At(start.Offset - 1)))
        --start.Offset;
    while (end.Offset < last && IsQuoteOrInverted(t.At(end.Offset)))
        ++end.Offset;
    while (end.Offset < last && !IsSentenceBoundary(end)) {
        TTextPos next = NextWordStart(end);
        if (next.Par != end.Par || next.Offset <= end.Offset)
            break;
        end = next;
    }
    while (end.Offset > start.Offset && IsGap(t.At(end.Offset - 1)))
        --end.Offset;
    TTextRange range;
    MakeRangeFromPos(start, end, range);
    return range;
}

WideString WordUnits::GetRangeText(const TTextRun &run, uint32_t flags)
{
    const std::shared_ptr<const ParText> held = TextOf(run.Par);
    const ParText &t = *held;
    int32_t from = std::clamp(run.Offset, 0, t.Length());
    int32_t to = std::clamp(run.Offset + run.Length, from, t.Length());
    std::u16string out;
    for (int32_t i = from; i < to; ++i) {
        size_t before = out.size();
        AppendChar(out, t.At(i), flags);
        // Covers whatever the character turned into, even two characters.
        if ((flags & rtSymbolAsterisk) && t.Sym(i))
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), u'*');
    }
    return out;
}

// Reads the first paragraph only; a range that goes on beyond it is cut before the paragraph mark.
WideString WordUnits::GetText(const TTextRange &range, uint32_t flags)
{
    int32_t length = doc_.ParagraphAt(range.Start.Par)->Length();
    int32_t end = range.End.Par == range.Start.Par ? range.End.Offset : std::max(length - 1, 0);
    return GetRangeText({range.Start.Par, range.Start.Offset, end - range.Start.Offset}, flags);
}

// Paragraphs before the last are taken to their full length, so their marks become breaks in the
// text as flags ask.
WideString WordUnits::GetParsText(const TTextRange &range, uint32_t flags)
{
    WideString text;
    for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
        int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
        int32_t to = p == range.End.Par ? range.End.Offset : doc_.ParagraphAt(p)->Length();
        text += GetRangeText({p, from, to - from}, flags);
    }
    return text;
}
