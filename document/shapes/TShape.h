#pragma once
// A picture, horizontal rule or drawing object of a document: its properties and its
// picture, anchored in a paragraph. An inline shape stands in the text as inline code 27
// whose value is the shape's handle in its document's shape table (TDocShapes.h).
#include "document/TTextPos.h"
#include "document/shapes/PlacementFrame.h"
#include "document/shapes/TDocGraphic.h"
#include "document/shapes/TShapeProps.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class TBox;
class TDoc;
class TPage;
class TPar;

// View/Flags bit: pictures are drawn as placeholders.
constexpr uint32_t kViewFlagPicturePlaceholders = 0x1;
// General/FlagsDOn bit: inserted pictures are scaled down to fit.
constexpr uint32_t kFlagsDOnFitPictures = 0x10000;
// Shape flag: taken out of the document and kept for undo.
constexpr uint8_t kShapeRemoved = 0x4;
// Shape flag: the wrap region is cached.
constexpr uint8_t kShapeWrapRegionCached = 0x8;

constexpr int32_t kShapeLayerHeaderFooter = 3;
// A resized shape keeps at least this many twips each way.
constexpr int32_t kMinShapeSide = 72;
// Wrap-region rectangles are in units of this many twips.
constexpr int32_t kWrapRegionUnit = 8;

// Selection handles, numbered 1 top-left .. 8 bottom-right; bit n of Bits is handle n.
struct ShapeHandleSet
{
    uint16_t Bits = 0;
    std::array<TRect, 9> Squares{}; // by handle number; [0] unused
    bool Has(int handle) const { return (Bits >> handle) & 1; }
};

// A wrap point being dragged in the window: a non-negative index replaces that point, a
// negative index -k inserts it at point k. Point in polygon units.
struct WrapPointEdit
{
    int32_t Index = 0;
    WrapPoint Point;
};

// What the line holding the anchor tells about where an inline shape stands, twips.
struct AnchorLineMetrics
{
    int32_t CharX = 0;          // x of the anchor character in its line
    int32_t TopInParagraph = 0; // line top less the top of the paragraph's first line
    int32_t SpaceAbove = 0;
    int32_t Ascent = 0;
    int8_t ParAlignment = 0; // 0 left, 1 centred, 2 right, 3 justified
};

class TShape
{
public:
    // A picture frame at 100 % with no picture yet.
    explicit TShape(TDoc *owner);
    ~TShape();
    TShape(const TShape &) = delete;
    TShape &operator=(const TShape &) = delete;

    TDoc *Owner() const { return owner_; }
    void SetOwner(TDoc *owner) { owner_ = owner; }
    TDocGraphic &Picture() { return *picture_; }
    const TDocGraphic &Picture() const { return *picture_; }
    // Exchanges the shape's picture with another made for this shape.
    void SwapPicture(std::unique_ptr<TDocGraphic> &other) { picture_.swap(other); }

    bool IsHorizontalRule() const;
    // Out of the document and kept for undo, or back in it.
    void SetRemoved(bool removed)
    {
        Flags = removed ? uint8_t(Flags | kShapeRemoved) : uint8_t(Flags & ~kShapeRemoved);
    }
    // (uniform, uniform) while fitted to the text width, else the two scales.
    std::pair<int32_t, int32_t> GetScale() const;
    // The natural size in twips scaled as GetScale says.
    std::pair<int32_t, int32_t> ScaledSize() const;
    // The natural size in screen pixels, each side at most kMaxRenderSide.
    TPoint GetPixelSize() const;
    // Scales down (never up) to fit within the size, keeping the proportions; only when
    // forced or the program fits inserted pictures.
    void FitScale(int32_t maxWidth, int32_t maxHeight, bool force);
    // Gives the shape a one-pixel PNG of its fill colour; false when it cannot be stored.
    bool MakeSolidFillPicture();
    // The natural size from the decoded picture: pixels times 15 (96 dots per inch);
    // false when it does not decode.
    bool TakeNaturalSizeFromPicture();

    // The wrap kind layout uses: in the draft views every kind but top-and-bottom is square.
    int32_t GetWrapKind() const;
    bool IsBehindOrPolygonWrapped() const;
    // The rectangle text keeps clear of, for a shape at rect in a text area areaWidth wide.
    TRect GetWrapRect(const TRect &rect, int32_t areaWidth) const;
    // The placed rectangle grown to hold a custom wrap polygon.
    TRect GetBoundsWithPolygon() const;
    // The wrap outline as rectangles in kWrapRegionUnit units from the placed rectangle's
    // top-left corner; cached until DropWrapRegion.
    const std::vector<TRect> &BuildWrapRegion();
    void DropWrapRegion();
    // The closed wrap polygon scaled onto viewRect (window pixels), with a dragged point put
    // in; empty unless the shape is placed and wraps tight or through.
    std::vector<TPoint> GetWrapPolygon(const TRect &viewRect, const WrapPointEdit *edit) const;
    // Where the stored rectangle lies on the page, by the position properties of props.
    TRect ComputePlacement(const ShapeRect &stored, const PlacementFrame &frame,
                           const TShapeProps &props);
    // The stored rectangle for a page rectangle as absolute offsets; character and line
    // references become column and paragraph in props. Returns the vertical amount taken
    // off for paragraph references (0 otherwise).
    static int32_t RectToRelativePosition(const TRect &pageRect, const PlacementFrame &frame,
                                          ShapeRect &stored, TShapeProps &props);
    // Inside and outside references resolved for the page; header and footer margins.
    static void AdjustReferences(const PlacementFrame &frame, int32_t &posRelH, int32_t posV,
                                 int32_t &posRelV);
    // Moves the placed rectangle with the text it is positioned by.
    void ShiftWithText(int32_t distance);
    // Inline to floating (with where the anchor line shows the shape) or back; nothing when
    // already so. The caller sets the wrap kind of a floating shape.
    void SetFloating(bool floating, const AnchorLineMetrics &anchor);

    TShapeProps Props;
    uint8_t Layer = 0;
    uint8_t Flags = 0;
    TPar *AnchorPar = nullptr;
    int32_t AnchorOffset = 0;
    ObjectHandle AnchorField = kNoHandle;
    // Set by layout when the shape is placed.
    int32_t AnchorLineStart = 0;
    TPage *Page = nullptr;
    int32_t ParIndex = 0;
    TRect PlacedRect;           // twips on the page
    TBox *PlacingBox = nullptr; // while laid out in a table cell or a header or footer
    TRect DraggedRect;          // empty unless the user drags the shape
    uint8_t DraftAlignment = 0;

private:
    TDoc *owner_;
    std::unique_ptr<TDocGraphic> picture_;
    std::vector<TRect> wrapRegion_;
};

// Handles of a selected shape whose window rectangle is rect, squares of side size; none
// while a shape is under direct manipulation.
ShapeHandleSet GetHandleSet(const TRect &rect, int32_t size, bool manipulating);
// The rectangle rect becomes while handle is dragged with the scale factors fx, fy.
TRect GetResizedRect(const TRect &rect, int handle, double fx, double fy, bool lockAspect);
// Sort order of painting, saving and loading: the header and footer layer first, then
// by stacking order.
int CompareShapesByLayerAndOrder(const TShape &a, const TShape &b);
// Sort order of collected shapes: by paragraph index (noted when collected) and anchor offset.
int CompareByAnchorPosition(const TShape &a, const TShape &b);
