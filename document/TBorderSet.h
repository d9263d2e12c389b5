#pragma once
// Paragraph border lines and sets. Paragraphs store the number of a set in one
// program-wide table where every distinct set is kept once (interned) for the run.
#include <cstdint>

constexpr int32_t kNoBorderLine = 255; // line type of "no line"
constexpr int32_t kSingleBorderLine = 1;
constexpr int32_t kMaxBorderSpacing = 620; // twips; interned sets keep spacing in 0..620

struct TBorderLine
{
    int32_t Width;   // twips
    int32_t Type;    // border style number; kNoBorderLine; 0x80000000 unset
    int32_t Color;   // RGB or automatic
    int32_t Spacing; // distance from the text, twips
    // Settings of the readers and writers, copied with the line and never compared.
    uint8_t Further[12];
};
static_assert(sizeof(TBorderLine) == 28);

enum TBorderSide : int
{
    bsLeft = 0,
    bsTop,
    bsRight,
    bsBottom,
    bsBetween
};
constexpr int kBorderSetLineCount = 5;

struct TBorderSet
{
    // Left, top, right, bottom, and the line between paragraphs sharing the set.
    TBorderLine Lines[kBorderSetLineCount];
};
static_assert(sizeof(TBorderSet) == 140);

// Zeroes the set, then every line gets no line, automatic colour and spacing 80.
void ResetBorderSet(TBorderSet &set);
// The number of the matching set in the table, appended with clamped spacings when new.
int32_t InternBorderSet(const TBorderSet &set);
// Set n of the table; valid until the next interning. Unknown numbers give set 0.
const TBorderSet *GetBorderSet(int32_t n);
// Which of two meeting lines is drawn: 1 a, -1 b, 0 alike. Priorities are optional
// bytes; where both are given and differ, the line whose byte is set loses.
int CompareBorderLines(const TBorderLine &a, const TBorderLine &b,
                       const uint8_t *priorityA = nullptr, const uint8_t *priorityB = nullptr);
