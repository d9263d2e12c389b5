#pragma once
// What the line layout tests share: the real font manager measuring in an off-screen
// context at 96 DPI, a document stand-in with its answers to line layout, and an
// installed engine.
#include "document/TPar.h"
#include "layout/HyphenationEngine.h"
#include "layout/MeasureScale.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "support/PlainParagraphOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FakeLayoutOwner : public PlainParagraphOwner
{
public:
    TPar &AddPar();
    void Clear() { pars_.clear(); }

    int32_t ParagraphCount() const override { return int32_t(pars_.size()); }
    TPar *ParagraphAt(int32_t index) const override { return pars_.at(size_t(index)).get(); }

private:
    std::vector<std::unique_ptr<TPar>> pars_;
};

class FakeLineContext : public LineLayoutContext
{
public:
    LayoutScale ScaleOf(const ParagraphOwner &) const override { return scale; }
    LineHyphenation HyphenationOf(const ParagraphOwner &) const override { return hyphenation; }
    bool IsLastOfStory(const TPar &) const override { return lastOfStory; }

    bool lastOfStory = true;
    LayoutScale scale;
    LineHyphenation hyphenation;
};

// Breaks every word after the given offsets and records the words it was asked about.
class FakeHyphenation : public HyphenationEngine
{
public:
    bool HasPatterns(int32_t) const override { return true; }
    std::vector<int32_t> BreakPoints(std::u16string_view word, int32_t) override
    {
        asked.emplace_back(word);
        std::vector<int32_t> points;
        for (int32_t at = every - 1; at + 1 < int32_t(word.size()); at += every)
            points.push_back(at);
        return points;
    }

    int32_t every = 3;
    std::vector<std::u16string> asked;
};

class LayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A paragraph of text ending in a paragraph mark; units below U+0020 stand for the
    // special character of that kind (tab, line break, non-breaking space ...).
    TPar &AddPar(std::u16string_view text);
    static void AppendText(TPar &par, std::u16string_view text);
    std::vector<TLine *> &Layout(TPar &par, int32_t width);
    // Twips of measuring units at 100 %.
    static int32_t ToTwips(int32_t units);
    static int32_t FromTwips(int32_t twips);
    // The advance of ch in the default format at 100 %.
    static int32_t CharWidth(char16_t ch);
    static std::u16string LineText(const TLine &line);

    FakeLayoutOwner owner;
    FakeLineContext context;
    std::unique_ptr<LineLayoutEngine> engine;
    std::optional<ScopedLineLayout> installedEngine;
};
