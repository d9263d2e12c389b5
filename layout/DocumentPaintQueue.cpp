/*
 * Runs a paint at once or queues it, and drains the queue when the outermost scope ends.
 */
#include "layout/DocumentPaintQueue.h"

#include <deque>
#include <utility>

namespace {

bool painting = false;
bool draining = false; // the queue is being run; the paints it runs leave it alone
std::deque<std::function<void()>> waiting;

void RunWaiting()
{
    if (draining)
        return;
    draining = true;
    while (!waiting.empty()) {
        const std::function<void()> next = std::move(waiting.front());
        waiting.pop_front();
        next();
    }
    draining = false;
}

} // namespace

void RequestDocumentPaint(std::function<void()> paint)
{
    if (painting)
        waiting.push_back(std::move(paint));
    else
        paint();
}

DocumentPaintScope::DocumentPaintScope() : owns_(!painting)
{
    painting = true;
}

DocumentPaintScope::~DocumentPaintScope()
{
    if (!owns_)
        return;
    // Cleared before draining, or scopes opened by queued paints would not own the paint. Draining
    // stops those scopes from starting a nested drain.
    painting = false;
    RunWaiting();
}
