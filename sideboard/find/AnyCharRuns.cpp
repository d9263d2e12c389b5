#include "sideboard/find/AnyCharRuns.h"

#include "sideboard/find/TToken.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using TokenList = std::vector<std::unique_ptr<TToken>>;

bool IsSingleAny(const TToken &t)
{
    return t.IsAnyChar() && t.Min == 1 && t.Max == 1;
}

bool IsAnyStar(const TToken &t)
{
    return t.IsAnyChar() && t.Min == 0 && t.Max == kUnboundedCount && !t.Greedy;
}

bool InRun(const TToken &t)
{
    return IsSingleAny(t) || IsAnyStar(t);
}

// Appends the run [first, last) of tokens in its collapsed form; extra stars are dropped.
void AppendCollapsed(TokenList &tokens, size_t first, size_t last, TokenList &out)
{
    std::unique_ptr<TToken> end = std::move(tokens[last - 1]);
    std::unique_ptr<TToken> star = IsAnyStar(*end) ? std::move(end) : nullptr;
    for (size_t i = first; i + 1 < last; ++i) {
        if (IsSingleAny(*tokens[i]))
            out.push_back(std::move(tokens[i]));
        else if (!star)
            star = std::move(tokens[i]);
    }
    out.push_back(std::move(star));
    if (end)
        out.push_back(std::move(end));
}

void CollapseGroup(TToken &group);

// Collapses the runs of tokens[from, to) into out; with keepFront, tokens[0] is no part
// of a run.
void CollapsePart(TokenList &tokens, size_t from, size_t to, bool keepFront, TokenList &out)
{
    size_t i = from;
    if (keepFront && i == 0 && i < to)
        out.push_back(std::move(tokens[i++]));
    while (i < to) {
        size_t end = i;
        bool hasStar = false;
        while (end < to && InRun(*tokens[end]))
            hasStar |= IsAnyStar(*tokens[end++]);
        if (end - i >= 2 && hasStar) {
            AppendCollapsed(tokens, i, end, out);
            i = end;
            continue;
        }
        for (const size_t stop = std::max(end, i + 1); i < stop; ++i) {
            if (tokens[i]->Kind == tkSequence)
                CollapseGroup(*tokens[i]);
            out.push_back(std::move(tokens[i]));
        }
    }
}

void CollapseGroup(TToken &group)
{
    TokenList out;
    CollapsePart(group.Tokens, 0, group.Tokens.size(), false, out);
    group.Tokens = std::move(out);
}

size_t PartEnd(int32_t split, size_t size)
{
    return split == kNoSplit ? size : static_cast<size_t>(split);
}

} // namespace

void CollapseAnyCharRuns(TToken &root)
{
    TokenList &tokens = root.Tokens;
    if (tokens.empty())
        return;
    // A leading unbounded any character takes at most one character: no run can hold it.
    const bool keepFront = tokens.front()->IsAnyChar() && tokens.front()->Max == kUnboundedCount;
    // The splits count tokens: each part is collapsed alone and the counts taken anew.
    const size_t first = PartEnd(root.FirstSplit, tokens.size());
    const size_t second = PartEnd(root.SecondSplit, tokens.size());
    TokenList out;
    CollapsePart(tokens, 0, first, keepFront, out);
    if (root.FirstSplit != kNoSplit)
        root.FirstSplit = static_cast<int32_t>(out.size());
    CollapsePart(tokens, first, second, keepFront, out);
    if (root.SecondSplit != kNoSplit)
        root.SecondSplit = static_cast<int32_t>(out.size());
    CollapsePart(tokens, second, tokens.size(), keepFront, out);
    tokens = std::move(out);
}
