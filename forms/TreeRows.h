#pragma once
// The themed tree's rules without a window: its rows written as hyper-box mark-up, the
// row of a node, what a click on a row's link does, and how the tree, its box and its two
// bars are sized.
#include "forms/TTreeNodeEx.h"
#include "foundation/colors/GuiColorScheme.h"

#include <QRect>

// The shown rows (children of collapsed nodes left out) into out, which is reused.
void WriteTreeRows(const TTreeNodeEx &root, int32_t selected, const TGuiColors &colors,
                   QString &out);
// The index of the node's row among the shown rows; -1 when it is not shown.
int32_t TreeRowOf(const TTreeNodeEx &root, int32_t data);

struct TreeClick
{
    int32_t Selected = -1;
    bool Toggled = false;          // a node's box was clicked: OnToggle
    bool SelectionChanged = false; // a row was clicked: OnChange
};
// A link of the rows clicked: -d - 1 toggles the node d (moving a selection that is no
// longer shown to it, silently), n >= 0 selects the node n.
TreeClick TreeLinkClick(const TTreeNodeEx &root, int32_t selected, int32_t link);

struct TreeSizing
{
    int32_t Width = 0;
    int32_t MaxHeight = 0;
    int32_t LineHeight = 1;
    int32_t TopMargin = 0;
    int32_t TextMargin = 0; // the box's left margin
    int32_t VertBarWidth = 0;
    int32_t HorzBarHeight = 0;
    int32_t Lines = 0;
    int32_t WidestLine = 0;
    const int32_t *TopRow = nullptr; // the owner's first row, if it keeps one
    int32_t HorzOffset = 0;          // the owner's offset, 0 or negative
};

struct TreeBarSetup
{
    bool Shown = false;
    QRect Rect;
    int32_t Max = 0;
    int32_t PageSize = 0;
    int32_t LargeChange = 0;
    int32_t Position = 0;
};

struct TreeArrangement
{
    int32_t VisibleLines = 0;
    int32_t TopRow = 0;
    QRect Box;
    int32_t HorzOffset = 0;
    int32_t Height = 0;
    TreeBarSetup HorzBar;
    TreeBarSetup VertBar;
};
TreeArrangement ArrangeTree(const TreeSizing &sizing);
