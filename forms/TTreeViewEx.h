#pragma once
// A tree in the interface colours: its rows are hyper-box mark-up shown by a THyperBox,
// with expand and collapse boxes, one selected node and two TScrollBarEx. Owners build
// the nodes under Root and call Rebuild; the rules are in TreeRows.h.
#include "forms/TTreeNodeEx.h"

#include <QWidget>

#include <functional>

class THyperBox;
class TScrollBarEx;
struct THyperBoxHLink;

class TTreeViewEx : public QWidget
{
public:
    explicit TTreeViewEx(QWidget *parent = nullptr);
    ~TTreeViewEx() override;

    TTreeNodeEx Root;
    int32_t Selected = -1;
    TScrollBarEx *HorzBar;
    TScrollBarEx *VertBar;
    THyperBox *Box;
    // Where the owner keeps the scroll state across rebuilds; without a top-row
    // reference the tree does not scroll vertically.
    int32_t *HorzOffsetRef = nullptr;
    int32_t *TopRowRef = nullptr;
    int32_t MaxHeight = 0;

    std::function<void()> OnChange;
    std::function<void()> OnDblClick;
    std::function<void()> OnToggle;

    void Rebuild();
    void MakeVisible(int32_t data);
    int32_t RowOf(int32_t data) const;
    // A click on a row's link (the box's link event).
    void LinkClick(const THyperBoxHLink &link, bool doubleClick);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void BarScroll(TScrollBarEx &bar);

    QString rows_; // reused at every rebuild
};
