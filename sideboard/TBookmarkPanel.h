#pragma once
// Page 1 of the Control Board: the bookmarks of the active document, with incremental
// search by typing, a highlight in the document of the bookmark under the pointer, and the
// actions go to (double click), rename and delete (Delete key). The refresher
// (RefreshBookmarksPage) fills it through TListPageControls.
#include "document/TTextPos.h"
#include "forms/TListBoxEx.h"
#include "sideboard/BookmarkPanelRules.h"
#include "sideboard/ListPageControls.h"

#include <functional>

class TDoc;

class TBookmarkPanel : public TListBoxEx, public TListPageControls
{
public:
    explicit TBookmarkPanel(QWidget *parent = nullptr);

    // The document the lines are of; set by the refresher.
    void SetDocument(TDoc &doc);
    TDoc *Document() const;
    bool HasBookmarks() const { return enabled_ && !lines_.empty(); }
    // The highlighted bookmark's field, none without one.
    ObjectHandle HighlightedField() const;
    std::vector<ObjectHandle> SelectedFields() const;
    std::vector<WideString> Names() const;
    const TIncrementalSearch &Search() const { return search_; }

    // The pointer over the list at y: the bookmark's range highlighted in the document.
    void HoverAt(int32_t y);
    void PointerLeft();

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
    void DropHintCache() override {}

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The highlighted bookmark and the top line, kept with the document for the refresher.
    void RememberCurrent();

    std::vector<TListPageLine> lines_;
    TIncrementalSearch search_;
    bool enabled_ = true;
    bool filling_ = false; // the refresher is changing the lines
    int32_t docSerial_ = 0;
};

// The range a hover shows for a bookmark: an empty one is widened by one character each
// way where its line and paragraph allow. False when the field has no range.
bool BookmarkHoverRange(TDoc &doc, ObjectHandle field, TTextRange &range);
