/*
 * Turns Tab and the arrow keys into actions on the selected floating shapes while no text is
 * selected. Tab sorts the shapes by a key built from their place in the document, steps to the
 * neighbour and selects it alone, moving the caret to its anchor if that is in another paragraph.
 * An arrow key builds changed copies of the shapes' properties and hands them to one formatting
 * operation. The caller holds the time the arrow key went down, which decides the step size.
 */
#include "docwindow/keys/ShapeContextKeys.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CaretAndView.h"
#include "editing/ShapeFormatting.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/TickCount.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

using namespace platform;

namespace {

bool IsArrowKey(uint8_t key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

bool IsPageRelative(const TShapeProps &props, int32_t reference)
{
    return props.GetProp(reference) == kRelPage;
}

// Right and Up enlarge, Left and Down shrink, keeping the rectangle's proportions.
void Resize(TShapeProps &props, uint8_t key, int32_t step)
{
    ShapeRect &r = props.Rect;
    const int32_t width = r.Right - r.Left, height = r.Bottom - r.Top;
    if (width == 0 || height == 0)
        return;
    // With both sides positive the height sets the pace: 2000 by 1000 and a step of 20 give ratio
    // 2, dx 40 and dy 20. Both edges of a side move, so the result is 2080 by 1040 about the same
    // centre.
    const double ratio = double(width) / height;
    int32_t dx = step, dy = step;
    if (ratio < 0)
        dy = int32_t(std::nearbyint(step / ratio));
    else
        dx = int32_t(std::nearbyint(step * ratio));
    if (key == VK_LEFT || key == VK_DOWN)
        dx = -dx, dy = -dy;
    const auto fits = [](int32_t side) {
        return side >= kMinNudgedShapeSide && side <= kMaxNudgedShapeSide;
    };
    // Both new sides are tested before the rectangle is written, so a step that breaks a limit is
    // dropped whole and the proportions hold. A height of 380 shrunk by 20 at each edge would be
    // 340, below 360, and nothing changes.
    if (!fits(width + 2 * dx) || !fits(height + 2 * dy))
        return;
    r = {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

// The draft views show no page: Left and Right step the horizontal alignment.
void StepAlignment(TShapeProps &props, uint8_t key)
{
    const int32_t posh = props.GetProp(kSpPosH);
    if (posh < kPosLeft || posh > kPosRight || (key != VK_LEFT && key != VK_RIGHT))
        return;
    // The clamp stops at the ends instead of wrapping: Right on a right-aligned shape leaves it
    // there.
    props.SetProp(kSpPosH, std::clamp(posh + (key == VK_RIGHT ? 1 : -1), kPosLeft, kPosRight));
}

void Move(TShapeProps &props, uint8_t key, int32_t step)
{
    if (key == VK_LEFT || key == VK_UP)
        step = -step;
    ShapeRect &r = props.Rect;
    if (key == VK_LEFT || key == VK_RIGHT) {
        r.Left += step;
        r.Right += step;
        props.SetProp(kSpPosH, kPosAbsolute);
    } else {
        r.Top += step;
        r.Bottom += step;
        props.SetProp(kSpPosV, kPosAbsolute);
    }
}

// Pages in order, then top to bottom, left to right and in drawing order; shapes layout
// has not placed yet come by their anchors.
auto TabKey(TDoc &doc, ObjectHandle h)
{
    // Tuples compare from the first element on, so a later one matters only when those before it
    // are equal. The handle comes last and is unique, which leaves no ties and keeps the Tab order
    // repeatable.
    const TShape &shape = *doc.Shape(h);
    const TPage *page = PageOfShape(doc, h);
    return std::tuple(page ? page->Index : -1, shape.PlacedRect.top, shape.PlacedRect.left,
                      shape.AnchorPar ? shape.AnchorPar->GetIndex() : -1, shape.AnchorOffset,
                      shape.Props.StackingOrder, h);
}

void SelectOnly(TDoc &doc, ObjectHandle handle)
{
    doc.SelectedShapes = {handle};
    const TShape &shape = *doc.Shape(handle);
    if (shape.AnchorPar && shape.AnchorPar->GetIndex() != doc.Caret.Par) {
        StateFlagScope keep(doc, {sfKeepSelectedShapes, sfNoCaretScrolling});
        const int32_t par = shape.AnchorPar->GetIndex();
        // Start and end are the same position, so this places the caret without selecting text;
        // HandleShapeContextKey turns keys away while text is selected.
        DocSelection(doc).SetSelection(par, shape.AnchorOffset, par, shape.AnchorOffset, 0);
    }
    if (CaretAndViewSlot().Installed())
        GetCaretAndView().Repaint(doc);
}

} // namespace

std::vector<TShapeProps> NudgedShapeProps(const TDoc &doc, const std::vector<ObjectHandle> &shapes,
                                          uint8_t key, bool shift, int32_t step)
{
    const bool draft = doc.ViewMode() != vmPrintLayout;
    std::vector<TShapeProps> result;
    for (ObjectHandle h : shapes) {
        // Works on a copy, and each handle must name an existing shape, as the pointer is not
        // tested. One entry is added per handle, even an unchanged one, so that the result lines
        // up with the list by index.
        TShapeProps props = doc.Shape(h)->Props;
        if (shift)
            Resize(props, key, step);
        else if (draft)
            StepAlignment(props, key);
        else
            Move(props, key, step);
        result.push_back(std::move(props));
    }
    return result;
}

ObjectHandle NextShapeForTab(TDoc &doc, ObjectHandle current, bool backwards)
{
    // TabKey reads pages and placed rectangles, so pagination has to come before the keys are
    // built.
    if (doc.LayoutState())
        PaginateAll(doc);
    // Keys once per shape: finding a shape's page walks the laid-out pages.
    std::vector<std::pair<decltype(TabKey(doc, 0)), ObjectHandle>> keyed;
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (const TShape *shape = doc.Shape(h); shape && TakesPartInStacking(*shape))
            keyed.emplace_back(TabKey(doc, h), h);
    std::sort(keyed.begin(), keyed.end());
    std::vector<ObjectHandle> order;
    for (const auto &entry : keyed)
        order.push_back(entry.second);
    if (backwards)
        std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end())
        return order.empty() ? kNoHandle : order.front();
    // Wraps at the end: with order 3, 5, 9 and current 9 the next is 3. A sole shape wraps to
    // itself, which is reported as no handle.
    const ObjectHandle next = ++at == order.end() ? order.front() : *at;
    return next == current ? kNoHandle : next;
}

bool HandleShapeContextKey(TDoc &doc, uint8_t shift, uint8_t key, uint32_t &nudgeStart)
{
    if ((shift & ~kShiftStateShift) != 0 || doc.SelectedShapes.empty() || HasSelection(doc))
        return false;
    if (key == VK_TAB) {
        const ObjectHandle next =
            NextShapeForTab(doc, doc.SelectedShapes.front(), shift & kShiftStateShift);
        if (next != kNoHandle)
            SelectOnly(doc, next);
        return true;
    }
    if (!IsArrowKey(key))
        return false;
    const uint32_t now = TickCount();
    // The start time is set here but not cleared; the caller must zero it when the key is
    // released, or a later press would count as held.
    if (nudgeStart == 0)
        nudgeStart = now;
    // Unsigned subtraction stays right when the tick counter wraps. At exactly 2000 ms the step is
    // still 20; from 2001 ms it is 160.
    const bool held = now - nudgeStart > kShapeNudgeHeldMs;
    const int32_t step = held ? kShapeNudgeStep * kShapeNudgeHeldFactor : kShapeNudgeStep;
    std::vector<ObjectHandle> shapes = doc.SelectedShapes;
    std::vector<TShapeProps> props =
        NudgedShapeProps(doc, shapes, key, shift & kShiftStateShift, step);
    Perform(doc, TFormatPictureShapesRequest{.Shapes = std::move(shapes),
                                             .Mode = sfmNewProperties,
                                             .Props = std::move(props)});
    return true;
}
