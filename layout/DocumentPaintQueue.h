#pragma once
// Document paints run one at a time: a paint holds the one paint session and paginates
// the document it shows on demand, so another must not start inside it (a view painted
// from a hook of line painting, a second pane repainted while the first paints). A paint
// requested while one runs waits in a queue and runs as soon as the running one ends,
// in the order requested; none is dropped.
#include <functional>

// Runs paint now when no document paint runs, else queues it. paint must still be
// valid when it runs: it should find its target again (a window by a guarded pointer)
// rather than hold one that may go.
void RequestDocumentPaint(std::function<void()> paint);

// Held by PaintDocument while it paints. Owns() is false when a paint already runs; a
// caller that may find itself inside a paint asks through RequestDocumentPaint. Ending
// the outermost scope runs the paints queued meanwhile.
class DocumentPaintScope
{
public:
    DocumentPaintScope();
    ~DocumentPaintScope();
    DocumentPaintScope(const DocumentPaintScope &) = delete;
    DocumentPaintScope &operator=(const DocumentPaintScope &) = delete;

    bool Owns() const { return owns_; }

private:
    bool owns_;
};
