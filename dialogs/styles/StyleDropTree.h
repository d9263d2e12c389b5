#pragma once
// A tree of styles by base style in which dropping one style on another re-bases it; the
// owner decides what may be dropped where and rebuilds the tree from its styles after a
// drop. Used by the Style dialog and the Styles page.
#include "dialogs/styles/StyleListModel.h"

#include <QTreeWidget>

#include <functional>
#include <set>

class StyleDropTree : public QTreeWidget
{
public:
    explicit StyleDropTree(QWidget *parent);

    std::function<bool(int32_t dragged, int32_t target)> CanDrop;
    std::function<void(int32_t dragged, int32_t target)> Drop;

    // Refills the tree, the named nodes expanded, the item of current made current.
    void Fill(const std::vector<TStyleTreeRow> &rows, int32_t current,
              const std::set<WideString> &expanded);
    // The style index of an item, -1 for none.
    static int32_t IndexOf(const QTreeWidgetItem *item);

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
