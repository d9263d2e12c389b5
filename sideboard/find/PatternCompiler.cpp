// The pattern language: a find or replace text compiled into a TToken tree. The first
// error stops the compilation with its catalogue message, or silently for the failures
// the caller reports only with its general "invalid pattern" message.
#include "document/SpecialCharKind.h"
#include "embedded/UITextIds.h"
#include "foundation/languages/LanguageCodePages.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/text/TextArgs.h"
#include "platform/CodePage.h"
#include "platform/SearchLocale.h"
#include "platform/Unicode.h"
#include "sideboard/find/AnyCharRuns.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <algorithm>

namespace {

// Inclusive first and last codes. The no-break space is listed twice, as its special code and as
// the character, because ReadChar can turn a typed character into a special code.
constexpr char16_t kWhiteSpaceItems[][2] = {
    {0x0009, 0x0009}, {skNoBreakSpace, skNoBreakSpace},
    {0x0020, 0x0020}, {0x00A0, 0x00A0},
    {0x1680, 0x1680}, {0x2000, 0x200B},
    {0x202F, 0x202F}, {0x205F, 0x205F},
    {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
};

// "!" and "-" are missing because they have a meaning just inside "[...]", where CharacterSet
// reads them. "^" is missing because ReadChar handles it with and without wildcards.
bool IsOperator(char16_t c)
{
    return std::u16string_view(u"()*<>?@[]{|}\\").find(c) != std::u16string_view::npos;
}

// Encodes unit by unit for the message arguments: U+00E9 becomes the two bytes C3 A9.
AnsiString Utf8(std::u16string_view text)
{
    AnsiString out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Stores the message and returns false, so a caller can fail in one return statement.
bool Fail(int32_t textId, const AnsiString &arg)
{
    FindTokens().ErrorText = FormatUIText(textId, {arg});
    return false;
}

bool NotAllowed(std::u16string_view what)
{
    return Fail(kTextIsNotAllowed, Utf8(what));
}

// ErrorText stays empty, as Compile cleared it at the start; that is how the caller tells this
// failure from one with a message.
bool FailSilently()
{
    return false;
}

// The reader's result for one position of the text.
struct ReadCode
{
    // Either a character or one of the sk codes for special items; both share the one number
    // range.
    uint16_t code = 0;
    bool exact = false;
};

int32_t UserLcid()
{
    return LanguageIdFromTag(platform::UserLocaleTag());
}

// A character of the ANSI (leading 0) or OEM code page of the user's locale.
uint16_t CodePageChar(int32_t value, bool ansi)
{
    const int32_t lcid = UserLcid();
    const int32_t codePage = ansi ? AnsiCodePageOfLanguage(lcid) : OemCodePageOfLanguage(lcid);
    const char byte = static_cast<char>(value);
    std::optional<WideString> wide = platform::CodePageToWide(codePage, std::string_view(&byte, 1));
    // A byte that doesn't convert to exactly one UTF-16 unit keeps its number as the code.
    return wide && wide->size() == 1 ? (*wide)[0] : static_cast<uint16_t>(value);
}

// Recursive descent over one text. root_ holds what belongs to the whole pattern, the groups and
// splits, while the "into" argument is the sequence being filled: root_ itself or a group in it.
// pos_ is the caller's variable, so nested calls and the caller all see how far reading got.
class Compiler
{
public:
    Compiler(TToken &root, const WideString &text, int32_t &pos, bool wildcards, uint8_t mode)
        : root_(root), text_(text), pos_(pos), wildcards_(wildcards), mode_(mode)
    {
    }

    bool CompileSequence(TToken &into, int32_t depth);

private:
    // pos_ is 1-based: with two characters, 2 is still the last one and 3 is the end.
    bool AtEnd() const { return pos_ > static_cast<int32_t>(text_.size()); }
    // Gives 0 outside the text, so looking ahead needs no check of its own.
    char16_t Peek(int32_t ahead = 0) const
    {
        const int32_t at = pos_ - 1 + ahead;
        return at >= 0 && at < static_cast<int32_t>(text_.size()) ? text_[at] : 0;
    }
    // Counts the character at pos_ too, so "fewer than 2" means that nothing follows the current
    // one.
    int32_t Remaining() const { return static_cast<int32_t>(text_.size()) - pos_ + 1; }
    bool Find() const { return mode_ == kCompileFind; }

    bool Operator(TToken &into, int32_t depth, bool &closed);
    bool Group(TToken &into, int32_t depth);
    bool Repeat(TToken &into);
    bool WordStart(TToken &into);
    bool WordEnd(TToken &into);
    bool Split(int32_t depth, int32_t count);
    bool Backslash(TToken &into);
    bool CharacterSet(TToken &into);
    bool Quantifier(TToken &into);
    bool ReadChar(ReadCode &out);
    bool ReadNumericCode(ReadCode &out);
    bool FinishSequence(TToken &into, int32_t depth);
    TToken &Append(TToken &into, uint8_t kind);
    void AppendCode(TToken &into, const ReadCode &read);
    bool HasTokenBehindSplit(const TToken &into) const;

    TToken &root_;
    const WideString &text_;
    int32_t &pos_;
    bool wildcards_;
    uint8_t mode_;
    // Both flags are kept over the whole replacement, so FinishSequence can refuse the mix of
    // found text and group numbers in whichever order they were written.
    bool hasFoundText_ = false;
    bool hasGroupReference_ = false;
};

// The reference stays good when more tokens are added: the vector moves its pointers, not the
// tokens. Groups relies on this as well.
TToken &Compiler::Append(TToken &into, uint8_t kind)
{
    into.Tokens.push_back(std::make_unique<TToken>());
    TToken &token = *into.Tokens.back();
    token.Kind = kind;
    return token;
}

void Compiler::AppendCode(TToken &into, const ReadCode &read)
{
    // White space isn't one character, so it becomes a set with no upper limit that takes the
    // whole run greedily.
    if (read.code == skWhiteSpace) {
        TToken &set = Append(into, tkSet);
        for (const auto &item : kWhiteSpaceItems)
            set.AddRange(item[0], item[1], false);
        set.Max = kUnboundedCount;
        set.Greedy = true;
        return;
    }
    TToken &token = Append(into, tkChar);
    token.Code = read.code;
    token.Exact = read.exact;
}

// True when there is no "|" yet or a token was added after the last one. Without this test the "@"
// in "a|@" would repeat the "a" on the other side of the split.
bool Compiler::HasTokenBehindSplit(const TToken &into) const
{
    int32_t split = into.SecondSplit != kNoSplit ? into.SecondSplit : into.FirstSplit;
    return split == kNoSplit || static_cast<int32_t>(into.Tokens.size()) > split;
}

// Reads until the text ends or, inside a group, until ")". Each pass must move pos_ forward or
// return, or the loop would not end.
bool Compiler::CompileSequence(TToken &into, int32_t depth)
{
    while (!AtEnd()) {
        const char16_t c = Peek();
        // A replacement knows just the backslash as an operator, for group numbers and escapes. In
        // a find text without wildcards no character is one.
        if (wildcards_ && IsOperator(c) && (Find() || c == u'\\')) {
            bool closed = false;
            if (!Operator(into, depth, closed))
                return false;
            if (closed)
                return FinishSequence(into, depth);
            continue;
        }
        if (wildcards_ && IsOperator(c)) { // replace mode: the character itself
            ReadCode read{c, false};
            ++pos_;
            AppendCode(into, read);
            continue;
        }
        ReadCode read;
        if (!ReadChar(read))
            return false;
        AppendCode(into, read);
    }
    // The text ended inside a group; a closed group returns from within the loop.
    if (depth > 0)
        return Fail(kTextMissingClosingBracket, ")");
    return FinishSequence(into, depth);
}

// Moves past the operator and adds or changes tokens in into. closed is set for ")" alone and
// tells CompileSequence to end the group.
bool Compiler::Operator(TToken &into, int32_t depth, bool &closed)
{
    const char16_t c = Peek();
    switch (c) {
    case u'(':
        return Group(into, depth);
    case u')':
        if (depth == 0)
            return Fail(kTextClosingBracketWithNoOpeningBracket, ")");
        ++pos_;
        closed = true;
        return true;
    // CharacterSet and Quantifier consume the bracket that ends them, so one that arrives here was
    // never opened.
    case u']':
    case u'}':
        return Fail(kTextClosingBracketWithNoOpeningBracket, Utf8(std::u16string_view(&c, 1)));
    // "*" is any character from zero times up without limit, where "?" keeps the token's default
    // counts.
    case u'*': {
        ++pos_;
        TToken &any = Append(into, tkChar);
        any.Code = skAnyChar;
        any.Min = 0;
        any.Max = kUnboundedCount;
        return true;
    }
    case u'?':
        ++pos_;
        Append(into, tkChar).Code = skAnyChar;
        return true;
    case u'@':
        return Repeat(into);
    case u'<':
        return WordStart(into);
    case u'>':
        return WordEnd(into);
    case u'[':
        return CharacterSet(into);
    case u'{':
        return Quantifier(into);
    case u'|':
        ++pos_;
        // The token count so far is the index of the first token behind the "|", which is how a
        // split is stored.
        return Split(depth, static_cast<int32_t>(into.Tokens.size()));
    default:
        return Backslash(into);
    }
}

// Groups don't nest, so depth is 0 or 1. A group is numbered once its ")" is read, so "(a\1)"
// fails: group 1 doesn't exist yet while its own content is compiled.
bool Compiler::Group(TToken &into, int32_t depth)
{
    if (depth > 0)
        return NotAllowed(u"(...(...)...)");
    ++pos_;
    if (AtEnd())
        return Fail(kTextMissingClosingBracket, ")");
    TToken &group = Append(into, tkSequence);
    if (!CompileSequence(group, depth + 1))
        return false;
    root_.Groups.push_back(&group);
    return true;
}

// A repeated group that could take a repetition of nothing; "(a*){2,}" counts as one.
bool HasOptionalMember(const TToken &group)
{
    // Looking at the direct members is enough, since a group can't hold another group. Min is 0
    // after "*" or a count such as "{0,3}".
    return std::any_of(group.Tokens.begin(), group.Tokens.end(),
                       [](const auto &t) { return t->Min == 0; });
}

// "@" lifts the upper limit of the token before it and makes it take as little as possible. Min
// stays as it was, so "a{2,3}@" still needs two.
bool Compiler::Repeat(TToken &into)
{
    ++pos_;
    if (into.Tokens.empty())
        return Fail(kTextMustBePrecededByACharacter, "@");
    if (!HasTokenBehindSplit(into))
        return NotAllowed(u"|@");
    TToken &previous = *into.Tokens.back();
    // Repeating a boundary changes nothing, so the sign is accepted and dropped.
    if (previous.IsBoundary())
        return true;
    if (previous.Kind == tkSequence && HasOptionalMember(previous))
        return FailSilently();
    previous.Max = kUnboundedCount;
    previous.Greedy = false;
    return true;
}

// One "<" is a word start; a second turns that token into a paragraph start, and a third adds a
// word start behind it. With "<<<<" the last one finds a word start after a paragraph start and is
// refused.
bool Compiler::WordStart(TToken &into)
{
    ++pos_;
    TToken *previous = into.Tokens.empty() ? nullptr : into.Tokens.back().get();
    if (previous && previous->Kind == tkWordEnd)
        return NotAllowed(u"><");
    if (previous && previous->Kind == tkWordStart) {
        const size_t n = into.Tokens.size();
        if (n >= 2 && into.Tokens[n - 2]->Kind == tkParStart)
            return NotAllowed(u"<<<<");
        previous->Kind = tkParStart;
        return true;
    }
    Append(into, tkWordStart);
    return true;
}

// A word end right behind another end or a start has no text between the two, so both forms are
// refused.
bool Compiler::WordEnd(TToken &into)
{
    ++pos_;
    TToken *previous = into.Tokens.empty() ? nullptr : into.Tokens.back().get();
    if (previous && previous->Kind == tkWordEnd)
        return NotAllowed(u">>");
    if (previous && (previous->Kind == tkWordStart || previous->Kind == tkParStart))
        return NotAllowed(u"<>");
    Append(into, tkWordEnd);
    return true;
}

// Splits divide the pattern into context before, found part and context after. "a|b|c" stores 1
// and 2: token 0 comes before, token 1 is found, and token 2 comes after. With a single "|" the
// found part runs to the end of the pattern.
bool Compiler::Split(int32_t depth, int32_t count)
{
    if (depth > 0)
        return NotAllowed(u"(...|...)");
    if (root_.FirstSplit == kNoSplit) {
        root_.FirstSplit = count;
        return true;
    }
    if (root_.SecondSplit != kNoSplit)
        return NotAllowed(u"...|...|...|...");
    // Two splits at the same index would leave the found part without a token.
    if (count == root_.FirstSplit)
        return NotAllowed(u"||");
    root_.SecondSplit = count;
    return true;
}

// A digit names a group, and any other character from 32 up stands for itself. One digit is read,
// so "\10" is group 1 followed by "0".
bool Compiler::Backslash(TToken &into)
{
    ++pos_;
    if (AtEnd())
        return Fail(kTextMustBeFollowedByACharacter, "");
    const char16_t c = Peek();
    ++pos_;
    if (c >= u'0' && c <= u'9') {
        const int32_t n = c - u'0';
        // A replacement refers to the find pattern's groups.
        TToken &find = Find() ? root_ : FindTokens().Find;
        if (n == 0 || n > static_cast<int32_t>(find.Groups.size()))
            return Fail(kTextIsNotAValidGroupNumber, std::to_string(n));
        if (!Find()) {
            // Only groups of the found part can be named by a replacement.
            const TToken *group = find.Groups[n - 1];
            // Splits are indices into the top-level tokens, so the group's place there is needed.
            // In "(a)|(b)|(c)" the splits are 1 and 2, and just \2, at index 1, can be used.
            int32_t index = 0;
            while (find.Tokens[index].get() != group)
                ++index;
            if ((find.FirstSplit != kNoSplit && index < find.FirstSplit) ||
                (find.SecondSplit != kNoSplit && index >= find.SecondSplit)) {
                const char16_t name[] = {u'\\', c};
                return NotAllowed(std::u16string_view(name, 2));
            }
            hasGroupReference_ = true;
        }
        TToken &reference = Append(into, tkBackReference);
        // Stored from 0, while the user counts from 1.
        reference.GroupNumber = n - 1;
        return true;
    }
    if (c < 32)
        return FailSilently();
    // Skips the special-character mapping of ReadChar: the code is the character as typed.
    Append(into, tkChar).Code = c;
    return true;
}

// An item goes into the set as soon as it is read. A "-" behind it sets rangePending, and the next
// item then replaces that entry with the range. An unescaped "]" closes the set even in first
// place, which makes "[]" an error.
bool Compiler::CharacterSet(TToken &into)
{
    ++pos_;
    if (AtEnd())
        return Fail(kTextMissingClosingBracket, "]");
    TToken &set = Append(into, tkSet);
    if (Peek() == u'!') {
        set.Kind = tkNegatedSet;
        ++pos_;
    }
    bool rangePending = false;
    bool haveItem = false;
    ReadCode last;
    bool closed = false;
    while (!AtEnd()) {
        const char16_t c = Peek();
        if (c == u']') {
            ++pos_;
            closed = true;
            break;
        }
        if (c == u'-') {
            if (!haveItem)
                return NotAllowed(u"[-");
            if (rangePending)
                return NotAllowed(u"[...--");
            // A code under 32 stands for a special item here, with no useful place in character
            // order, so it can't begin a range.
            if (last.code < 32)
                return NotAllowed(u"[^...-");
            rangePending = true;
            ++pos_;
            continue;
        }
        ReadCode item;
        // Inside a set a backslash makes the next character literal, digits included; there are no
        // group numbers here.
        if (c == u'\\') {
            if (Remaining() < 2)
                return Fail(kTextMustBeFollowedByACharacter, "");
            item.code = Peek(1);
            if (item.code < 32)
                return FailSilently();
            pos_ += 2;
        } else if (!ReadChar(item)) {
            return false;
        }
        if (item.code == skAnyChar)
            return NotAllowed(u"[...^?...]");
        if (rangePending) {
            // Compared by code, so "[z-a]" fails and "[a-a]" is a range of one.
            if (item.code < last.code)
                return NotAllowed(u"[...z-a...");
            // The range replaces the single item of its first code.
            set.Ranges.pop_back();
            set.RangeExact.pop_back();
            set.AddRange(last.code, item.code, last.exact);
            // The full Latin range also takes in the ligatures æ and œ, or their capitals, which
            // lie outside it by code. "[a-y]" doesn't get them.
            if (last.code == u'a' && item.code == u'z') {
                set.AddRange(0x00E6, 0x00E6, last.exact);
                set.AddRange(0x0153, 0x0153, last.exact);
            } else if (last.code == u'A' && item.code == u'Z') {
                set.AddRange(0x00C6, 0x00C6, last.exact);
                set.AddRange(0x0152, 0x0152, last.exact);
            }
            rangePending = false;
            last = item;
            haveItem = true;
            continue;
        }
        if (item.code == skWhiteSpace) {
            for (const auto &ws : kWhiteSpaceItems)
                set.AddRange(ws[0], ws[1], false);
        } else {
            set.AddRange(item.code, item.code, item.exact);
        }
        last = item;
        haveItem = true;
    }
    // Tested before the missing bracket, so "[a-" at the end of the text reports the open range.
    if (rangePending)
        return NotAllowed(u"...-]");
    if (!closed)
        return Fail(kTextMissingClosingBracket, "]");
    if (!haveItem)
        return NotAllowed(u"[]");
    return true;
}

// at is a 0-based index and stops at the first non-digit; false means there was no digit. Capping
// at kUnboundedCount in each step keeps a long row of digits from overflowing and makes it count
// as no limit.
bool ReadNumber(const WideString &text, int32_t &at, int64_t &value)
{
    const int32_t start = at;
    value = 0;
    while (at < static_cast<int32_t>(text.size()) && text[at] >= u'0' && text[at] <= u'9') {
        value = std::min<int64_t>(value * 10 + (text[at] - u'0'), kUnboundedCount);
        ++at;
    }
    return at > start;
}

void SkipSpaces(const WideString &text, int32_t &at)
{
    while (at < static_cast<int32_t>(text.size()) && text[at] == u' ')
        ++at;
}

// The user's own list separator counts besides the fixed four.
bool IsCountSeparator(char16_t c)
{
    return c == u',' || c == u'-' || c == u':' || c == u';' || c == platform::UserListSeparator();
}

// Reads "{n}", "{n,}" or "{n,m}", with spaces allowed around the numbers, and sets the counts of
// the token before it. Counts are replaced, not multiplied: "a{2}{3}" needs three.
bool Compiler::Quantifier(TToken &into)
{
    if (into.Tokens.empty())
        return Fail(kTextMustBePrecededByACharacter, "{");
    if (!HasTokenBehindSplit(into))
        return NotAllowed(u"|{");
    // The message argument: from "{" up to and including the next "}".
    const size_t open = pos_ - 1;
    const size_t close = text_.find(u'}', open);
    const std::u16string_view quantifier = std::u16string_view(text_).substr(
        open, close == WideString::npos ? WideString::npos : close - open + 1);
    // The 1-based position of "{" equals the 0-based index of what follows. In "a{2,3}" reading
    // starts at index 2, "}" is at index 5, and pos_ ends at 7, one past the six characters.
    int32_t at = pos_; // 0-based index behind "{"
    const int32_t size = static_cast<int32_t>(text_.size());
    SkipSpaces(text_, at);
    int64_t min = 0;
    if (!ReadNumber(text_, at, min))
        return NotAllowed(quantifier);
    SkipSpaces(text_, at);
    if (at >= size)
        return Fail(kTextMissingClosingBracket, "}");
    int64_t max = min;
    if (text_[at] == u'}') {
        // "{0}" is refused, while "{0,}" and "{0,3}" pass as optional.
        if (min == 0)
            return NotAllowed(quantifier);
    } else {
        if (!IsCountSeparator(text_[at]))
            return NotAllowed(quantifier);
        ++at;
        SkipSpaces(text_, at);
        // No number behind the separator means no upper limit.
        if (!ReadNumber(text_, at, max))
            max = kUnboundedCount;
        else if (max < min)
            return NotAllowed(quantifier);
        else if (min == 0 && max == 0)
            return NotAllowed(u"{0,0}");
        SkipSpaces(text_, at);
        TToken &previous = *into.Tokens.back();
        // Applies to open or ranged counts: "(a*){2,}" fails silently, while the fixed "(a*){2}"
        // takes the other branch and passes.
        if (previous.Kind == tkSequence && HasOptionalMember(previous))
            return FailSilently();
        if (at >= size || text_[at] != u'}')
            return Fail(kTextMissingClosingBracket, "}");
    }
    pos_ = at + 2; // behind "}", 1-based
    TToken &previous = *into.Tokens.back();
    if (previous.IsBoundary())
        return true;
    previous.Min = static_cast<int32_t>(min);
    previous.Max = static_cast<int32_t>(max);
    if (previous.Kind == tkSequence) {
        // A group is greedy when it has at least one token that is neither a boundary nor "any
        // character"; "(?){1,}" therefore takes as little as it can.
        previous.Greedy =
            std::any_of(previous.Tokens.begin(), previous.Tokens.end(),
                        [](const auto &t) { return !t->IsBoundary() && !t->IsAnyChar(); });
    } else {
        // "?{1,}" typed by the user takes as little as possible. The same pattern standing in for
        // an empty find text must take the whole run, so DefaultPattern makes it greedy.
        previous.Greedy = !(previous.IsAnyChar() && previous.Max == kUnboundedCount &&
                            !FindTokens().DefaultPattern);
    }
    return true;
}

// Reads one plain character or "^" code for sequences and sets alike, and moves pos_ past it.
// out.code may come back as a special code.
bool Compiler::ReadChar(ReadCode &out)
{
    const char16_t c = Peek();
    if (c != u'^') {
        ++pos_;
        out.exact = false;
        // A character typed directly and its "^" form end up as the same special code.
        if (const int kind = SpecialCharKind(c)) {
            out.code = static_cast<uint16_t>(kind & 0x7F);
            return true;
        }
        if (c < 32)
            return FailSilently();
        out.code = c;
        return true;
    }
    if (Remaining() < 2)
        return Fail(kTextMustBeFollowedByACharacterTo, "");
    const char16_t next = Peek(1);
    if ((next >= u'0' && next <= u'9') || next == u'u' || next == u'x')
        return ReadNumericCode(out);
    pos_ += 2;
    // Entries count per mode, so a code that exists just for finding is refused in a replacement,
    // with its name in the message.
    for (const TSpecialCode &entry : SpecialCodeTable()) {
        if (entry.ch != next || !(entry.modes & (Find() ? kInFind : kInReplace)))
            continue;
        out.code = entry.code;
        out.exact = entry.ch != u's';
        // A pattern that looks for optional hyphens can't have them skipped, so naming one
        // switches SkipHyphens off for the whole pattern.
        if (Find() && entry.code == skOptionalHyphen)
            FindTokens().SkipHyphens = false;
        if (!Find() && entry.code == skFoundText)
            hasFoundText_ = true;
        return true;
    }
    const char16_t name[] = {u'^', next};
    return NotAllowed(std::u16string_view(name, 2));
}

// Reads decimal "^nnn" and "^unnn" or hexadecimal "^xhhhh": "^u8211" and "^x2013" give the same
// character.
bool Compiler::ReadNumericCode(ReadCode &out)
{
    const char16_t form = Peek(1);
    const bool hex = form == u'x';
    const bool decimal = form >= u'0' && form <= u'9';
    int32_t at = pos_ + (decimal ? 0 : 1); // 0-based index of the first digit
    const int32_t first = at;
    int64_t value = 0;
    const int32_t size = static_cast<int32_t>(text_.size());
    // Hexadecimal stops after four digits, so "^x20AC5" is U+20AC followed by a plain "5". Decimal
    // reads up to ten.
    while (at < size && at - first < (hex ? 4 : 10)) {
        const char16_t d = text_[at];
        int digit = -1;
        if (d >= u'0' && d <= u'9')
            digit = d - u'0';
        else if (hex && d >= u'a' && d <= u'f')
            digit = d - u'a' + 10;
        else if (hex && d >= u'A' && d <= u'F')
            digit = d - u'A' + 10;
        if (digit < 0)
            break;
        value = std::min<int64_t>(value * (hex ? 16 : 10) + digit, 0xFFFFFFFF);
        ++at;
    }
    const std::u16string_view written = std::u16string_view(text_).substr(pos_ - 1, at - pos_ + 1);
    pos_ = at + 1;
    // Token codes have 16 bits, so a larger number is refused, as is a form without digits.
    if (at == first || value > 0xFFFF)
        return NotAllowed(written);
    // Without "u", 32 to 255 are code page numbers, and a leading 0 picks ANSI. Where the ANSI
    // code page is 1252, "^0150" is byte 0x96 and gives U+2013; "^150" is looked up in the OEM
    // page instead.
    if (decimal && value >= 32 && value <= 255)
        value = CodePageChar(static_cast<int32_t>(value), text_[first] == u'0');
    out.exact = true;
    // Control numbers are translated to special codes or refused, so none reaches a token as a raw
    // character.
    if (value < 32) {
        switch (value) {
        case 1:
        case 2:
            if (!Find())
                return NotAllowed(value == 1 ? u"^1" : u"^2");
            out.code = value == 1 ? skObject : skNoteNumber;
            return true;
        case 9:
            out.code = skTab;
            return true;
        case 11:
            out.code = skLineBreak;
            return true;
        case 12:
            out.code = skPageBreak;
            return true;
        case 13:
            out.code = skParagraphMark;
            return true;
        case 14:
            out.code = skColumnBreak;
            return true;
        default:
            return NotAllowed(written);
        }
    }
    const int kind = SpecialCharKind(static_cast<char16_t>(value));
    out.code = kind ? static_cast<uint16_t>(kind & 0x7F) : static_cast<uint16_t>(value);
    if (Find() && out.code == skOptionalHyphen)
        FindTokens().SkipHyphens = false;
    // The decimal form behaves like "^s", which isn't exact either; "^u" and "^x" stay exact.
    if (out.code == skNoBreakSpace && decimal)
        out.exact = false;
    return true;
}

bool Compiler::FinishSequence(TToken &into, int32_t depth)
{
    if (!Find()) {
        for (auto &token : into.Tokens) {
            // The found text becomes a back reference with -1, which can't clash with a group, as
            // those count from 0.
            if (token->Kind == tkChar && token->Code == skFoundText) {
                token->Kind = tkBackReference;
                token->GroupNumber = -1;
            }
        }
        if (hasFoundText_ && hasGroupReference_)
            return NotAllowed(u"^&...\\n");
        return true;
    }
    // Refuses a pattern that could match no text, such as a lone "<". It is also true for an empty
    // sequence, so "()" fails here, and front() and back() below have a token to return.
    if (std::all_of(into.Tokens.begin(), into.Tokens.end(),
                    [](const auto &t) { return t->IsBoundary(); }))
        return FailSilently();
    TFindTokens &state = FindTokens();
    // Whole words are done with the same boundary tokens as "<" and ">", but just on a side where
    // the text has a word character. Wildcard patterns set their own boundaries.
    if (depth == 0 && !wildcards_ && SearchSettings().Has(kFindWholeWords)) {
        const TToken &front = *into.Tokens.front();
        const TToken &back = *into.Tokens.back();
        const bool end = state.DefaultPattern || IsPatternWordChar(back.Code);
        if (state.DefaultPattern || IsPatternWordChar(front.Code))
            into.Tokens.insert(into.Tokens.begin(), std::make_unique<TToken>())->get()->Kind =
                tkWordStart;
        if (end)
            Append(into, tkWordEnd);
    }
    return true;
}

} // namespace

// pos is 1-based and ends behind the last character read. A find pattern must be compiled before
// its replacement, whose group numbers are checked against FindTokens().Find. After a failure the
// tree can be partly filled.
bool TToken::Compile(const WideString &text, int32_t &pos, bool wildcards, uint8_t mode,
                     int32_t depth)
{
    Tokens.clear();
    // A nested sequence leaves the error text and the shared find state alone.
    if (depth > 0)
        return Compiler(*this, text, pos, wildcards, mode).CompileSequence(*this, depth);
    TFindTokens &state = FindTokens();
    state.ErrorText.clear();
    Groups.clear();
    FirstSplit = SecondSplit = kNoSplit;
    const WideString *source = &text;
    WideString fallback;
    if (mode == kCompileFind) {
        // Goes up for failed compilations too.
        ++state.FindCompiles;
        state.DefaultPattern = false;
        state.SkipHyphens = true;
        if (text.empty()) {
            const TSearchSettings &settings = SearchSettings();
            const bool paragraphs = settings.FindFormatOn && settings.FindFormat.HasParagraphPart();
            // An empty find text searches by format alone. With paragraph formatting the pattern
            // takes a run without ^p or ^b and then at most one of them; otherwise it takes a run
            // of any characters.
            fallback = paragraphs ? u"[!^p^b]{0,}[^p^b]{0,1}" : u"?{1,}";
            source = &fallback;
            wildcards = true;
            state.DefaultPattern = true;
            // The fallback is a new text, so reading starts at its first character.
            pos = 1;
        }
    } else if (text.empty()) {
        // An empty replacement is valid and has no tokens.
        return true;
    }
    if (!Compiler(*this, *source, pos, wildcards, mode).CompileSequence(*this, depth))
        return false;
    if (mode == kCompileFind)
        CollapseAnyCharRuns(*this);
    return true;
}
