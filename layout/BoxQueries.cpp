/*
 * Answers questions about the box tree by two kinds of walk. Lookups of a column, cell, table or
 * origin climb the parent links, while line queries go down through the children, a box's own
 * lines before those of its child boxes. A story set filters whose lines count but does not stop
 * the descent, so a match below a box of another story is still found. Nothing is cached here:
 * each call walks the tree as it stands, and GetStoryBox alone changes it.
 */
#include "layout/BoxQueries.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/tables/TableQueries.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"

#include <algorithm>
#include <climits>

namespace {

// Compares the masked flags with value as a whole, so a caller can demand some flags and forbid
// others: a flag in mask but not in value must be clear. The starting box is tested too, and a nil
// box gives nil.
TBox *FindUp(TBox *box, uint32_t mask, uint32_t value)
{
    while (box && (box->Flags & mask) != value)
        box = box->Parent;
    return box;
}

bool TakesLinesFrom(const TBox &box, StorySet stories)
{
    return !box.Lines.empty() && StoryMatches(stories, box.Story);
}

// Calls visit(line) for every line of matching boxes in order until it answers false.
template <typename Visit> bool VisitLines(const TBox &box, StorySet stories, Visit &visit)
{
    // The filter applies to this box's lines only. The children are visited either way, and a
    // false from any depth ends the whole walk.
    if (TakesLinesFrom(box, stories)) {
        for (TLine *line : box.Lines) {
            if (line && !visit(*line))
                return false;
        }
    }
    for (const TBox *child : box.Children) {
        if (!VisitLines(*child, stories, visit))
            return false;
    }
    return true;
}

// Skips nil entries. With three lines and fromEnd the indices tried are 2, 1, 0.
TLine *FirstNonNil(const std::vector<TLine *> &lines, bool fromEnd)
{
    const int32_t n = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < n; ++i) {
        if (TLine *line = lines[size_t(fromEnd ? n - 1 - i : i)])
            return line;
    }
    return nullptr;
}

// A drop cap's letters stand in a frame box below the box holding the rest of their
// paragraph: its line comes before that paragraph's other lines.
TLine *EdgeOfDropCapBox(const TBox &box, bool fromEnd)
{
    TLine *own = FirstNonNil(box.Lines, fromEnd);
    for (const TBox *child : box.Children) {
        TLine *letters =
            (child->Flags & kBoxDropCapFrame) ? FirstNonNil(child->Lines, false) : nullptr;
        if (!letters)
            continue;
        // Document order decides, by paragraph and then by offset. With letters at paragraph 4
        // offset 0 and own at paragraph 4 offset 1, before is true: the search for the first line
        // takes the letters, the search for the last keeps own.
        const bool before = !own || letters->Par->GetIndex() < own->Par->GetIndex() ||
                            (letters->Par == own->Par && letters->StartOffset < own->StartOffset);
        if (before != fromEnd)
            own = letters;
    }
    return own;
}

// Finds the end of the order VisitLines walks without collecting the lines. Forwards, a box's own
// lines come before its children; backwards, the children are tried last to first and the own
// lines come after them. Drop cap boxes are handled first because their letters sit in a child yet
// can precede the box's own lines.
TLine *EdgeLine(const TBox &box, StorySet stories, bool fromEnd)
{
    if ((box.Flags & kBoxHoldsLines) && TakesLinesFrom(box, stories) &&
        std::any_of(box.Children.begin(), box.Children.end(),
                    [](const TBox *child) { return child->Flags & kBoxDropCapFrame; }))
        return EdgeOfDropCapBox(box, fromEnd);
    if (!fromEnd && TakesLinesFrom(box, stories))
        return FirstNonNil(box.Lines, false);
    const int32_t n = static_cast<int32_t>(box.Children.size());
    for (int32_t i = 0; i < n; ++i) {
        const TBox &child = *box.Children[size_t(fromEnd ? n - 1 - i : i)];
        if (TLine *line = EdgeLine(child, stories, fromEnd))
            return line;
    }
    return fromEnd && TakesLinesFrom(box, stories) ? FirstNonNil(box.Lines, true) : nullptr;
}

} // namespace

bool StoryMatches(StorySet stories, uint8_t story)
{
    // The empty set has to be tested by itself, since no story's bit would be found in it.
    return stories == kAllStories || story == kNoStory || (stories & StoryBit(story)) != 0;
}

TBox *FindColumn(TBox *box)
{
    return FindUp(box, kBoxColumn, kBoxColumn);
}

TBox *FindFlowBox(TBox *box)
{
    if (TBox *column = FindColumn(box))
        return column;
    // Outside a column, climbs to the nearest story box that is neither a table nor a cell, so
    // from inside a table the answer is the story box around the table.
    return FindUp(box, kBoxStory | kBoxTable | kBoxCell, kBoxStory);
}

TBox *FindCell(TBox *box)
{
    return FindUp(box, kBoxCell, kBoxCell);
}

TBox *FindTable(TBox *box)
{
    return FindUp(box, kBoxTable, kBoxTable);
}

bool HasAncestor(const TBox *box, const TBox *ancestor)
{
    for (const TBox *b = box ? box->Parent : nullptr; b; b = b->Parent) {
        if (b == ancestor)
            return true;
    }
    return false;
}

bool HasFlaggedAncestor(const TBox *box, uint32_t flag)
{
    for (const TBox *b = box ? box->Parent : nullptr; b; b = b->Parent) {
        if (b->Flags & flag)
            return true;
    }
    return false;
}

