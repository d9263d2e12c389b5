#pragma once
// A picture, horizontal rule or drawing object of a document: its properties and its
// picture, anchored in a paragraph. An inline shape stands in the text as inline code 27
// whose value is the shape's handle in its document's shape table (TDocShapes.h).
#include "document/TDocGraphic.h"
#include "document/TShapeProps.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <utility>

class TDoc;
class TPar;

// View/Flags bit: pictures are drawn as placeholders.
constexpr uint32_t kViewFlagPicturePlaceholders = 0x1;
// General/FlagsDOn bit: inserted pictures are scaled down to fit.
constexpr uint32_t kFlagsDOnFitPictures = 0x10000;
// Shape flag: taken out of the document and kept for undo.
constexpr uint8_t kShapeRemoved = 0x4;

constexpr int32_t kShapeLayerHeaderFooter = 3;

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

    TShapeProps Props;
    uint8_t Layer = 0;
    uint8_t Flags = 0;
    TPar *AnchorPar = nullptr;
    int32_t AnchorOffset = 0;
    ObjectHandle AnchorField = kNoHandle;

private:
    TDoc *owner_;
    std::unique_ptr<TDocGraphic> picture_;
};
