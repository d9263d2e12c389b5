/*
 * Copies a line's placement and later writes it onto a line; Height is kept but not written back.
 */
#include "layout/lines/TPaginatedLineInfo.h"

#include "layout/lines/TLine.h"

namespace {

constexpr uint32_t kPlacementFlags = 0xF80;

} // namespace

TPaginatedLineInfo::TPaginatedLineInfo(const TLine &line)
    : Box(line.Box), Top(line.Top), IndexInBox(line.IndexInBox), Flags(line.Flags),
      Height(line.Height), LineNumber(line.LineNumber)
{
}

void TPaginatedLineInfo::Restore(TLine &line) const
{
    line.Box = Box;
    line.IndexInBox = IndexInBox;
    line.Top = Top;
    line.LineNumber = LineNumber;
    // Joined, not assigned, so flags the new line already has survive.
    line.Flags |= Flags & kPlacementFlags;
}
