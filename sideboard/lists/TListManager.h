#pragma once
// Page 5 of the Control Board: the lists of the active document as miniature previews,
// filtered by kind. Pointing at a list highlights its paragraphs in the document; a double
// click selects them (command 9330). The refresher (RefreshListsPage) fills it.
#include "forms/TListBoxEx.h"
#include "platform/PixelGeometry.h"
#include "sideboard/lists/ListsPageLists.h"
#include "sideboard/lists/TListPreviewLayout.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QImage;
struct TFullPreviewPlace;
class TDoc;
class TListManager;

class TListManListBox : public TListBoxEx
{
public:
    TListManListBox(TListManager &page, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TListManager &page_;
};

class TListManager : public QWidget
{
public:
    explicit TListManager(QWidget *parent = nullptr);

    // The refresher's hand-over.
    void ShowLists(TDoc &doc, const std::vector<TPageList> &lists, int32_t current, int32_t top,
                   int32_t filter);
    void LayOutListManager(int32_t width, int32_t height);

    // The item's title: "List %d", with the kind name under the all-types filter.
    WideString ItemTitle(int32_t item) const;
    ObjectHandle HighlightedList() const;
    const std::vector<ObjectHandle> &ShownLists() const { return shown_; }
    const std::vector<TListPreviewLayout> &PreviewLayouts() const { return layouts_; }
    TDoc *Document() const;

    // The full-size preview of a truncated item under the point (list viewport coordinates).
    bool FullPreviewAt(QPoint point, TFullPreviewPlace &place) const;
    void DrawFullPreview(QImage &image, int32_t item) const;

    void HoverAt(int32_t y);
    void PointerLeft();

    QComboBox &Filter() { return *filter_; }
    TListManListBox &List() { return *list_; }
    // Runs a command by id (the double click runs 9330).
    std::function<void(int32_t)> ExecuteCommand;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void DrawItem(QPainter &painter, const QRect &rect, int32_t item, bool selected);
    void FilterChanged(int index);
    // The highlighted list and the top item, kept with the document for the refresher.
    void RememberCurrent();
    void DrawItemPreview(QImage &image, int32_t item, const TRect &rect,
                         TListPreviewLayout *layout) const;

    QComboBox *filter_;
    TListManListBox *list_;
    std::vector<ObjectHandle> shown_;
    std::vector<TListPreviewLayout> layouts_;
    int32_t filterShown_ = kAllListTypes;
    int32_t docSerial_ = 0;
    bool ready_ = false;

    friend class ListManagerDelegate;
};

void RefreshListsPage(TListManager &page, TDoc &doc);
