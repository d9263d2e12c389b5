#pragma once
// A line layout stand-in: lines are plain spans, a pool counts what comes back, and a
// reflow makes one line per given span (or one for the whole paragraph).
#include "document/ParLineLayout.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <memory>
#include <vector>

class TLine
{
public:
    LineSpan Span;
    bool EndsWithBreak = false;
    bool InBox = false;
    TPar *Par = nullptr;
    int32_t FormatIndex = 0;
    uint32_t Flags = 0;
};

class FakeLineLayout : public ParLineLayout
{
public:
    ScopedService<ParLineLayout> installed_{ParLineLayoutSlot(), *this};

    TLine *AcquireLine() override
    {
        ++acquired;
        if (pool.empty())
            return new TLine;
        TLine *line = pool.back().release();
        pool.pop_back();
        *line = TLine{};
        return line;
    }
    void ReleaseLine(TLine *line) override { pool.emplace_back(line); }
    LineSpan SpanOf(const TLine &line) const override { return line.Span; }
    void StartLine(TLine &line, TPar &par, int32_t startByte, int32_t startOffset,
                   int32_t formatIndex) override
    {
        line.Span = {startByte, 0, startOffset, 0};
        line.Par = &par;
        line.FormatIndex = formatIndex;
        line.Flags = 0x10;
    }
    bool EndsWithBreak(const TLine &line) const override { return line.EndsWithBreak; }
    bool IsInBox(const TLine &line) const override { return line.InBox; }
    void Reflow(TPar &par, int32_t firstLine, int32_t width) override
    {
        reflowWidths.push_back(width);
        (void)firstLine;
        TLine *line = par.NewLine();
        line->Span.ByteLength = par.Text().Size();
        line->Span.Length = par.Length();
        par.Lines().push_back(line);
    }

    // Gives par lines of the given character lengths (byte lengths count 2 per char).
    void MakeLines(TPar &par, const std::vector<int32_t> &lengths)
    {
        for (int32_t length : lengths) {
            TLine *line = par.NewLine();
            line->Span.Length = length;
            line->Span.ByteLength = 2 * length;
            par.Lines().push_back(line);
        }
    }

    std::vector<std::unique_ptr<TLine>> pool;
    std::vector<int32_t> reflowWidths;
    int acquired = 0;
};
