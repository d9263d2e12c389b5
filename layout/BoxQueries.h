#pragma once
// Questions the window, painting and the caret ask the box tree: which column, cell or
// table holds a box, where a box lies in twips or view pixels, and which lines a box
// shows. A story set is a bit mask over TStoryPart (1 << story); the empty set and a box
// of no story match everything.
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

class TBox;
class TLine;
class TPar;
class TSection;
struct TTextRange;

using StorySet = uint8_t;
constexpr StorySet kAllStories = 0;

inline StorySet StoryBit(uint8_t story)
{
    return static_cast<StorySet>(1u << story);
}
bool StoryMatches(StorySet stories, uint8_t story);

// Walking up the parent chain, the box itself included; nil when none.
TBox *FindColumn(TBox *box);
TBox *FindFlowBox(TBox *box);
TBox *FindCell(TBox *box);
TBox *FindTable(TBox *box);
bool HasAncestor(const TBox *box, const TBox *ancestor);
bool HasFlaggedAncestor(const TBox *box, uint32_t flag);
// The child of the enclosing column that shows story, made when missing; nil outside a
// column.
TBox *GetStoryBox(TBox *box, uint8_t story);

// Adds each box's origin up to ancestor (exclusive; nil = the root, included): twips
// from the bounds, pixels from the pixel bounds.
TPoint LocalToAncestorTwips(const TBox *box, TPoint point, const TBox *ancestor);
TPoint PixelToAncestor(const TBox *box, TPoint point, const TBox *ancestor);
// The box's top-left corner in view pixels.
TPoint GetViewOrigin(const TBox *box);
inline TPoint LocalToView(const TBox *box, int32_t x, int32_t y)
{
    return PixelToAncestor(box, {x, y}, nullptr);
}

// Depth first; boxes without lines are always descended.
TLine *FirstLine(const TBox *box, StorySet stories);
TLine *LastLine(const TBox *box, StorySet stories);
std::vector<TLine *> CollectLines(const TBox *box, StorySet stories);
int32_t CountLines(const TBox *box, StorySet stories);
// The 0-based place of line among the tree's lines: among header and footer lines when
// it is one, else among the others; -1 when the tree does not hold it.
int32_t GetLineOrdinal(const TBox *root, const TLine *line);
// The lowest line index of par among the lines in boxes of its story; INT32_MAX if none.
int32_t FirstLineIndexOfPar(const TBox *root, const TPar &par);
// Every line of the boxes of the stories lies in a paragraph of range.
bool LinesWithinRange(const TBox *box, StorySet stories, const TTextRange &range);
// The section of the box's first main-text or note line; nil when it has none.
TSection *GetSection(const TBox *box);
// The selection is not a caret and the start of the cell holding box lies in one of its
// ranges (ends included).
bool IsCellSelected(TBox *box);
// Sort order of lines in a box: by paragraph, then by line index.
bool CompareLinesInDocOrder(const TLine *a, const TLine *b);
