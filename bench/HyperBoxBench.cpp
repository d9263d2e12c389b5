// The themed tree and the hyper box at the sizes of a long document map and a long board
// report: one rebuild and layout must fit in a frame (16 ms).
#include "forms/HyperBoxLayout.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/THyperBox.h"
#include "forms/TTreeViewEx.h"
#include "support/HeadlessApplication.h"

#include <benchmark/benchmark.h>

namespace {

// Rows count chapters and sections together: one chapter and nine sections make a group of 10, so
// 5,000 rows are 500 chapters with 4,500 sections.
constexpr int32_t kTreeRows = 5000;
constexpr int32_t kHeadingsPerChapter = 9;
constexpr int32_t kBoxCodeUnits = 50000;

void TreeRebuild(benchmark::State &state)
{
    EnsureHeadlessApplication();
    TTreeViewEx tree;
    int32_t top = 0;
    tree.TopRowRef = &top;
    tree.resize(300, 0);
    tree.MaxHeight = 800;
    TTreeNodeEx *chapter = nullptr;
    for (int32_t i = 0; i < kTreeRows; ++i) {
        // Row 0 is a chapter, so the pointer is set before the first section needs it. Rows 0, 10,
        // 20 open chapters and rows 1 to 9 go under the chapter of row 0.
        if (i % (kHeadingsPerChapter + 1) == 0)
            chapter = &tree.Root.Add(QString("Chapter %1: a heading of some length").arg(i), i);
        else
            chapter->Add(QString("Section %1 of the chapter above").arg(i), i);
    }
    tree.Selected = kTreeRows / 2;
    for (auto _ : state)
        tree.Rebuild();
    // Read after the loop, so it shows the lines left by the last rebuild and costs no measured
    // time.
    state.counters["lines"] = double(tree.Box->Lines.size());
}
BENCHMARK(TreeRebuild)->Unit(benchmark::kMillisecond);

void HyperBoxLayoutText(benchmark::State &state)
{
    EnsureHeadlessApplication();
    THyperBoxLayout layout;
    layout.Font.setPixelSize(12);
    QString text;
    // The size counts the link markup as well as the words that show. The last entry may run past
    // the limit, and left() then cuts the text to exactly 50,000 code units, even in the middle of
    // an entry.
    for (int32_t i = 0; text.size() < kBoxCodeUnits; ++i)
        text += QString("%1. ").arg(i) + MakeHyperLinkMarkupEx(1000, i, "a found passage of text") +
                " with some words around it" + QChar(hyper::kLineBreak);
    layout.Text = text.left(kBoxCodeUnits);
    layout.VisibleLines = 40;
    for (auto _ : state)
        layout.Layout(400, 17);
    state.counters["lines"] = double(layout.Lines.size());
}
BENCHMARK(HyperBoxLayoutText)->Unit(benchmark::kMillisecond);

} // namespace
