#pragma once
// One Control Board: a docked side panel showing one page at a time out of the pages the
// settings give it. From top to bottom: the caption bar (caption, menu, help and close
// buttons), the rows of page buttons, the active page's host panel and the page's tool
// bar. Board 0 always exists once shown; board 1 only serves the two-board position.
// The board reads and changes the shared settings in the options holder.
#include "foundation/settings/ControlBoardSettings.h"
#include "sideboard/board/TControlBoardHooks.h"

#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QToolButton;

class TControlBoard : public QWidget
{
public:
    TControlBoard(QWidget *owner, int32_t board, const TControlBoardHooks &hooks);
    ~TControlBoard() override;

    int32_t BoardNumber() const { return board_; }
    int32_t ActivePage() const;

    void UpdateLayout();
    void UpdatePageTools();
    void ShowPage(int32_t page);
    // The dispatcher: marks the page buttons, makes or moves the active page into this
    // board and runs its refresher.
    void RefreshActivePage();

    // For the program's layout of the boards and for tests.
    QToolButton *PageButton(int32_t page) const { return pageButtons_[page]; }
    const std::vector<QToolButton *> &ToolButtons() const { return toolButtons_; }
    QWidget *Host(int32_t page) const { return hosts_[page]; }
    QWidget *PageBar() const { return pageBar_; }
    std::array<QToolButton *, 3> CaptionButtons() const
    {
        return {menuButton_, helpButton_, closeButton_};
    }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void BuildCaption();
    QToolButton *CaptionButton(TCommandId picture, const QString &hint);
    // A page or tool button: the command's picture, its name as the hint.
    QToolButton *CommandButton(QWidget *bar, TCommandId id) const;
    void PlaceCaption(int32_t width);
    int32_t LayOutPageButtons(int32_t width); // the bar's bottom
    void PlaceHosts(int32_t width, int32_t top);
    void UpdateToolStates();
    void EnsureActivePage();
    void PageButtonClicked(int32_t page);
    bool OnRightEdge() const;

    const int32_t board_;
    const TControlBoardHooks &hooks_;
    bool layoutEnabled_ = false;
    QLabel *caption_;
    QToolButton *menuButton_ = nullptr;
    QToolButton *helpButton_ = nullptr;
    QToolButton *closeButton_ = nullptr;
    std::array<QFrame *, 3> lines_{};
    QWidget *pageBar_;
    QWidget *toolBar_;
    std::array<QToolButton *, kControlBoardPageCount> pageButtons_{};
    std::vector<QToolButton *> toolButtons_;
    std::array<QWidget *, kControlBoardPageCount> hosts_{};
};

// Board 0, or null before the main window made it.
TControlBoard *GetControlBoard();
// Board 1 while the position is two boards, else null.
TControlBoard *GetSecondControlBoard();
// The board that holds the page shows it.
void ShowControlBoardPage(int32_t page);
// After the colours changed: the active Styles, Lists, Format Palette or Clip Library page of
// each shown board repaints its list.
void RefreshBoardsAfterSettings();
// Half the primary screen's width: the widest a board may be.
int32_t ControlBoardMaxWidth();
