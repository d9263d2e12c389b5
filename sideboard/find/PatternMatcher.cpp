// The matcher. Lazy tokens take as few repetitions as they can and grow one at a time;
// greedy ones take as many as they can and give back one at a time. Single tokens are
// repeated in a loop, so a long run of text never deepens the stack; only a repeated
// group recurses, once per repetition.
#include "sideboard/find/PatternMatcher.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "foundation/MeasureUnits.h"
#include "foundation/text/CharClasses.h"
#include "platform/SearchLocale.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/TToken.h"

#include <type_traits>
#include <vector>

namespace {

constexpr int32_t kPumpIntervalMs = 1000;
// How many token tests pass between two looks at the clock.
constexpr int32_t kClockStride = 256;
constexpr uint32_t kAnyHighlight = 0xFE000000;
// The answers a set keeps: one byte for each 16-bit code.
constexpr size_t kCodeCount = 0x10000;
constexpr uint8_t kAnswerKnown = 1;
constexpr uint8_t kAnswerYes = 2;
constexpr int kExactAnswerShift = 2;

int32_t lastPumpTick = 0;

// A non-owning callable: the continuations live on the stack of the call that takes them.
template <typename Signature> class FunctionRef;
template <typename R, typename... Args> class FunctionRef<R(Args...)>
{
public:
    template <typename Callable>
    FunctionRef(Callable &&callable) // NOLINT: implicit, as a lambda is passed
        : object_(const_cast<void *>(static_cast<const void *>(&callable))),
          call_([](void *object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<Callable> *>(object))(args...);
          })
    {
    }
    R operator()(Args... args) const { return call_(object_, args...); }

private:
    void *object_;
    R (*call_)(void *, Args...);
};

// Indents match as the user sees them: in hundredths of the measurement unit, so that a
// value typed in centimetres finds the twips it was rounded to.
bool ParAttrMatches(int field, int32_t value, int32_t wanted)
{
    if (field == pfFirstIndent || field == pfLeftIndent || field == pfRightIndent)
        return TwipsToUnitHundredths(value) == TwipsToUnitHundredths(wanted);
    return value == wanted;
}

bool InClass(char16_t ch, std::u16string_view members)
{
    return members.find(ch) != std::u16string_view::npos;
}

