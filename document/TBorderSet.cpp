/*
 * Keeps the program's distinct border sets in one growing block of memory and hands out their
 * positions as numbers. Interning searches the block from the start and appends a normalised copy
 * when nothing matches; reading turns a number back into a pointer into the block. Apart from the
 * table, it also decides which of two meeting border lines is drawn.
 */
#include "document/TBorderSet.h"

#include "document/BorderLineType.h"
#include "document/TCharAttrs.h"

#include "foundation/TMemory.h"
#include "foundation/colors/ColorContrast.h"

#include <algorithm>
#include <cstring>

// The header's two line types are the enum's.
static_assert(kNoBorderLine == BorderTypeNumber(TBorderLineType::None));
static_assert(kSingleBorderLine == BorderTypeNumber(TBorderLineType::Single));

namespace {

constexpr int32_t kDefaultBorderSpacing = 80;
constexpr int32_t kUnsetLineType = INT32_MIN;
// Numbers are stored in a 16-bit paragraph field whose smallest value means unset.
constexpr int32_t kMaxBorderSetCount = INT16_MAX + 1;

int32_t ClampSpacing(int32_t spacing)
{
    return std::clamp(spacing, 0, kMaxBorderSpacing);
}

// The first use puts a cleared set at number 0. GetBorderSet and a full table fall back on that
// number, so it must exist before anything else is appended.
TMemory &Table()
{
    static TMemory table;
    if (table.Size() == 0) {
        TBorderSet cleared;
        ResetBorderSet(cleared);
        table.Append(&cleared, sizeof cleared);
    }
    return table;
}

int32_t SetCount(const TMemory &table)
{
    return table.Size() / static_cast<int32_t>(sizeof(TBorderSet));
}

const TBorderSet *SetAt(const TMemory &table, int32_t n)
{
    return reinterpret_cast<const TBorderSet *>(table.Data()) + n;
}

// Two absent lines match whatever their width, colour or spacing. The given spacing is clamped for
// the comparison because stored ones are: a line given with 700 was stored with 620 and must be
// found again.
bool LinesMatch(const TBorderLine &entry, const TBorderLine &given, int32_t givenSpacing)
{
    if (entry.Type != given.Type)
        return false;
    return entry.Type == kNoBorderLine ||
           (entry.Width == given.Width && entry.Color == given.Color &&
            entry.Spacing == ClampSpacing(givenSpacing));
}

bool SetsMatch(const TBorderSet &entry, const TBorderSet &given)
{
    for (int side = bsLeft; side < bsBetween; ++side)
        if (!LinesMatch(entry.Lines[side], given.Lines[side], given.Lines[side].Spacing))
            return false;
    // The between line always takes the top line's spacing.
    return LinesMatch(entry.Lines[bsBetween], given.Lines[bsBetween], given.Lines[bsTop].Spacing);
}

// The automatic colour counts as black, the darkest value.
double Luminance(int32_t color)
{
    return color == kAutoColor ? 0.0 : RelativeLuminance(static_cast<uint32_t>(color));
}

// The wider line wins; at equal width the priorities decide, then the colour, where the darker
// line wins. Black against white of the same width gives 1 when black is a.
int CompareEqualTypes(const TBorderLine &a, const TBorderLine &b, const uint8_t *priorityA,
                      const uint8_t *priorityB)
{
    if (a.Type == kNoBorderLine)
        return 0;
    if (a.Width != b.Width)
        return a.Width > b.Width ? 1 : -1;
    if (priorityA && priorityB && *priorityA != *priorityB)
        return *priorityA ? -1 : 1;
    if (a.Color == b.Color)
        return 0;
    return Luminance(b.Color) > Luminance(a.Color) ? 1 : -1;
}

} // namespace

void ResetBorderSet(TBorderSet &set)
{
    std::memset(&set, 0, sizeof set);
    for (TBorderLine &line : set.Lines) {
        line.Type = kNoBorderLine;
        line.Color = kAutoColor;
        line.Spacing = kDefaultBorderSpacing;
    }
}

// The search is linear, and equal sets get the same number, so paragraphs can compare their
// borders by number. A new set's number is the count before it was appended.
int32_t InternBorderSet(const TBorderSet &set)
{
    TMemory &table = Table();
    const int32_t count = SetCount(table);
    for (int32_t n = 0; n < count; ++n)
        if (SetsMatch(*SetAt(table, n), set))
            return n;
    // A damaged file could name more distinct sets than the paragraph field can number.
    if (count >= kMaxBorderSetCount)
        return 0;
    TBorderSet stored = set;
    for (int side = bsLeft; side < bsBetween; ++side)
        stored.Lines[side].Spacing = ClampSpacing(set.Lines[side].Spacing);
    // This must follow the clamping loop, so that the between line gets the top line's clamped
    // spacing, the value SetsMatch compares with.
    stored.Lines[bsBetween].Spacing = stored.Lines[bsTop].Spacing;
    table.Append(&stored, sizeof stored);
    return count;
}

// Appending may move the block, so a caller that interns again has to fetch the pointer anew.
const TBorderSet *GetBorderSet(int32_t n)
{
    const TMemory &table = Table();
    return SetAt(table, n >= 0 && n < SetCount(table) ? n : 0);
}

int CompareBorderLines(const TBorderLine &a, const TBorderLine &b, const uint8_t *priorityA,
                       const uint8_t *priorityB)
{
    // An unset line loses to a line of any set type, even to one that says there is no line.
    if (a.Type == kUnsetLineType || b.Type == kUnsetLineType) {
        if (a.Type == b.Type)
            return 0;
        return a.Type != kUnsetLineType ? 1 : -1;
    }
    if (a.Type == b.Type)
        return CompareEqualTypes(a, b, priorityA, priorityB);
    return a.Type == kSingleBorderLine ? 1 : -1;
}
