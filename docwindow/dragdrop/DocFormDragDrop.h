#pragma once
// The system drag and drop of a document window as the program serves it: the dragged
// selection rendered in the formats offered, the drag run from the window, and what a
// drag over the window offers and what its drop does. The clipboard and command system
// install one instance at start-up; a window without it (tests of the window alone)
// takes part in no system drag.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <Qt>

#include <memory>
#include <vector>

class QMimeData;
class QWidget;
class TDoc;

// What dragged data offers a document.
struct DropOffer
{
    bool pastable = false; // the paste command can take it
    bool clip = false;     // a clip of the clip library
    std::vector<WideString> files;

    bool Any() const { return pastable || clip || !files.empty(); }
};

class DocFormDragDrop
{
public:
    virtual ~DocFormDragDrop() = default;

    // The document's selection in the formats a drag offers, in their order.
    virtual std::unique_ptr<QMimeData> RenderSelection(TDoc &doc) = 0;
    // Runs the system drag of data from source, move and copy allowed; the action the
    // drop took (Qt::IgnoreAction when it was cancelled).
    virtual Qt::DropAction RunDrag(QWidget &source, std::unique_ptr<QMimeData> data) = 0;
    virtual DropOffer ReadOffer(const QMimeData &data) = 0;
    // Drops the data at the document's caret: a paste, a clip, or the files' contents
    // (hyperlinks to them with links).
    virtual void Drop(TDoc &doc, const QMimeData &data, const DropOffer &offer, bool links) = 0;
};

ServiceSlot<DocFormDragDrop> &DocFormDragDropSlot();
DocFormDragDrop &GetDocFormDragDrop();
