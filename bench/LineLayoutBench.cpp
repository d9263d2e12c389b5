/*
 * Measures how fast the line layout engine breaks about three million characters of generated
 * prose into lines. The setup builds the paragraphs once, from a fixed number sequence, and keeps
 * them with their owner and the engine for the whole run. The timed loop then reflows every
 * paragraph at one text width, so building the text is not part of the time. The line total is
 * taken from the paragraphs afterwards.
 */
#include "bench/BenchLineLayout.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "layout/lines/LineLayoutContext.h"
#include "support/PlainParagraphOwner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDocumentChars = 3000000;
// In twips, 1,440 to the inch: 6.5 * 1440 = 9360.
constexpr int32_t kTextWidth = 9360; // 6.5 inches

const std::array<std::u16string_view, 24> kWords = {
    u"the",     u"layout", u"of",  u"paragraphs", u"measures", u"every", u"character", u"with",
    u"its",     u"font",   u"and", u"breaks",     u"lines",    u"where", u"words",     u"end",
    u"quietly", u"while",  u"a",   u"reader",     u"turns",    u"pages", u"in",        u"evening"};

// Deterministic pseudo-random numbers, so every run lays out the same text.
struct Sequence
{
    uint32_t state = 12345;
    uint32_t Next(uint32_t below)
    {
        // The unsigned product wraps at 32 bits, which is well defined. The low bits of such a
        // generator repeat after short periods, so the upper 16 are used. That gives 0 to 65,535
        // before the remainder, and below must not be zero.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    }
};

// Prose of 300-800 characters with bold, italic and size runs.
void FillPar(TPar &par, Sequence &random)
{
    const int32_t target = 300 + int32_t(random.Next(501));
    int32_t written = 0;
    int32_t sentence = 0;
    while (written < target) {
        std::u16string word(kWords[random.Next(kWords.size())]);
        // Subtracting 32 turns a small ASCII letter into its capital, 't' (116) into 'T' (84), so
        // every entry of kWords has to begin with a small ASCII letter.
        if (sentence++ == 0)
            word[0] = char16_t(word[0] - 32);
        if (random.Next(12) == 0) {
            par.AppendCode(random.Next(2) ? caBold : caItalic, 1);
            par.AppendText(word);
            // Both attributes are switched off because the random choice of the one switched on
            // was not kept.
            par.AppendCode(caBold, 0);
            par.AppendCode(caItalic, 0);
        } else {
            par.AppendText(word);
        }
        const bool ends = random.Next(10) == 0;
        if (ends)
            sentence = 0;
        par.AppendText(ends ? u". " : random.Next(8) == 0 ? u", " : u" ");
        written += int32_t(word.size()) + (ends ? 2 : 1);
    }
    par.AppendCode(icSpecialChar, scParMark);
}

struct LayoutSetup
{
    LayoutSetup()
    {
        Sequence random;
        // Stops after the paragraph that reaches the limit, so chars, the sum used for the rate,
        // is usually a little over 3,000,000.
        for (int32_t total = 0; total < kDocumentChars;) {
            pars.push_back(std::make_unique<TPar>(&owner));
            FillPar(*pars.back(), random);
            SetDefaultParAttrs(pars.back()->Attrs());
            pars.back()->NormalizeCodes();
            total += pars.back()->Length();
            chars += pars.back()->Length();
        }
    }

    BenchLineLayout<LineLayoutContext> lines;
    // Declared before pars, so it exists before the paragraphs that are given its address and
    // would be destroyed after them.
    PlainParagraphOwner owner;
    std::vector<std::unique_ptr<TPar>> pars;
    int64_t chars = 0;
};

// Breaks the whole document into lines at 100 %, as a full relayout does.
void LayOutProse(benchmark::State &state)
{
    // Kept to the end of the run: fonts and pools outlive the benchmarks.
    static LayoutSetup &setup = *new LayoutSetup;
    for (auto _ : state)
        for (auto &par : setup.pars)
            setup.lines.engine->Reflow(*par, 0, kTextWidth);
    state.SetItemsProcessed(state.iterations() * setup.chars);
    int64_t lines = 0;
    for (auto &par : setup.pars)
        lines += par->LineCount();
    state.counters["lines"] = double(lines);
}
BENCHMARK(LayOutProse)->Unit(benchmark::kMillisecond);

} // namespace
