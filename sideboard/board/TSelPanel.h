#pragma once
// Page 7 of the Control Board: the fragments of the active document's multiple selection,
// or its locked fragments, one numbered row each. Pointing at a row previews its fragment
// in the document; a double click moves the caret there. The refresher
// (RefreshSelectionPage) fills it, changing controls only on a difference.
#include "forms/TListBoxEx.h"
#include "sideboard/board/SelectionPageContent.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class TDoc;
class TSelPanel;

class TSelListBox : public TListBoxEx
{
public:
    TSelListBox(TSelPanel &page, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TSelPanel &page_;
};

class TSelPanel : public QWidget
{
public:
    explicit TSelPanel(QWidget *parent = nullptr);

    // The refresher's hand-over; controls change only where the content differs.
    void ShowContent(TDoc &doc, const SelectionPageContent &content);
    void SetFonts();
    void ArrangeControls(int32_t width, int32_t height);

    // The pointer over the list at y (list coordinates): the row's fragment previewed,
    // or a running preview ended below the last row.
    void HoverAt(int32_t y);
    void PointerLeft();
    // A double click on a row: the caret goes to its fragment.
    void GoToRow(int32_t row);

    const std::vector<WideString> &RowTexts() const { return texts_; }
    // The highlighted rows, in row order, while the page lists the locked fragments of
    // doc; none otherwise.
    std::vector<int32_t> HighlightedLockedRows(const TDoc &doc) const;
    bool IsEmptyState() const { return empty_; }
    QLabel &Caption() { return *caption_; }
    TSelListBox &List() { return *list_; }
    TDoc *Document() const;

    bool ArrangeOnResize = false;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void DrawRow(QPainter &painter, const QStyleOptionViewItem &option, int32_t row) const;
    void EndPreviewKeepingSelection(TDoc &doc);

    QLabel *caption_;
    TSelListBox *list_;
    std::vector<WideString> texts_;
    bool empty_ = false;
    bool locked_ = false;
    int32_t docSerial_ = 0;

    friend class SelectionRowDelegate;
};

void RefreshSelectionPage(TSelPanel &page, TDoc &doc);
