/*
 * Keeps up to two boards beside the document area in one horizontal splitter; each is made when
 * first wanted and afterwards hidden and shown rather than rebuilt. UpdateControlBoards drives
 * this: it creates the missing boards, sizes them from the view options, shows them and refreshes
 * their pages. The steps share arrangedPosition_, the position last laid out, where -1 asks for a
 * new layout. While it matches the options the splitter is left alone, so widths dragged by the
 * user survive ordinary updates.
 */
#include "app/shell/boards/ControlBoardFrame.h"

#include "app/core/GuardedRun.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "app/shell/menus/MenuBinding.h"
#include "forms/MenuBuilder.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/ControlBoardCommands.h"
#include "sideboard/board/ControlBoardGeometry.h"
#include "sideboard/board/TControlBoard.h"
#include "sideboard/docmap/TDocMap.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>

namespace {

// "FS_GUI": the Control Board stays in full-screen mode.
constexpr uint32_t kFullScreenKeepsBoard = 0x10;
constexpr int kDocumentAreaStretch = 1;

TControlBoardSettings &Settings()
{
    return GetOptionsHolder().View.Board;
}

// Board 1's page items follow board 0's; sub-menus are walked too.
void RenumberForSecondBoard(QMenu &menu)
{
    // The range is half-open, and items outside it keep their ids, so commands that are not pages
    // stay the same for both boards.
    for (QAction *item : menu.actions()) {
        if (item->menu() != nullptr)
            RenumberForSecondBoard(*item->menu());
        const TCommandId id = item->data().toInt();
        if (id >= kCmdFirstControlBoardPage && id < kCmdFirstSecondBoardPage)
            item->setData(id + kSecondBoardItemOffset);
    }
}

ControlBoardFrame *frame = nullptr;

int32_t BoardWidth(int32_t board)
{
    return ControlBoardWidth(Settings().extraWidth[board], GetControlBoardMinWidth(),
                             ControlBoardMaxWidth());
}

} // namespace

bool ControlBoardsWanted(const TBoardShowFacts &f)
{
    return f.switchedOn && f.documentActive && !f.printPreview && !f.customizingToolbars &&
           (!f.fullScreen || FullScreenKeepsControlBoard(f.fullScreenGui));
}

bool FullScreenKeepsControlBoard(uint32_t fullScreenGui)
{
    // A bit test: 0x30 keeps the board, 0x0F does not.
    return (fullScreenGui & kFullScreenKeepsBoard) != 0;
}

