#pragma once
// Minimize all and its undo over the document windows. Minimize all marks each window it
// minimises with the state the window had; the undo gives the marked windows that state
// back, except those the user has meanwhile returned to it, which only lose the mark.
#include "services/dispatcher/DispatcherHost.h"

#include <cstddef>
#include <vector>

struct TMinimizeAllWindow
{
    TDocWindowState state = dwsNormal;
    TDocWindowState saved = dwsNormal; // meaningful while marked
    bool marked = false;
};

// Marks every window that is not minimised (walking from the last to the first) and
// returns their indexes in that order; minimised windows keep the marks they have.
std::vector<size_t> MarkWindowsToMinimize(std::vector<TMinimizeAllWindow> &windows);
// Unmarks every marked window and returns, from the last to the first, the indexes of
// those whose state differs from their saved one.
std::vector<size_t> UnmarkWindowsToRestore(std::vector<TMinimizeAllWindow> &windows);
