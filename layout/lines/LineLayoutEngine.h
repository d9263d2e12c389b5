#pragma once
// The program's line layout: the line pool, the table of character formats that lines
// start with, the fill state, the scratch line of the screen pass and the paragraph's
// reflow. Installed once at start-up; paragraphs reach it through ParLineLayout. Lines
// belong to the pool: the engine must outlive every paragraph holding lines.
#include "document/ParLineLayout.h"
#include "document/TCharAttrs.h"
#include "foundation/Geometry.h"
#include "layout/lines/LineFiller.h"
#include "layout/lines/TLine.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class DeviceContext;
}
class LineLayoutContext;
class ParagraphOwner;

class LineLayoutEngine : public ParLineLayout
{
public:
    LineLayoutEngine(platform::DeviceContext &measuring, LineLayoutContext &context);
    ~LineLayoutEngine() override;
    LineLayoutEngine(const LineLayoutEngine &) = delete;
    LineLayoutEngine &operator=(const LineLayoutEngine &) = delete;

    TLine *AcquireLine() override;
    void ReleaseLine(TLine *line) override;
    LineSpan SpanOf(const TLine &line) const override;
    void StartLine(TLine &line, TPar &par, int32_t startByte, int32_t startOffset,
                   int32_t formatIndex) override;
    bool EndsWithBreak(const TLine &line) const override { return line.EndsWithBreak(); }
    bool IsInBox(const TLine &line) const override { return line.Box != nullptr; }
    void Reflow(TPar &par, int32_t firstLine, int32_t width) override;
    // The reflow in flow mode: from firstLine on, rows from top down (twips in the box's
    // text area) whose lines fill the stretches between the obstacles; below the last
    // obstacle plain lines (FlowReflow.cpp).
    void FlowReflow(TPar &par, int32_t firstLine, int32_t width,
                    const std::vector<TRect> &obstacles, int32_t top);

    LineLayoutContext &Context() const { return context_; }
    LineFiller &Filler() { return filler_; }
    // The scale lines of the owner are measured at; atScreen forces screen scale.
    MeasureScale ScaleFor(const ParagraphOwner &owner, bool atScreen) const;

    // The character-format table: every format a line started with, kept once.
    int32_t InternFormat(const TCharAttrs &format);
    const TCharAttrs &FormatAt(int32_t index) const { return formats_.at(size_t(index)); }
    // The index of the format the fill holds now.
    int32_t CurrentFormatIndex() { return InternFormat(filler_.Format()); }

    // The positions of the line filled and finished again at screen scale.
    const std::vector<int32_t> &MeasureAtScreen(const TLine &line);

private:
    using FormatKey = std::array<int32_t, kCharAttrCount>;
    struct FlowRow;

    // Drops the lines from firstLine on and readies the fill of what they held: the range
    // from there and the offset it starts at.
    void BeginReflow(TPar &par, int32_t &firstLine, FillRange &range, int32_t &offset);
    // A new last line of par at the range, filled unless told otherwise.
    TLine &NewLastLine(TPar &par, const FillRange &range, int32_t offset, int32_t width);
    TLine &FillNewLine(TPar &par, FillRange &range, int32_t &offset, int32_t width,
                       const char16_t *text);
    bool FillFlowRow(FlowRow &row, FillRange &range, int32_t &offset, const char16_t *text);
    int32_t TrialHeight(TPar &par, const FillRange &range, int32_t offset, int32_t width,
                        const char16_t *text);

    LineLayoutContext &context_;
    LineFiller filler_;
    std::vector<std::unique_ptr<TLine>> lines_; // every line made
    std::vector<TLine *> free_;
    std::vector<TCharAttrs> formats_;
    std::map<FormatKey, int32_t> formatIndex_;
    TLine scratch_;
};

// Required.
ServiceSlot<LineLayoutEngine> &LineLayoutSlot();
LineLayoutEngine &LineLayout();

// Installs an engine as both the program's line layout and the paragraphs' for the
// lifetime of this object, putting back what it replaced.
class ScopedLineLayout
{
public:
    explicit ScopedLineLayout(LineLayoutEngine &engine)
        : engine_(LineLayoutSlot(), engine), paragraphs_(ParLineLayoutSlot(), engine)
    {
    }

private:
    ScopedService<LineLayoutEngine> engine_;
    ScopedService<ParLineLayout> paragraphs_;
};