ControlBoardFrame::ControlBoardFrame(QWidget &window, QWidget &documentArea,
                                     TControlBoardHooks hooks)
    : window_(window), documentArea_(documentArea), splitter_(new QSplitter(&window)),
      hooks_(std::move(hooks))
{
    splitter_->setObjectName(QStringLiteral("BoardSplitter"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(&documentArea_);
    splitter_->setStretchFactor(0, kDocumentAreaStretch);
    frame = this;
}

ControlBoardFrame::~ControlBoardFrame()
{
    // The boards call the hooks this object holds: they go first.
    for (QPointer<TControlBoard> &board : boards_)
        delete board;
    // A frame made later has already replaced the pointer, and its registration must stay.
    if (frame == this)
        frame = nullptr;
}

ControlBoardFrame *GetControlBoardFrame()
{
    return frame;
}

QMenu &ControlBoardFrame::BoardMenu(int32_t board)
{
    // A reference to the array slot, so the assignment below also fills the cache. The lambda
    // still captures a copy of the pointer.
    QMenu *&menu = menus_[board];
    if (menu == nullptr) {
        menu = new QMenu(&window_);
        LoadLocalizedMenu(*menu, "CBOARD");
        if (board == 1)
            RenumberForSecondBoard(*menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu,
                         [menu] { RunGuarded([menu] { UpdateCommandMenu(*menu, false); }); });
        BindMenuToCommands(menu);
    }
    return *menu;
}

TControlBoard &ControlBoardFrame::EnsureBoard(int32_t board)
{
    // The slot is a QPointer: it turns null if Qt destroys the board with its parent, and the next
    // call then makes a new one.
    if (boards_[board] == nullptr) {
        boards_[board] = new TControlBoard(splitter_, board, hooks_);
        splitter_->addWidget(boards_[board]);
        splitter_->setCollapsible(splitter_->indexOf(boards_[board]), false);
        // The new board was appended at the end of the splitter, so even an unchanged position has
        // to be arranged again.
        arrangedPosition_ = -1;
    }
    return *boards_[board];
}

void ControlBoardFrame::ArrangeBoards()
{
    const uint8_t position = Settings().position;
    if (position == arrangedPosition_)
        return;
    // Left to right; board 0 stands at the right in position 1.
    std::array<QWidget *, 3> order = {boards_[0].data(), &documentArea_, boards_[1].data()};
    if (position == cbpRight)
        order = {&documentArea_, boards_[0].data(), boards_[1].data()};
    int index = 0;
    // insertWidget moves a widget that is already in the splitter, so this reorders without making
    // anything anew.
    for (QWidget *widget : order)
        if (widget != nullptr)
            splitter_->insertWidget(index++, widget);
    // The document area takes what the boards leave; a window still too narrow for them
    // keeps the sizes the splitter gives.
    QList<int> sizes;
    int boardsWidth = 0;
    // Sizes are gathered in the order just inserted, so their indexes match the splitter's. A
    // second board that exists but is not in use counts as 0.
    for (QWidget *widget : order) {
        const int board = widget == boards_[0] ? 0 : widget == boards_[1] ? 1 : -1;
        const bool shown = board == 0 || (board == 1 && position == cbpLeftAndRight);
        const int width = shown ? BoardWidth(board) : 0;
        boardsWidth += width;
        if (widget != nullptr)
            sizes.push_back(width);
    }
    const int documentWidth = splitter_->width() - boardsWidth;
    // Returning before arrangedPosition_ is set means the next update tries again, for instance
    // once the window has its real width.
    if (documentWidth <= 0)
        return;
    // Replaces the 0 pushed for the document area: with a splitter of 1200 and a left board of
    // 250, the sizes become 250 and 950.
    sizes[splitter_->indexOf(&documentArea_)] = documentWidth;
    splitter_->setSizes(sizes);
    arrangedPosition_ = position;
}

void ControlBoardFrame::UpdateControlBoards(bool wanted)
{
    if (!wanted) {
        HideBoards();
        return;
    }
    const bool twoBoards = Settings().position == cbpLeftAndRight;
    EnsureBoard(0);
    if (twoBoards)
        EnsureBoard(1);
    // The widths are set before the boards show, so that no passing size is taken for
    // the user's.
    ArrangeBoards();
    boards_[0]->show();
    if (boards_[1] != nullptr)
        boards_[1]->setVisible(twoBoards);
    boards_[0]->RefreshActivePage();
    if (twoBoards)
        boards_[1]->RefreshActivePage();
}

void ControlBoardFrame::HideBoards()
{
    if (TDocMap *map = HeadingsPage())
        map->LetGoOfItems();
    for (TControlBoard *board : boards_) {
        if (board == nullptr)
            continue;
        // A child of the board may hold the mouse grab, which must not stay with a hidden widget.
        if (QWidget *grabber = QWidget::mouseGrabber(); grabber && board->isAncestorOf(grabber))
            grabber->releaseMouse();
        board->hide();
    }
}

void ControlBoardFrame::LayOutBoards()
{
    // Only marks the arrangement as stale; the saved widths are applied at the next ArrangeBoards.
    arrangedPosition_ = -1;
    for (TControlBoard *board : boards_)
        if (board != nullptr)
            board->UpdateLayout();
}
