#pragma once
// A generated document of about 1,000 pages (3 million characters of prose, no page
// layout needed) for the find benchmarks: 24 words in a pseudo-random order without a
// doubled word, and optionally a marker word put in place of every n-th word.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TParAttrs.h"

#include <array>
#include <memory>
#include <string>

namespace find_prose {

// About 3,000 characters a page.
constexpr size_t kDocumentCharacters = 3'000'000;

inline constexpr std::array<std::u16string_view, 24> kWords = {
    u"the",    u"report",  u"of",   u"a",      u"long",   u"day",    u"and",   u"night",
    u"was",    u"written", u"in",   u"river",  u"stone",  u"light",  u"quiet", u"market",
    u"letter", u"window",  u"road", u"winter", u"garden", u"people", u"kept",  u"town"};

// markerEvery 0: no marker.
inline std::unique_ptr<TDoc> MakeDocument(std::u16string_view marker = {}, size_t markerEvery = 0)
{
    auto doc = std::make_unique<TDoc>(false);
    uint32_t seed = 58;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    size_t total = 0;
    size_t previous = kWords.size();
    size_t written = 0;
    while (total < kDocumentCharacters) {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        std::u16string text;
        for (uint32_t words = 60 + next(60); words > 0; --words) {
            size_t word = next(kWords.size());
            if (word == previous)
                word = (word + 1) % kWords.size();
            previous = word;
            ++written;
            text += markerEvery != 0 && written % markerEvery == 0 ? marker : kWords[word];
            text += words % 12 == 1 ? u". " : u" ";
        }
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
        total += text.size() + 1;
    }
    return doc;
}

} // namespace find_prose
