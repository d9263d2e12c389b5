// Collapsed runs of "?" and "*" against the pattern as written: random patterns rich in
// such runs, on random texts, match the same whole match, found part and groups at every
// start position, forward and backward, and the walk that passes over impossible starts
// finds what trying every start finds.
#include "sideboard/find/AnyCharRuns.h"
#include "document/PlainTextStack.h"
#include "document/selection/SelectionFormats.h"
#include "sideboard/find/PatternMatcher.h"
#include "sideboard/find/SearchCodes.h"
#include "tests/sideboard/FindFixture.h"

#include <random>
#include <sstream>

namespace {

// Builds the same random pattern tree for the same seed, with its text for messages.
class RandomPattern
{
public:
    // The whole tree follows from the seed, so two instances given the same number build equal
    // trees. The test uses this to get one tree to collapse and one to leave as written.
    explicit RandomPattern(uint32_t seed) : random_(seed) {}

    // Adds one to seven items, each one token of the root, then in a third of the cases marks one
    // or two split positions. FirstSplit lies in 0..size and SecondSplit after it: with four
    // tokens and FirstSplit 1, SecondSplit is 2, 3 or 4. The test on FirstSplit < size also keeps
    // Pick from being called with 0. Expects an empty root, since it appends.
    void Build(TToken &root)
    {
        const int items = 1 + Pick(7);
        for (int i = 0; i < items; ++i)
            Item(root, root, true);
        const int32_t size = static_cast<int32_t>(root.Tokens.size());
        if (Pick(3) == 0) {
            root.FirstSplit = Pick(size + 1);
            text_ += " |" + std::to_string(root.FirstSplit);
            if (Pick(2) == 0 && root.FirstSplit < size) {
                root.SecondSplit = root.FirstSplit + 1 + Pick(size - root.FirstSplit);
                text_ += " |" + std::to_string(root.SecondSplit);
            }
        }
    }
    const std::string &Text() const { return text_; }

private:
    // Gives 0..n-1; n must be above zero, as the remainder by zero is undefined. The order of the
    // draws matters: an extra call shifts what every later choice of the same seed yields.
    int32_t Pick(int32_t n) { return static_cast<int32_t>(random_() % static_cast<uint32_t>(n)); }

    TToken &Append(TToken &into, uint8_t kind)
    {
        // Tokens are held by pointer, so the returned reference and the pointers kept in Groups
        // stay valid when the vector grows.
        into.Tokens.push_back(std::make_unique<TToken>());
        into.Tokens.back()->Kind = kind;
        return *into.Tokens.back();
    }

    // At most a few unbounded tokens: the pattern as written tries every way of sharing a
    // run's length among them.
    TToken &Unbounded(TToken &into, const char *text, int32_t min)
    {
        // The count runs over the whole tree, groups included. From the fifth request on a plain
        // "?" takes the place, and the text records that "?", not the form asked for.
        if (++unbounded_ > kMostUnbounded)
            return AnyChar(into, "?");
        TToken &any = AnyChar(into, text);
        any.Min = min;
        any.Max = kUnboundedCount;
        return any;
    }

    TToken &AnyChar(TToken &into, const char *text)
    {
        TToken &any = Append(into, tkChar);
        any.Code = skAnyChar;
        text_ += text;
        return any;
    }

    // The token trees the compiler makes for each form, runs of "?" and "*" most often.
    void Item(TToken &root, TToken &into, bool outside)
    {
        // Inside a group the range stops at 10, so groups never nest and a back reference never
        // stands in one. Cases 0 to 7 are the any-character forms: 8 of 13 outside, 8 of 11
        // inside.
        switch (Pick(outside ? 13 : 11)) {
        case 0:
        case 1:
        case 2:
            AnyChar(into, "?");
            break;
        case 3:
        case 4:
        case 5:
            Unbounded(into, "*", 0);
            break;
        case 6: {
            TToken &count = AnyChar(into, "?{1,2}");
            count.Max = 2;
            count.Greedy = true;
            break;
        }
        case 7: {
            // A minimum of 1 is written "?@" and 2 is written "?{2,}"; neither can match nothing,
            // so they don't make a group optional.
            const int32_t min = 1 + Pick(2);
            Unbounded(into, min == 1 ? "?@" : "?{2,}", min);
            break;
        }
        case 8: {
            TToken &set = Append(into, tkSet);
            set.AddRange(u'a', u'b', false);
            text_ += "[ab]";
            break;
        }
        case 9:
            // Either boundary appears as "<>" in the message text.
            Append(into, Pick(2) ? tkWordStart : tkWordEnd);
            text_ += "<>";
            break;
        case 10: {
            // The same four characters the random texts use, so literals have a fair chance to
            // match.
            const char16_t c = u"ab -"[Pick(4)];
            Append(into, tkChar).Code = c;
            text_ += static_cast<char>(c);
            break;
        }
        case 11:
            Group(root, into);
            break;
        default:
            // Groups is filled when a group is complete, so a back reference is made only after a
            // group it can refer to.
            if (root.Groups.empty()) {
                AnyChar(into, "?");
            } else {
                // GroupNumber counts from 0 while the text counts from 1: group 0 is written "\1".
                Append(into, tkBackReference).GroupNumber = 0;
                text_ += "\\1";
            }
        }
    }

