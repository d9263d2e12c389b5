/*
 * Chooses the windows to minimise or bring back by updating their marks and saved states and
 * returning their indexes; state itself is left alone, so the caller has to carry out the change.
 */
#include "app/shell/MinimizeAll.h"

std::vector<size_t> MarkWindowsToMinimize(std::vector<TMinimizeAllWindow> &windows)
{
    std::vector<size_t> collected;
    // Testing before decrementing lets an unsigned index count down to 0: three windows give 2, 1,
    // 0, and an empty list ends at once.
    for (size_t i = windows.size(); i-- > 0;) {
        TMinimizeAllWindow &window = windows[i];
        if (window.state == dwsMinimized)
            continue;
        window.saved = window.state;
        window.marked = true;
        collected.push_back(i);
    }
    return collected;
}

std::vector<size_t> UnmarkWindowsToRestore(std::vector<TMinimizeAllWindow> &windows)
{
    std::vector<size_t> collected;
    for (size_t i = windows.size(); i-- > 0;) {
        TMinimizeAllWindow &window = windows[i];
        if (!window.marked)
            continue;
        window.marked = false;
        if (window.state != window.saved)
            collected.push_back(i);
    }
    return collected;
}