bool IsSpaceClass(char16_t c)
{
    return c == skNoBreakSpace || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

constexpr std::u16string_view kDashes = u"\x0C\x0F-\u2010\u2011\u2013\u2014\u2015";
constexpr std::u16string_view kApostrophes = u"'`\u00B4\u2018\u2019";
constexpr std::u16string_view kQuotes = u"\"'`\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E";
constexpr std::u16string_view kNoBreakSpaces = u"\x0B\u00A0\u202F\uFEFF";

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNoteMarkOf(uint16_t code, TDoc *doc, const TTextPos *at)
{
    if (!doc || !at)
        return false;
    const TStoryPart story = doc->StoryOfPar(at->Par);
    if (story == spFootnotes || story == spEndnotes)
        return (story == spFootnotes) == (code == skFootnoteMark);
    const ObjectHandle field = FindFieldAt(*doc, *at, fkNoteReference);
    if (field == kNoHandle)
        return false;
    return doc->KindOfNoteReference(field).SecondCounter == (code == skEndnoteMark);
}

bool IsWordStartIn(WordBreakMap &breaks, TPar &par, int32_t offset)
{
    return breaks.SeparatesAt(par, offset - 1) && !breaks.SeparatesAt(par, offset);
}

bool IsWordEndIn(WordBreakMap &breaks, TPar &par, int32_t offset)
{
    return offset > 0 && !breaks.SeparatesAt(par, offset - 1) && breaks.SeparatesAt(par, offset);
}

class Attempt
{
public:
    Attempt(TToken &root, TRunningSearch &search) : root_(root), s_(search), doc_(*search.Doc) {}

    bool Run();

private:
    using Continue = FunctionRef<bool(TTextPos)>;

    TPar &Par(int32_t par) const;
    char16_t CharAt(const TTextPos &pos) const;
    int32_t Length(int32_t par) const;
    bool Normalize(TTextPos &pos) const;
    bool Aborted();
    bool Sequence(TToken &seq, size_t i, TTextPos pos, bool atRoot, bool found, const Continue &k);
    bool Repeat(TToken &t, const TToken *next, TTextPos pos, bool found, bool first,
                const Continue &k);
    bool CannotGoOn(const TToken *next, const TTextPos &at) const;
    bool RepeatGroup(TToken &group, int32_t count, TTextPos pos, bool found, const Continue &k);
    bool OneChar(TToken &t, TTextPos &pos, bool found, bool first, int32_t count);
    bool Boundary(const TToken &t, const TTextPos &pos) const;
    bool BackReference(TToken &t, TTextPos &pos, bool found);
    bool CharMatches(const TToken &t, char16_t ch, const TTextPos &at) const;
    bool SetMatches(const TToken &t, char16_t ch, const TTextPos &at) const;
    bool FormatAt(const TTextPos &pos) const;
    bool InScope(const TTextPos &pos) const;
    bool EntersTable(const TTextPos &pos, const TTextPos &begin) const;

    TToken &root_;
    TRunningSearch &s_;
    TDoc &doc_;
    int32_t steps_ = 0;
    // The paragraph read last: an attempt reads one paragraph at a time.
    mutable int32_t parIndex_ = -1;
    mutable TPar *par_ = nullptr;
    // The ends a greedy repetition took, for all repetitions running; each uses the part
    // from where it began.
    std::vector<TTextPos> &ends_ = s_.Ends;
};

TPar &Attempt::Par(int32_t par) const
{
    if (par != parIndex_) {
        par_ = doc_.ParagraphAt(par);
        parIndex_ = par;
    }
    return *par_;
}

int32_t Attempt::Length(int32_t par) const
{
    return Par(par).Length();
}

char16_t Attempt::CharAt(const TTextPos &pos) const
{
    const TPar &par = Par(pos.Par);
    // The paragraph read is nearly always the cached one: read it directly.
    const char16_t *text = CachedPlainText(par);
    if (text && pos.Offset >= 0 && pos.Offset < par.Length())
        return text[pos.Offset];
    return SearchCharIn(par, pos.Offset);
}

// At or behind the end of its paragraph, a position moves to the next paragraph of the
// same story within the searchable range; false when there is none.
bool Attempt::Normalize(TTextPos &pos) const
{
    if (pos.Offset < Length(pos.Par))
        return true;
    const int32_t next = pos.Par + 1;
    if (next >= doc_.ParagraphCount() || next > s_.Searchable.End.Par ||
        doc_.StoryOfPar(next) != doc_.StoryOfPar(s_.Start.Par))
        return false;
    pos = {next, 0};
    return true;
}

bool Attempt::Aborted()
{
    if (s_.Cancelled || s_.CutOff)
        return true;
    if (++steps_ % kClockStride != 0)
        return false;
    const int32_t now = SearchTick();
    if (s_.Deadline != 0 && now - s_.Deadline >= 0) {
        s_.CutOff = true;
        return true;
    }
    if (!s_.Idle && s_.Pump && now - lastPumpTick >= kPumpIntervalMs) {
        lastPumpTick = now;
        s_.Pump();
    }
    return s_.Cancelled;
}

bool Attempt::Boundary(const TToken &t, const TTextPos &pos) const
{
    switch (t.Kind) {
    case tkWordStart:
        return IsWordStartIn(s_.Breaks, Par(pos.Par), pos.Offset);
    case tkWordEnd:
        return IsWordEndIn(s_.Breaks, Par(pos.Par), pos.Offset);
    default:
        return pos.Offset == 0;
    }
}

// Whether the token behind a repetition would fail at once where the repetition ends: then
// that end is not tried. Only inside a paragraph, where the next token starts right there.
bool Attempt::CannotGoOn(const TToken *next, const TTextPos &at) const
{
    return next && at.Offset < Length(at.Par) &&
           CannotBeginAt(doc_, Par(at.Par), *next, at, s_.ExactMatch, s_.Breaks);
}

bool Attempt::InScope(const TTextPos &pos) const
{
    return !s_.Scope || IsPosInFragmentClosed(pos, *s_.Scope);
}

bool Attempt::FormatAt(const TTextPos &pos) const
{
    if (s_.HasParCondition) {
        const TParAttrs &attrs = doc_.ParagraphAt(pos.Par)->Attrs();
        for (int n = 0; n < kParAttrsFieldCount; ++n) {
            const int32_t want = GetParAttr(s_.ParCondition, n);
            if (want != kUnsetParAttr && !ParAttrMatches(n, GetParAttr(attrs, n), want))
                return false;
        }
    }
    if (s_.HasCharCondition) {
        TCharAttrs attrs;
        GetParCharFormatAt(doc_, pos.Par, pos.Offset + 1, attrs);
        for (int n = 0; n < kCharAttrCount; ++n) {
            const int32_t want = s_.CharCondition[n];
            if (want == kUnsetCharAttr)
                continue;
            if (n == caHighlight && static_cast<uint32_t>(want) == kAnyHighlight) {
                if (attrs[n] == kAutoColor)
                    return false;
            } else if (attrs[n] != want) {
                return false;
            }
        }
    }
    return true;
}

bool Attempt::CharMatches(const TToken &t, char16_t ch, const TTextPos &at) const
{
    if (t.Kind == tkChar)
        return CompareSearchChar(t.Code, ch, s_.ExactMatch || t.Exact, &doc_, &at);
    // Only the note marks depend on the place; every other answer is kept.
    if (ch == skNoteNumber)
        return SetMatches(t, ch, at);
    if (t.SetAnswers.empty())
        t.SetAnswers.resize(kCodeCount);
    uint8_t &answer = t.SetAnswers[ch];
    const int shift = s_.ExactMatch ? kExactAnswerShift : 0;
    if ((answer >> shift & kAnswerKnown) == 0)
        answer |= (kAnswerKnown | (SetMatches(t, ch, at) ? kAnswerYes : 0)) << shift;
    return (answer >> shift & kAnswerYes) != 0;
}

bool Attempt::SetMatches(const TToken &t, char16_t ch, const TTextPos &at) const
{
    bool any = false;
    for (size_t r = t.Ranges.size(); r-- > 0 && !any;) {
        const uint32_t first = t.Ranges[r] & 0xFFFF;
        const uint32_t last = t.Ranges[r] >> 16;
        const bool exact = s_.ExactMatch || t.RangeExact[r];
        for (uint32_t code = first; code <= last && !any; ++code)
            any = CompareSearchChar(static_cast<uint16_t>(code), ch, exact, &doc_, &at);
    }
    return t.Kind == tkSet ? any : !any;
}

// A match never runs from outside a table into it.
bool Attempt::EntersTable(const TTextPos &pos, const TTextPos &begin) const
{
    if (pos.Offset != 0 || begin.Par >= pos.Par || pos.Par == 0)
        return false;
    return IsParInTable(doc_, pos.Par) && !IsParInTable(doc_, pos.Par - 1);
}

bool Attempt::OneChar(TToken &t, TTextPos &pos, bool found, bool first, int32_t count)
{
    if (FindTokens().SkipHyphens) {
        while (CharAt(pos) == skOptionalHyphen)
            ++pos.Offset;
        if (!Normalize(pos))
            return false;
    }
    const char16_t ch = CharAt(pos);
    if (pos.Offset >= Length(pos.Par) || ch == skCellEnd || ch == skRowEnd)
        return false;
    if (EntersTable(pos, s_.Start))
        return false;
    if (found && !FormatAt(pos))
        return false;
    if (!CharMatches(t, ch, pos))
        return false;
    // The leading any character takes at most one character, so that "*x" does not
    // re-scan the text at every start position.
    if (first && t.IsAnyChar() && t.Max == kUnboundedCount && !FindTokens().DefaultPattern &&
        count >= 1)
        return false;
    const TTextPos behind{pos.Par, pos.Offset + 1};
    if (!InScope(behind))
        return false;
    pos = behind;
    return true;
}

bool Attempt::BackReference(TToken &t, TTextPos &pos, bool found)
{
    const TToken *group =
        t.GroupNumber >= 0 && t.GroupNumber < static_cast<int32_t>(root_.Groups.size())
            ? root_.Groups[t.GroupNumber]
            : nullptr;
    if (!group)
        return false;
    if (!group->Tokens.empty() && group->Tokens.front()->IsBoundary() &&
        !Boundary(*group->Tokens.front(), pos))
        return false;
    TTextPos from{group->BeginPar, group->BeginOffset};
    const TTextPos to{group->EndPar, group->EndOffset};
    const bool exact = s_.ExactMatch;
    while (from.Par < to.Par || (from.Par == to.Par && from.Offset < to.Offset)) {
        if (from.Offset >= Length(from.Par)) {
            from = {from.Par + 1, 0};
            if (!Normalize(pos))
                return false;
            continue;
        }
        if (!Normalize(pos) || pos.Offset >= Length(pos.Par))
            return false;
        const char16_t want = CharAt(from);
        const char16_t have = CharAt(pos);
        const bool same = want == have || (!exact && platform::UpperCaseUnit(want) ==
                                                         platform::UpperCaseUnit(have));
        if (!same || (found && !FormatAt(pos)))
            return false;
        ++from.Offset;
        ++pos.Offset;
    }
    if (!group->Tokens.empty() && group->Tokens.back()->Kind == tkWordEnd &&
        !Boundary(*group->Tokens.back(), pos))
        return false;
    return true;
}

bool Attempt::Repeat(TToken &t, const TToken *next, TTextPos pos, bool found, bool first,
                     const Continue &k)
{
    if (Aborted())
        return false;
    t.BeginPar = pos.Par;
    t.BeginOffset = pos.Offset;
    auto complete = [&](const TTextPos &end, int32_t count) {
        t.EndPar = end.Par;
        t.EndOffset = end.Offset;
        t.Count = count;
        return k(end);
    };
    if (s_.Backward && t.Kind != tkWordEnd &&
        (pos.Par > s_.Bound.Par || (pos.Par == s_.Bound.Par && pos.Offset >= s_.Bound.Offset)))
        return false;
    if (t.IsBoundary())
        return Boundary(t, pos) && complete(pos, 1);
    if (t.Kind == tkSequence)
        return RepeatGroup(t, 0, pos, found, k);
    const int32_t max = std::min(t.Max, t.Limit);
    if (!t.Greedy) {
        TTextPos at = pos;
        for (int32_t count = 0;; ++count) {
            if (count >= t.Min && !CannotGoOn(next, at) && complete(at, count))
                return true;
            if (count >= max || !Normalize(at) || Aborted())
                return false;
            const bool taken = t.Kind == tkBackReference ? BackReference(t, at, found)
                                                         : OneChar(t, at, found, first, count);
            if (!taken)
                return false;
        }
    }
    const size_t base = ends_.size();
    ends_.push_back(pos);
    TTextPos at = pos;
    int32_t taken = 0;
    while (taken < max && Normalize(at) && !Aborted()) {
        const bool more = t.Kind == tkBackReference ? BackReference(t, at, found)
                                                    : OneChar(t, at, found, first, taken);
        if (!more)
            break;
        ends_.push_back(at);
        ++taken;
    }
    bool matched = false;
    // The continuations push and pop above base + taken; the indices stay valid.
    for (int32_t count = taken; count >= t.Min && !matched; --count)
        matched = !CannotGoOn(next, ends_[base + count]) && complete(ends_[base + count], count);
    ends_.resize(base);
    return matched;
}

bool Attempt::RepeatGroup(TToken &group, int32_t count, TTextPos pos, bool found, const Continue &k)
{
    auto stop = [&]() {
        if (count < group.Min)
            return false;
        if (count == 0) {
            group.BeginPar = group.EndPar = pos.Par;
            group.BeginOffset = group.EndOffset = pos.Offset;
        } else {
            group.EndPar = pos.Par;
            group.EndOffset = pos.Offset;
        }
        group.Count = count;
        return k(pos);
    };
    const TTextPos begin{group.BeginPar, group.BeginOffset};
    auto more = [&]() {
        if (count >= std::min(group.Max, group.Limit))
            return false;
        return Sequence(group, 0, pos, false, found, [&](TTextPos end) {
            // A repetition that takes nothing would repeat for ever.
            if (end.Par == pos.Par && end.Offset == pos.Offset)
                return false;
            group.BeginPar = count == 0 ? pos.Par : begin.Par;
            group.BeginOffset = count == 0 ? pos.Offset : begin.Offset;
            return RepeatGroup(group, count + 1, end, found, k);
        });
    };
    if (group.Greedy)
        return more() || stop();
    return stop() || more();
}

bool Attempt::Sequence(TToken &seq, size_t i, TTextPos pos, bool atRoot, bool inFound,
                       const Continue &k)
{
    if (i == seq.Tokens.size())
        return k(pos);
    TToken &t = *seq.Tokens[i];
    // Format conditions apply only in the found part; a group is in it or not as a whole.
    const bool found = atRoot ? static_cast<int32_t>(i) >= root_.FoundPartFirst() &&
                                    static_cast<int32_t>(i) < root_.FoundPartEnd()
                              : inFound;
    if (!Normalize(pos)) {
        // The end of the story: only tokens that can take nothing may follow.
        for (size_t j = i; j < seq.Tokens.size(); ++j) {
            TToken &rest = *seq.Tokens[j];
            if (rest.Min > 0 && !(rest.Kind == tkWordEnd && Boundary(rest, pos)))
                return false;
            rest.BeginPar = rest.EndPar = pos.Par;
            rest.BeginOffset = rest.EndOffset = pos.Offset;
            rest.Count = 0;
        }
        return k(pos);
    }
    const bool first = atRoot && i == 0;
    const TToken *next = i + 1 < seq.Tokens.size() ? seq.Tokens[i + 1].get() : nullptr;
    return Repeat(t, next, pos, found, first,
                  [&](TTextPos end) { return Sequence(seq, i + 1, end, atRoot, inFound, k); });
}

bool Attempt::Run()
{
    TTextPos start = s_.Start;
    ends_.clear();
    root_.ResetMatch();
    for (auto &token : root_.Tokens)
        token->ResetMatch();
    if (start.Offset >= Length(start.Par) && !Normalize(start))
        return false;
    return Sequence(root_, 0, start, true, true, [&](TTextPos end) {
        const TToken &front = *root_.Tokens.front();
        const TTextPos begin{front.BeginPar, front.BeginOffset};
        if (begin.Par == end.Par && begin.Offset == end.Offset)
            return false; // an empty whole match is refused
        root_.BeginPar = begin.Par;
        root_.BeginOffset = begin.Offset;
        root_.EndPar = end.Par;
        root_.EndOffset = end.Offset;
        return true;
    });
}

void TrimFoundPart(const TDoc &doc, TTextRange &found)
{
    auto nonEmpty = [&] {
        return found.Start.Par < found.End.Par || found.Start.Offset < found.End.Offset;
    };
    if (FindTokens().SkipHyphens) {
        while (nonEmpty() && SearchCharAt(doc, found.Start) == skOptionalHyphen)
            ++found.Start.Offset;
        while (nonEmpty() && found.End.Offset > 0 &&
               SearchCharAt(doc, {found.End.Par, found.End.Offset - 1}) == skOptionalHyphen)
            --found.End.Offset;
    }
    if (found.End.Offset == 0 && found.End.Par > found.Start.Par) {
        --found.End.Par;
        found.End.Offset = doc.ParagraphAt(found.End.Par)->Length();
    }
}

} // namespace

