#pragma once
// The program's document painting for the document windows: the laid-out pages painted
// straight into the text area of the window's surface, and the caret's shape and place
// from the format and line at the caret, kept per document.
#include "docwindow/DocFormPainting.h"
#include "layout/caret/CaretBitmap.h"
#include "layout/caret/CaretGeometry.h"

#include <map>

class DocumentLayoutPainting : public DocFormPainting
{
public:
    void Paint(TDoc &doc, platform::DeviceContext &dc, const platform::Region &update,
               const TRect &textArea) override;
    QImage UpdateCaretShape(TDoc &doc) override;
    TPoint ComputeCaretPoint(TDoc &doc) override;
    int32_t ContentWidth(TDoc &doc) override;
    int32_t ContentHeight(TDoc &doc) override;

    // The caret geometry last computed for the document (computed now when there is none).
    const TCaretGeometry &CaretGeometryOf(TDoc &doc);
    void Forget(const TDoc &doc);

private:
    TCaretGeometry &ComputeGeometry(TDoc &doc, CaretBitmaps *bitmaps);

    CaretBitmaps bitmaps_;
    std::map<int32_t, TCaretGeometry> geometries_; // by document serial number
};
