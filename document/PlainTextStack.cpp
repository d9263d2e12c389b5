/*
 * Hands out paragraph text from a stack of reusable buffers, whose depth each take raises and each
 * release lowers, so the two must pair up. A paragraph selected for the cache is written into a
 * separate buffer and then read from there.
 */
#include "document/PlainTextStack.h"

#include "document/TPar.h"

#include <cassert>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kCacheCapacity = 512;

struct PlainTextBuffers
{
    // Held through pointers, so a growing vector leaves the buffers, and the text handed out from
    // them, in place.
    std::vector<std::unique_ptr<TMemory>> Stack;
    int32_t Depth = 0;
    std::unique_ptr<TMemory> Cache;
    bool WriteToCache = false;
};

PlainTextBuffers &Buffers()
{
    static PlainTextBuffers buffers = [] {
        PlainTextBuffers b;
        b.Cache = std::make_unique<TMemory>();
        b.Cache->Reserve(kCacheCapacity);
        return b;
    }();
    return buffers;
}

const char16_t *AsText(const TMemory &buffer)
{
    return reinterpret_cast<const char16_t *>(buffer.Data());
}

TMemory &LevelBuffer(PlainTextBuffers &b)
{
    if (b.WriteToCache)
        return *b.Cache;
    if (b.Depth >= static_cast<int32_t>(b.Stack.size()))
        b.Stack.push_back(std::make_unique<TMemory>());
    return *b.Stack[b.Depth];
}

} // namespace

const char16_t *TakePlainText(const TPar &par)
{
    PlainTextBuffers &b = Buffers();
    if (const char16_t *cached = CachedPlainText(par)) {
        // A cached take counts too, because its release lowers the depth just the same.
        ++b.Depth;
        return cached;
    }
    TMemory &buffer = LevelBuffer(b);
    ++b.Depth;
    par.WritePlainText(buffer);
    return AsText(buffer);
}

void ReleasePlainText()
{
    PlainTextBuffers &b = Buffers();
    assert(b.Depth > 0 && "plain text released more often than taken");
    if (b.Depth > 0)
        --b.Depth;
}

int32_t PlainTextDepth()
{
    return Buffers().Depth;
}

void SelectCachedParagraph(const TPar &par)
{
    PlainTextBuffers &b = Buffers();
    if (CachedPlainText(par))
        return;
    // The cache buffer is about to be overwritten, so the old paragraph must stop pointing at it.
    ClearCachedParagraph();
    b.WriteToCache = true;
    par.GetPlainText();
    ReleasePlainText();
    b.WriteToCache = false;
    plain_text_detail::cached = {&par, AsText(*b.Cache)};
}

void ClearCachedParagraph()
{
    plain_text_detail::cached = {};
}

ScopedPlainText::ScopedPlainText(const TPar &par) : text_(par.GetPlainText()) {}