bool CompareSearchChar(uint16_t code, char16_t ch, bool exact, TDoc *doc, const TTextPos *at)
{
    if (IsAsciiLetter(code) && IsAsciiLetter(ch)) {
        if (code == ch)
            return true;
        return !exact && (code >= 97 ? code - 32 : code) == (ch >= 97 ? ch - 32 : ch);
    }
    switch (code) {
    case skAnyChar:
        return true;
    case skAnyDigit:
        return ch >= u'0' && ch <= u'9';
    case skAnyLetter:
        return platform::IsLetterUnit(ch);
    case skAnyUpper:
        return platform::LowerCaseUnit(ch) != ch;
    case skAnyLower:
        return platform::UpperCaseUnit(ch) != ch;
    case skFootnoteMark:
    case skEndnoteMark:
        return ch == skNoteNumber && IsNoteMarkOf(code, doc, at);
    default:
        break;
    }
    if (InClass(code, kNoBreakSpaces))
        return exact ? code == ch : InClass(ch, kNoBreakSpaces);
    if (exact)
        return code == ch;
    if (IsSpaceClass(code))
        return IsSpaceClass(ch);
    if (InClass(code, kDashes))
        return InClass(ch, kDashes);
    if (InClass(code, kApostrophes))
        return InClass(ch, kApostrophes);
    if (InClass(code, kQuotes))
        return InClass(ch, kQuotes);
    return code == ch || platform::UpperCaseUnit(code) == platform::UpperCaseUnit(ch);
}

