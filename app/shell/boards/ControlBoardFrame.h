#pragma once
// The Control Boards in the main window: the document area stands between them in one
// splitter, so the user widens a board by dragging its edge. The main window's refresh
// shows and hides them, makes board 0 on the first refresh that shows it and board 1 the
// first time two boards are in force, and places them at their edges.
#include "sideboard/board/TControlBoard.h"

#include <QPointer>

#include <array>

class QMenu;
class QSplitter;
class QWidget;

// What decides whether the boards show.
struct TBoardShowFacts
{
    bool switchedOn = false;
    bool documentActive = false;
    bool printPreview = false;
    bool fullScreen = false;
    uint32_t fullScreenGui = 0; // "FS_GUI"
    bool customizingToolbars = false;
};

bool ControlBoardsWanted(const TBoardShowFacts &facts);
// The "FS_GUI" bit that keeps the Control Board in full-screen mode.
bool FullScreenKeepsControlBoard(uint32_t fullScreenGui);

class ControlBoardFrame
{
public:
    // The splitter takes the document area; the caller makes the splitter its central
    // widget.
    ControlBoardFrame(QWidget &window, QWidget &documentArea, TControlBoardHooks hooks);
    ~ControlBoardFrame();
    ControlBoardFrame(const ControlBoardFrame &) = delete;
    ControlBoardFrame &operator=(const ControlBoardFrame &) = delete;

    QSplitter &Splitter() const { return *splitter_; }
    void UpdateControlBoards(bool wanted);
    // Both boards that exist, laid out again after the settings changed.
    void LayOutBoards();
    // Board 0's menu, or board 1's with its page items renumbered.
    QMenu &BoardMenu(int32_t board);
    // What the boards were made with.
    const TControlBoardHooks &Hooks() const { return hooks_; }

private:
    TControlBoard &EnsureBoard(int32_t board);
    void ArrangeBoards();
    void HideBoards();

    QWidget &window_;
    QWidget &documentArea_;
    QSplitter *splitter_;
    TControlBoardHooks hooks_;
    std::array<QPointer<TControlBoard>, 2> boards_{}; // children of the splitter
    std::array<QMenu *, 2> menus_{};
    int32_t arrangedPosition_ = -1; // the position the splitter was last ordered for
};

// The main window's boards, null while there is no main window.
ControlBoardFrame *GetControlBoardFrame();
