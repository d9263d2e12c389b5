// The key of a paragraph's flow layout: pagination lays a flowed paragraph out again only
// when what it flows around, where it starts or how wide it is changed since.
#include "document/TPar.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t &hash, int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (uint32_t(value) >> shift) & 0xFF;
        hash *= kFnvPrime;
    }
}

} // namespace

uint64_t FlowLayoutKey(const TPar &par, const std::vector<TRect> &obstacles, int32_t top,
                       int32_t width)
{
    uint64_t hash = kFnvOffset;
    for (int32_t value : {top, width, par.Length(), par.SpaceBeforeInEffect, par.SpaceAfterInEffect,
                          int32_t(obstacles.size())})
        Mix(hash, value);
    for (const TRect &o : obstacles)
        for (int32_t value : {o.left, o.top, o.right, o.bottom})
            Mix(hash, value);
    return hash == 0 ? 1 : hash;
}

bool HasFlowLayout(const TPar &par, uint64_t key)
{
    const std::vector<TLine *> &lines = par.Lines();
    return !lines.empty() && std::all_of(lines.begin(), lines.end(),
                                         [key](const TLine *line) { return line->FlowKey == key; });
}

bool HasAnyFlowLayout(const TPar &par)
{
    const std::vector<TLine *> &lines = par.Lines();
    return !lines.empty() && lines.front()->FlowKey != 0 &&
           HasFlowLayout(par, lines.front()->FlowKey);
}

void MarkFlowLayout(TPar &par, uint64_t key)
{
    for (TLine *line : par.Lines())
        line->FlowKey = key;
}