bool MatchAt(TToken &root, TRunningSearch &search, TFoundPart &out)
{
    search.CutOff = false;
    if (root.Tokens.empty() || !Attempt(root, search).Run())
        return false;
    out.Whole = {{root.BeginPar, root.BeginOffset}, {root.EndPar, root.EndOffset}};
    const int32_t first = root.FoundPartFirst();
    const int32_t end = root.FoundPartEnd();
    const int32_t count = static_cast<int32_t>(root.Tokens.size());
    out.Found.Start = first < count
                          ? TTextPos{root.Tokens[first]->BeginPar, root.Tokens[first]->BeginOffset}
                          : out.Whole.End;
    out.Found.End = root.SecondSplit != kNoSplit && end > 0
                        ? TTextPos{root.Tokens[end - 1]->EndPar, root.Tokens[end - 1]->EndOffset}
                        : out.Whole.End;
    TrimFoundPart(*search.Doc, out.Found);
    return out.Found.Start.Par != out.Found.End.Par ||
           out.Found.Start.Offset != out.Found.End.Offset;
}

bool CannotBeginAt(TDoc &doc, TPar &par, const TToken &token, const TTextPos &pos, bool exact,
                   WordBreakMap &breaks)
{
    switch (token.Kind) {
    case tkSequence: // a group that must take something starts with its first member
        return token.Min >= 1 && !token.Tokens.empty() &&
               CannotBeginAt(doc, par, *token.Tokens.front(), pos, exact, breaks);
    case tkWordStart:
        return !IsWordStartIn(breaks, par, pos.Offset);
    case tkWordEnd:
        return !IsWordEndIn(breaks, par, pos.Offset);
    case tkChar:
        break;
    default:
        return false;
    }
    if (token.Min < 1)
        return false;
    const char16_t ch = SearchCharIn(par, pos.Offset);
    if (ch == skOptionalHyphen && FindTokens().SkipHyphens)
        return false;
    return !CompareSearchChar(token.Code, ch, exact || token.Exact, &doc, &pos);
}

bool SkipImpossibleStarts(TDoc &doc, const TToken &first, TTextPos &pos, bool exact,
                          WordBreakMap &breaks)
{
    TPar &par = *doc.ParagraphAt(pos.Par);
    const int32_t last = par.Length() - 1;
    for (; pos.Offset < last; ++pos.Offset)
        if (!CannotBeginAt(doc, par, first, pos, exact, breaks))
            return true;
    return !CannotBeginAt(doc, par, first, pos, exact, breaks);
}

char16_t SearchCharAt(const TDoc &doc, const TTextPos &pos)
{
    return SearchCharIn(*doc.ParagraphAt(pos.Par), pos.Offset);
}

char16_t SearchCharIn(const TPar &par, int32_t offset)
{
    if (offset < 0 || offset >= par.Length())
        return 0;
    const char16_t *text = CachedPlainText(par);
    if (!text) {
        SelectCachedParagraph(par);
        text = CachedPlainText(par);
    }
    return text[offset];
}

void SetLastPumpTick(int32_t tick)
{
    lastPumpTick = tick;
}