    void Group(TToken &root, TToken &into)
    {
        TToken &group = Append(into, tkSequence);
        text_ += "(";
        for (int i = 0, n = 1 + Pick(4); i < n; ++i)
            Item(root, group, false);
        text_ += ")";
        // A group holding an item with Min 0, such as "*", is never repeated. A "*" turned into
        // "?" by the limit doesn't count as one.
        const bool optional = std::any_of(group.Tokens.begin(), group.Tokens.end(),
                                          [](const auto &t) { return t->Min == 0; });
        if (!optional && Pick(2) == 0) {
            group.Max = 2;
            group.Greedy = std::any_of(group.Tokens.begin(), group.Tokens.end(), [](const auto &t) {
                return !t->IsBoundary() && !t->IsAnyChar();
            });
            text_ += "{1,2}";
        }
        // Registered after its contents; without nesting this is also the order in which the
        // groups open.
        root.Groups.push_back(&group);
    }

    static constexpr int kMostUnbounded = 4;
    std::mt19937 random_;
    std::string text_;
    int unbounded_ = 0;
};

std::string Describe(const TTextPos &pos)
{
    return std::to_string(pos.Par) + ":" + std::to_string(pos.Offset);
}

std::string Describe(const TTextRange &range)
{
    return Describe(range.Start) + "-" + Describe(range.End);
}

// The helpers set only search.Start; direction, bound and the other options are the caller's, so
// both patterns are tried under equal conditions.
class AnyCharRunsTest : public FindTest
{
protected:
    // A few paragraphs over a small alphabet, optional hyphens among the letters.
    void RandomText(std::mt19937 &random)
    {
        doc = NewDocumentWithWindow();
        // One to three paragraphs of zero to nine random pieces, so paragraphs without text occur
        // too.
        for (int p = 0, pars = 1 + random() % 3; p < pars; ++p) {
            std::string notation;
            for (int i = 0, n = random() % 10; i < n; ++i)
                notation += random() % 8 == 0 ? std::string("{23=15}")
                                              : std::string(1, "ab -"[random() % 4]);
            Par(notation + "{23=2}");
        }
    }

    // What an attempt at start leaves: nothing, or the whole match, found part and groups.
    std::string Attempt(TToken &root, TRunningSearch &search, const TTextPos &start)
    {
        search.Start = start;
        TFoundPart part;
        if (!MatchAt(root, search, part))
            return "-";
        // The groups' positions are read from the tokens of root, so they must be described before
        // root is tried again.
        std::string out = Describe(part.Whole) + " " + Describe(part.Found);
        for (const TToken *group : root.Groups)
            out += " (" + std::to_string(group->BeginPar) + ":" +
                   std::to_string(group->BeginOffset) + "-" + std::to_string(group->EndPar) + ":" +
                   std::to_string(group->EndOffset) + ")";
        return out;
    }

    // Lists the positions in document order, which makes an index usable as "from here on".
    // Paragraphs of lengths 3 and 1 give 0:0, 0:1, 0:2, 1:0; the offset equal to the length is
    // left out.
    std::vector<TTextPos> Starts() const
    {
        std::vector<TTextPos> starts;
        for (int32_t p = 0; p < doc->ParagraphCount(); ++p)
            for (int32_t o = 0; o < doc->ParagraphAt(p)->Length(); ++o)
                starts.push_back({p, o});
        return starts;
    }

    // The first start from which an attempt counts, tried one by one.
    std::string FirstFoundFrom(TToken &root, TRunningSearch &search, size_t from)
    {
        const std::vector<TTextPos> starts = Starts();
        for (size_t i = from; i < starts.size(); ++i) {
            search.Start = starts[i];
            TFoundPart part;
            if (MatchAt(root, search, part))
                return Describe(part.Found);
        }
        return "-";
    }
};

TEST_F(AnyCharRunsTest, CollapsedRunsMatchAsWritten)
{
    // Texts and options come from this generator and patterns from the round number, so a failing
    // round can be repeated by running the test again.
    std::mt19937 random(58);
    for (uint32_t round = 0; round < 300; ++round) {
        RandomText(random);
        TToken written;
        // FindFrom below is handed no pattern, so the collapsed tree is built in place in the
        // shared find tokens. It must be emptied first, or the round would append to the previous
        // tokens.
        TToken &collapsed = FindTokens().Find;
        collapsed = TToken{};
        RandomPattern writer(round);
        writer.Build(written);
        RandomPattern(round).Build(collapsed);
        CollapseAnyCharRuns(collapsed);
        FindTokens().DefaultPattern = false;
        FindTokens().SkipHyphens = random() % 2 == 0;
        TRunningSearch search;
        search.Doc = doc.get();
        search.ExactMatch = random() % 2 == 0;
        // Set in both places: the single attempts read it from search, while FindFrom doesn't
        // receive that object.
        SearchSettings().Set(kFindExactMatch, search.ExactMatch);
        MakeBodyAndNotesRange(*doc, search.Searchable);
        const std::vector<TTextPos> starts = Starts();
        const TTextPos bound = starts[random() % starts.size()];
        for (bool backward : {false, true}) {
            search.Backward = backward;
            search.Bound = bound;
            for (const TTextPos &start : starts)
                ASSERT_EQ(Attempt(collapsed, search, start), Attempt(written, search, start))
                    << writer.Text() << " at " << Describe(start) << (backward ? " backward" : "")
                    << " in " << ::testing::PrintToString(Plain());
        }
        // The loop ends with the backward direction, and the one-by-one search compared below has
        // to run forward as the walk does.
        search.Backward = false;
        const size_t from = random() % starts.size();
        TTextPos at = starts[from];
        TFindResult result = FindFrom(*doc, at, TFindWalk{}, &ui);
        EXPECT_EQ(result.Found ? Describe(result.FoundPart) : "-",
                  FirstFoundFrom(written, search, from))
            << writer.Text() << " from " << Describe(starts[from]);
        // The next round puts another document in place of this one, so the cached paragraph is
        // dropped first.
        ClearCachedParagraph();
    }
}

} // namespace
