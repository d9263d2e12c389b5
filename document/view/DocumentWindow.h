#pragma once
// What a document asks of its window. The document window makes one per document and
// the document owns it; documents without a window (conversions, templates, clipboard
// transfers) have none.
#include <cstdint>

class DocumentWindow
{
public:
    virtual ~DocumentWindow() = default;

    // The client area in pixels, as last read.
    virtual int32_t ClientWidth() const = 0;
    virtual int32_t ClientHeight() const = 0;
    // Reads the client size again.
    virtual void ReadSize() = 0;
    // Places rulers, scroll bars and panes for the window's size.
    virtual void ArrangeControls() = 0;
    // Lays the window out again after a change of view mode.
    virtual void Relayout() = 0;
    virtual void RefreshRulers() = 0;
    // The view moved by (dx, dy) pixels: move what is shown and invalidate the rest.
    virtual void ScrollContents(int32_t dx, int32_t dy) = 0;
    // Paints what is invalid at once.
    virtual void UpdateNow() = 0;
    virtual void SetScrollBarPositions(int32_t x, int32_t y) = 0;
    virtual void BringToFront() = 0;
    // The document is going while the window stays to close itself; it must not touch
    // the document again and deletes itself when closed.
    virtual void DetachDocument() = 0;
    // True while the window handles an event of its own: a command run from its keys or
    // mouse may close the document, and the window must outlive that event.
    virtual bool IsHandlingEvent() const { return false; }
};
