#pragma once
// Bringing a document's window to the front of the document area: a minimised window is
// restored, and when another document window was the active one the activation event
// fires and a maximised look carries over to the window brought forward.
#include <cstdint>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class TDoc;

constexpr int32_t evDocumentWindowActivation = 4400;

void ActivateDocumentSubWindow(QMdiArea &area, QMdiSubWindow &window, TDoc &doc,
                               const std::function<void(int32_t)> &fireEvent);
