#pragma once
// The split view state a document keeps beside TDoc::SplitView: which pane is live and
// the saved view of the other one. Kept by the document's serial number, made on first
// use; the document's destructor drops it.
#include "document/view/TSplitView_PaneData.h"

#include <cstdint>

class TDoc;

struct TSplitViewPanes
{
    int32_t LivePane = 0; // 0 the first (top or left) pane, 1 the second
    TSplitView_PaneData Inactive;
};

TSplitViewPanes &SplitViewPanesOf(const TDoc &doc);
void ForgetSplitViewPanes(const TDoc &doc);
// Every insertion and deletion: the saved pane keeps to its text (nothing to do for a
// document never split).
void MoveInactivePaneWithText(const TDoc &doc, const TTextRange &removed,
                              const TTextRange &inserted);
