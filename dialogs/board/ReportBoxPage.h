#pragma once
// What the board pages that show a report in a hyper box share: laying the report out in
// whole lines with the document's scroll memory, and the box's "Expand All"/"Collapse
// All" pop-up menu.
#include <QPoint>

#include <cstdint>
#include <functional>

class QWidget;
class THyperBox;

void LayOutReportBox(THyperBox &box, int32_t *scroll);
void ShowReportBoxMenu(QWidget *parent, QPoint at, const std::function<void()> &expandAll,
                       const std::function<void()> &collapseAll);
