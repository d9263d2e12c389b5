#pragma once
// Where the document bar sits in the main window. Without "Maximum Width" a bar at the
// top or bottom lies directly above or below the document area, between the side panels;
// with it the bar spans the window (below a top band, above the status bar). At the left
// or right it lies beside the document area. The main window's refresh shows, places,
// sizes and rebuilds it.
#include <QPointer>

#include <memory>

class QBoxLayout;
class QGridLayout;
class QWidget;
class TDoc;
class TDocBar;

class DocBarPlacement
{
public:
    // The bar is made as a child of window; documentArea goes into DocumentArea().
    DocBarPlacement(QWidget &window, QWidget &documentArea);
    ~DocBarPlacement();
    DocBarPlacement(const DocBarPlacement &) = delete;
    DocBarPlacement &operator=(const DocBarPlacement &) = delete;

    // The document area with the bar's inner places around it.
    QWidget &DocumentArea() const { return *inner_; }
    // The band's host inside the places that span the window; the window's central widget.
    QWidget &Wrap(QWidget &bandHost, QBoxLayout &bandLayout);
    TDocBar &Bar() const { return *bar_; }

    // The main window's refresh: shown or hidden, placed, rebuilt when the document list
    // changed, the active document's button pressed.
    void Update(TDoc *active);

private:
    void Place(int position, bool maximumWidth, bool bandAtTop);
    void Size();

    QWidget &window_;
    QWidget *inner_;
    QGridLayout *innerLayout_;
    QWidget *outer_ = nullptr;
    QBoxLayout *outerLayout_ = nullptr;
    QBoxLayout *bandLayout_ = nullptr;
    QPointer<TDocBar> bar_;
    int placedKey_ = -1;
    TDoc *selected_ = nullptr;
};
