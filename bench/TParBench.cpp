/*
 * Times three paragraph operations: looking up the character format at an offset, normalizing the
 * inline codes, and appending text in small pieces. The first two share one generated paragraph
 * layout, filled before timing starts.
 */
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "support/PlainParagraphOwner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t kParChars = 10000;
constexpr int32_t kParCodes = 500;

// 10,000 characters with a bold or italic switch every 20 characters.
void FillFormattedPar(TPar &par)
{
    // 10,000 / 500 gives runs of 20; the code count must divide the character count, or the
    // paragraph comes out shorter than kParChars.
    const std::u16string run(kParChars / kParCodes, u'x');
    for (int32_t k = 0; k < kParCodes; ++k) {
        par.AppendText(run);
        // The pattern repeats every four runs: bold 1, italic 1, bold 0, italic 0.
        uint8_t attr = k % 2 ? caItalic : caBold;
        par.AppendCode(attr, (k / 2) % 2 ? 0 : 1);
    }
}

void CharFormatAtOffset(benchmark::State &state)
{
    PlainParagraphOwner owner;
    TPar par(&owner);
    FillFormattedPar(par);
    par.NormalizeCodes();
    auto offset = static_cast<int32_t>(state.range(0));
    TCharAttrs attrs;
    for (auto _ : state) {
        par.GetCharFormatAt(offset, attrs);
        benchmark::DoNotOptimize(attrs);
    }
}
BENCHMARK(CharFormatAtOffset)->Arg(10)->Arg(kParChars / 2)->Arg(kParChars);

void NormalizeCodesOfLongPar(benchmark::State &state)
{
    PlainParagraphOwner owner;
    TPar par(&owner);
    FillFormattedPar(par);
    for (auto _ : state) {
        // With the flag left set, NormalizeCodes could take the paragraph as done; clearing it
        // asks for the work again in each round.
        par.SetFlags(par.Flags() & ~kParNormalized);
        par.NormalizeCodes();
    }
}
BENCHMARK(NormalizeCodesOfLongPar);

// Builds a 10,000-character paragraph from pieces of the given length.
void AppendTextToPar(benchmark::State &state)
{
    PlainParagraphOwner owner;
    const std::u16string piece(static_cast<size_t>(state.range(0)), u'x');
    for (auto _ : state) {
        TPar par(&owner);
        // The piece lengths 1, 10 and 100 divide 10,000 exactly, which keeps the item count below
        // true.
        for (int32_t n = 0; n < kParChars; n += static_cast<int32_t>(piece.size()))
            par.AppendText(piece);
        benchmark::DoNotOptimize(par.Text().Data());
    }
    state.SetItemsProcessed(state.iterations() * kParChars);
}
BENCHMARK(AppendTextToPar)->Arg(1)->Arg(10)->Arg(100);

} // namespace
