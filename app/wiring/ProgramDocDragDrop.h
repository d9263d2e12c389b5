#pragma once
// The system drag and drop of document windows through the clipboard manager: a drag
// offers "QMR Data" first, then a single picture as PNG or other selections as text; a
// drop is read exactly as the clipboard is, dropped files are inserted (hyperlinks to
// them with Ctrl), anything else pasteable runs Paste with the drop standing in for the
// clipboard.
#include "docwindow/dragdrop/DocFormDragDrop.h"

#include <cstdint>
#include <vector>

// The formats a drag of the document's selection offers, in order.
std::vector<int32_t> DragFormatsOf(const TDoc &doc);

class ProgramDocDragDrop : public DocFormDragDrop
{
public:
    std::unique_ptr<QMimeData> RenderSelection(TDoc &doc) override;
    Qt::DropAction RunDrag(QWidget &source, std::unique_ptr<QMimeData> data) override;
    DropOffer ReadOffer(const QMimeData &data) override;
    void Drop(TDoc &doc, const QMimeData &data, const DropOffer &offer, bool links) override;
};
