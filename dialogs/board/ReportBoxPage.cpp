/*
 * Fits a report's text to its box in whole lines and runs the box's pop-up menu until it closes.
 */
#include "dialogs/board/ReportBoxPage.h"

#include "forms/THyperBox.h"

#include <QMenu>

#include <algorithm>

void LayOutReportBox(THyperBox &box, int32_t *scroll)
{
    // With 20-pixel lines a box 205 pixels high shows 10. The lower limits prevent a division by
    // zero and keep one line visible.
    const int32_t lineHeight = std::max(1, box.GetLineHeight());
    box.VisibleLines = std::max(1, box.height() / lineHeight);
    box.LayoutText(0, scroll);
    box.update();
}

void ShowReportBoxMenu(QWidget *parent, QPoint at, const std::function<void()> &expandAll,
                       const std::function<void()> &collapseAll)
{
    QMenu menu(parent);
    menu.addAction(QStringLiteral("&Expand All"), expandAll);
    menu.addAction(QStringLiteral("&Collapse All"), collapseAll);
    menu.exec(at);
}
