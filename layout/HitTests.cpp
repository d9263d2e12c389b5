#include "layout/HitTests.h"

#include "document/TDoc.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/TPage.h"

#include <algorithm>

namespace {

constexpr int32_t kFarAway = 0x3FFFFFFF;

struct HitSearch
{
    const TBox *root;
    StorySet stories;
    bool anyBox;
    TBox *best = nullptr;
    int32_t bestDepth = -1;
    int32_t bestDistance = kFarAway;
};

int32_t AxisDistance(int32_t at, int32_t size)
{
    if (at < 0)
        return -at;
    return at >= size ? at - size + 1 : 0;
}

// The depth of the deepest box on the way up that holds the point; -1 at the root.
int32_t ContainmentDepth(const TBox *box, const TBox *root)
{
    while (box != root && (box->HitDistanceX != 0 || box->HitDistanceY != 0))
        box = box->Parent;
    return box == root ? -1 : box->HitDepth;
}

void Consider(HitSearch &search, TBox &box)
{
    if (!search.anyBox && box.Lines.empty())
        return;
    const int32_t distance = box.HitDistanceX + box.HitDistanceY;
    const int32_t depth = ContainmentDepth(&box, search.root);
    const bool better = distance == 0 || !search.best || depth > search.bestDepth ||
                        (depth == search.bestDepth && distance <= search.bestDistance);
    if (!better)
        return;
    search.best = &box;
    search.bestDepth = depth;
    search.bestDistance = distance;
}

void Examine(HitSearch &search, TBox &box, int32_t x, int32_t y, int32_t depth)
{
    for (TBox *child : box.Children) {
        if ((child->Flags & kBoxMergedContinuation) || !StoryMatches(search.stories, child->Story))
            continue;
        const int32_t cx = x - child->PixelBounds.left;
        const int32_t cy = y - child->PixelBounds.top;
        child->HitDistanceX = AxisDistance(cx, child->PixelBounds.Width());
        child->HitDistanceY = AxisDistance(cy, child->PixelBounds.Height());
        child->HitDepth = static_cast<uint8_t>(std::min(depth, 255));
        Consider(search, *child);
        Examine(search, *child, cx, cy, depth + 1);
    }
}

TRect PixelRectOf(const TDoc &doc, const TRect &twips)
{
    TRect pixels;
    doc.TwipsRectToPixels(twips, pixels);
    return pixels;
}

void LimitTo(TRect &rect, const TRect &parent)
{
    rect.right = std::min(rect.right, parent.Width());
    rect.bottom = std::min(rect.bottom, parent.Height());
}

void UpdateChildren(TBox &box)
{
    for (TBox *child : box.Children) {
        child->PixelBounds = PixelRectOf(*box.Doc, child->Bounds);
        LimitTo(child->PixelBounds, box.PixelBounds);
        child->PixelInnerMargins = PixelRectOf(*box.Doc, child->InnerMargins);
        UpdateChildren(*child);
    }
}

} // namespace

TBox *FindNearestChild(TBox &box, int32_t x, int32_t y, StorySet stories, bool anyBox)
{
    HitSearch search{&box, stories, anyBox};
    Examine(search, box, x, y, 0);
    return search.best;
}

TPage *FindNearestPage(TDoc &doc, TPoint viewPoint)
{
    TPage *best = nullptr;
    int32_t bestDistance = kFarAway;
    for (TPage *page : LayoutStateOf(doc).Pages) {
        const TRect &rect = page->PixelBounds;
        const int32_t distance = AxisDistance(viewPoint.x - rect.left, rect.Width()) +
                                 AxisDistance(viewPoint.y - rect.top, rect.Height());
        if (distance < bestDistance) {
            best = page;
            bestDistance = distance;
        }
    }
    return best;
}

void UpdatePixelRects(TBox &box)
{
    if (box.Kind != bkPage) {
        box.PixelBounds = PixelRectOf(*box.Doc, box.Bounds);
        if (box.Parent)
            LimitTo(box.PixelBounds, box.Parent->PixelBounds);
    }
    box.PixelInnerMargins = PixelRectOf(*box.Doc, box.InnerMargins);
    UpdateChildren(box);
}
