#pragma once
// A Control Board page listing fields of the active document (bookmarks, index entries):
// incremental search by typing, several items selected at once, a highlight in the
// document of the item under the pointer, and go to (double click) and delete (Delete
// key) run as the page's commands. The refresher fills it through TListPageControls.
#include "document/TTextPos.h"
#include "forms/TListBoxEx.h"
#include "sideboard/board/BookmarkPanelRules.h"
#include "sideboard/board/ListPageControls.h"

#include <functional>

class QLabel;
class TDoc;
struct TBoardMemories;

class TListPagePanel : public TListBoxEx, public TListPageControls
{
public:
    TListPagePanel(int32_t goToCommand, int32_t deleteCommand, QWidget *parent);

    // The document the lines are of; set by the refresher.
    void SetDocument(TDoc &doc);
    TDoc *Document() const;
    bool HasItems() const { return enabled_ && !lines_.empty(); }
    // The highlighted item's field, none without one.
    ObjectHandle HighlightedField() const;
    std::vector<ObjectHandle> SelectedFields() const;
    std::vector<bool> SelectedRows() const;
    // The lines' texts with line breaks as blanks, as shown and searched.
    std::vector<WideString> Texts() const;
    const TIncrementalSearch &Search() const { return search_; }

    // The pointer over the list at y: the item's range highlighted in the document.
    void HoverAt(int32_t y);
    void PointerLeft();
    // The pointer at y: an item wider than the list shows its whole text in a hint window
    // laid exactly over it; any other place hides the hint.
    void HintAt(int32_t y);
    QLabel *HintWindow() const { return hint_; }

    bool DeleteByKey = false;
    std::function<void(int32_t)> ExecuteCommand;

    // TListPageControls.
    const std::vector<TListPageLine> &Lines() const override { return lines_; }
    int32_t Selected() const override { return currentRow(); }
    int32_t Top() const override { return TopIndex(); }
    int32_t VisibleRows() const override { return std::max(1, VisibleCount()); }
    bool Enabled() const override { return enabled_; }
    bool HasFocus() const override { return hasFocus(); }
    bool FocusStaysOnBoard() const override { return false; }
    void SetLines(const std::vector<TListPageLine> &lines) override;
    void SetSelected(int32_t line) override;
    void SetTop(int32_t line) override;
    void SetEnabled(bool enabled) override;
    void MoveFocusAway(bool toBoard) override;
    void DropHintCache() override;

protected:
    // Keeps the highlighted item and the top line with the document for the refresher.
    virtual void Remember(TBoardMemories &memory, ObjectHandle current, int32_t top) = 0;
    // The range a hover highlights for the item's field; false for none.
    virtual bool HoverRange(TDoc &doc, ObjectHandle field, TTextRange &range) const = 0;
    // Whether a hover over the item shows its range now (showing: a highlight is on).
    virtual bool HoverShows(TDoc &, ObjectHandle, bool) const { return true; }

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void RememberCurrent();

    int32_t goToCommand_, deleteCommand_;
    std::vector<TListPageLine> lines_;
    TIncrementalSearch search_;
    bool enabled_ = true;
    bool filling_ = false; // the refresher is changing the lines
    int32_t docSerial_ = 0;
    QLabel *hint_ = nullptr; // made on first need
};