TBox *GetStoryBox(TBox *box, uint8_t story)
{
    TBox *column = FindColumn(box);
    if (!column)
        return nullptr;
    // Only direct children of the column are compared. A story box nested deeper does not count,
    // and a new one is then made.
    for (TBox *child : column->Children) {
        if (child->Story == story)
            return child;
    }
    TBox *made = NewBox(column, bkBox, *column->Doc);
    made->Flags = kBoxStory;
    made->Story = story;
    // The new box takes the column's width and side margins. Its height is not set here.
    made->Bounds.right = column->Width();
    made->InnerMargins.left = column->InnerMargins.left;
    made->InnerMargins.right = column->InnerMargins.right;
    return made;
}

TPoint LocalToAncestorTwips(const TBox *box, TPoint point, const TBox *ancestor)
{
    // An ancestor that is not on the parent chain acts like nil: the walk runs to the root and
    // adds its origin as well. For a box at (100, 200) in a column at (1440, 0), point (10, 5)
    // becomes (1550, 205) when ancestor is the column's parent.
    for (const TBox *b = box; b && b != ancestor; b = b->Parent) {
        point.x += b->Bounds.left;
        point.y += b->Bounds.top;
    }
    return point;
}

TPoint PixelToAncestor(const TBox *box, TPoint point, const TBox *ancestor)
{
    for (const TBox *b = box; b && b != ancestor; b = b->Parent) {
        point.x += b->PixelBounds.left;
        point.y += b->PixelBounds.top;
    }
    return point;
}

TPoint GetViewOrigin(const TBox *box)
{
    return PixelToAncestor(box, {0, 0}, nullptr);
}

TLine *FirstLine(const TBox *box, StorySet stories)
{
    return box ? EdgeLine(*box, stories, false) : nullptr;
}

TLine *LastLine(const TBox *box, StorySet stories)
{
    return box ? EdgeLine(*box, stories, true) : nullptr;
}

std::vector<TLine *> CollectLines(const TBox *box, StorySet stories)
{
    std::vector<TLine *> lines;
    auto collect = [&lines](TLine &line) {
        lines.push_back(&line);
        return true;
    };
    if (box)
        VisitLines(*box, stories, collect);
    return lines;
}

int32_t CountLines(const TBox *box, StorySet stories)
{
    int32_t count = 0;
    auto counter = [&count](TLine &) {
        ++count;
        return true;
    };
    if (box)
        VisitLines(*box, stories, counter);
    return count;
}

int32_t GetLineOrdinal(const TBox *root, const TLine *line)
{
    if (!root || !line || !line->Box)
        return -1;
    const bool inHeaderFooter = line->Box->Story == spHeadersFooters;
    int32_t ordinal = 0;
    bool found = false;
    auto count = [&](TLine &each) {
        if (&each == line) {
            found = true;
            return false;
        }
        // With one header line followed by body lines A and B, B gets 1 and the header line gets
        // 0. Every visited line must have its Box set, as it is read here.
        if ((each.Box->Story == spHeadersFooters) == inHeaderFooter)
            ++ordinal;
        return true;
    };
    VisitLines(*root, kAllStories, count);
    return found ? ordinal : -1;
}

int32_t FirstLineIndexOfPar(const TBox *root, const TPar &par)
{
    int32_t lowest = INT32_MAX;
    if (!root || !root->Doc)
        return lowest;
    const uint8_t story = root->Doc->StoryOfPar(par.GetIndex());
    // Keeps walking after a hit, because the lowest index need not come first in tree order.
    auto lower = [&](TLine &line) {
        if (line.Par == &par && line.Index < lowest)
            lowest = line.Index;
        return true;
    };
    VisitLines(*root, StoryBit(story), lower);
    return lowest;
}

bool LinesWithinRange(const TBox *box, StorySet stories, const TTextRange &range)
{
    // Compares paragraphs only, both ends included; offsets in range play no part. A nil box or
    // one with no matching lines answers true.
    auto within = [&range](TLine &line) {
        const int32_t par = line.Par->GetIndex();
        return par >= range.Start.Par && par <= range.End.Par;
    };
    return !box || VisitLines(*box, stories, within);
}

TSection *GetSection(const TBox *box)
{
    const StorySet stories = StoryBit(spMain) | StoryBit(spFootnotes) | StoryBit(spEndnotes);
    const TLine *line = FirstLine(box, stories);
    return line && box->Doc ? box->Doc->SectionOfPar(line->Par->GetIndex()) : nullptr;
}

bool IsCellSelected(TBox *box)
{
    const TBox *cell = FindCell(box);
    const TLine *line = FirstLine(cell, kAllStories);
    // This also covers a box outside any cell: FirstLine gives nil for a nil cell, so cell is not
    // dereferenced.
    if (!line || !cell->Doc)
        return false;
    const TDoc &doc = *cell->Doc;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection))
        return false;
    TTextRange range;
    GetCellRange(doc, line->Par->GetIndex(), range);
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (IsPosInRangeClosed(range.Start, *selection.GetRange(i)))
            return true;
    }
    return false;
}

bool CompareLinesInDocOrder(const TLine *a, const TLine *b)
{
    const int32_t pa = a->Par->GetIndex();
    const int32_t pb = b->Par->GetIndex();
    // Equal lines compare false both ways, as std::sort requires.
    return pa != pb ? pa < pb : a->Index < b->Index;
}
