/*
 * Shows depth-marked style rows as a tree and turns drags into pairs of style indices. Each item
 * carries its index as data, and the two callbacks decide on and carry out a drop.
 */
#include "dialogs/styles/StyleDropTree.h"

#include <QDropEvent>

namespace {

constexpr int kIndexRole = Qt::UserRole;

} // namespace

StyleDropTree::StyleDropTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

int32_t StyleDropTree::IndexOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kIndexRole).toInt() : -1;
}

void StyleDropTree::Fill(const std::vector<TStyleTreeRow> &rows, int32_t current,
                         const std::set<WideString> &expanded)
{
    clear();
    std::vector<QTreeWidgetItem *> parents;
    QTreeWidgetItem *currentItem = nullptr;
    for (const TStyleTreeRow &row : rows) {
        // parents holds the path to the previous row. For depths 0, 1, 2, 1 it has three entries
        // before the fourth row and is cut to one, so that row goes under the first. Rows must
        // therefore come base first, never more than one level deeper than the row before.
        parents.resize(size_t(row.Depth));
        auto *item =
            parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdU16String(row.Text));
        item->setData(0, kIndexRole, row.Index);
        parents.push_back(item);
        if (row.Index == current)
            currentItem = item;
    }
    // Matched by text, so the expanded state survives a change of indices.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setExpanded(expanded.count((*it)->text(0).toStdU16String()) > 0);
    if (currentItem) {
        scrollToItem(currentItem);
        setCurrentItem(currentItem);
    }
}

void StyleDropTree::dragMoveEvent(QDragMoveEvent *event)
{
    const int32_t target = IndexOf(itemAt(event->position().toPoint()));
    if (CanDrop && CanDrop(IndexOf(currentItem()), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void StyleDropTree::dropEvent(QDropEvent *event)
{
    const int32_t target = IndexOf(itemAt(event->position().toPoint()));
    event->ignore(); // the owner rebuilds the tree from its styles; Qt moves nothing
    // Both indices are read before the call, as the owner may refill the tree inside it and so
    // delete the items.
    if (Drop)
        Drop(IndexOf(currentItem()), target);
}
