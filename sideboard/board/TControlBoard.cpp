/*
 * Builds and runs the docked side boards, each showing one page at a time and reaching the program
 * through its hooks. A resize leads to UpdateLayout, which places everything from top to bottom
 * and ends in ShowPage. ShowPage records the page in the shared settings, rebuilds the tool bar,
 * swaps the hosts and calls RefreshActivePage, which makes or fetches the page widget and fills it
 * from the active document. Because those later steps read the page back from the settings, it
 * must be stored first. The layoutEnabled_ flag keeps resizes during construction and refreshing
 * from starting another layout.
 */
#include "sideboard/board/TControlBoard.h"

#include "editing/TemporaryHighlight.h"
#include "forms/CommandPictureButton.h"
#include "forms/GuiPalette.h"
#include "forms/TFormEx.h"
#include "foundation/PanelMetrics.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/HookCall.h"
#include "sideboard/board/BoardPendingFlags.h"
#include "sideboard/board/ControlBoardGeometry.h"
#include "sideboard/board/ControlBoardPageTools.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/PageHotKeys.h"
#include "sideboard/board/ShortButtonText.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kCaption[] = "Control Board";
constexpr uint32_t kControlBoardHelpTopic = 222100;
constexpr char kMenuHint[] = "Control Board settings";
constexpr char kCloseHint[] = "Close";
// The pictures of the caption buttons: commands that exist only for their pictures.
constexpr TCommandId kMenuPicture = 1000000025;
constexpr TCommandId kHelpPicture = 1000000034;
constexpr TCommandId kClosePicture = 1000000027;
constexpr int32_t kCaptionLeftAt96 = 5;
constexpr int32_t kCaptionTopAt96 = 2;
constexpr int32_t kCaptionMarginAt96 = 2;
constexpr int32_t kBarSpacingAt96 = 5; // under the caption buttons and around the pages
constexpr int32_t kIconSizeAt96 = 24;
constexpr int32_t kToolSeparatorAt96 = 4;
constexpr int32_t kHighlightFrameAt96 = 2;
constexpr uint16_t kMaxStoredWidth = 0xFFFF;

// Indexed by board number; the constructor enters a board here and the destructor takes it out, so
// the pointers own nothing.
std::array<TControlBoard *, 2> boards{};

TControlBoardSettings &Settings()
{
    return GetOptionsHolder().View.Board;
}

// UpdateToolStates reads the command back from this property, so a tool button needs it set before
// its state can be updated.
constexpr char kCommandProperty[] = "commandId";

TCommandId ToolCommandOf(const QToolButton &button)
{
    return button.property(kCommandProperty).toInt();
}

// The pages whose lists draw in the program's colours.
bool PageListFollowsColours(int32_t page)
{
    return page == cbStyles || page == cbLists || page == cbFormatPalette || page == cbClipLibrary;
}

} // namespace

TControlBoard *GetControlBoard()
{
    return boards[0];
}

TControlBoard *GetSecondControlBoard()
{
    // The slot alone is not enough: a board entered there counts only while the settings ask for
    // two boards.
    return Settings().position == cbpLeftAndRight ? boards[1] : nullptr;
}

void ShowControlBoardPage(int32_t page)
{
    // Any answer but 1 selects board 0, including the negative one for a page on no board;
    // ShowPage then turns that page down.
    TControlBoard *board =
        BoardOfPage(Settings(), page) == 1 ? GetSecondControlBoard() : GetControlBoard();
    if (board != nullptr)
        board->ShowPage(page);
}

void RefreshBoardsAfterSettings()
{
    for (TControlBoard *board : {GetSecondControlBoard(), GetControlBoard()}) {
        if (board == nullptr || !board->isVisible() || !PageListFollowsColours(board->ActivePage()))
            continue;
        if (QWidget *page = ControlBoardPageInstance(board->ActivePage()))
            page->update();
    }
}

int32_t ControlBoardMaxWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the maximum equals the minimum, which leaves the board a single possible
    // width.
    return screen ? screen->geometry().width() / 2 : GetControlBoardMinWidth();
}

TControlBoard::TControlBoard(QWidget *owner, int32_t board, const TControlBoardHooks &hooks)
    : QWidget(owner), board_(board), hooks_(hooks), caption_(new QLabel(this)),
      pageBar_(new QWidget(this)), toolBar_(new QWidget(this))
{
    setObjectName(board == 0 ? QStringLiteral("ControlBoard")
                             : QStringLiteral("SecondControlBoard"));
    BuildCaption();
    for (int32_t page = 0; page < kControlBoardPageCount; ++page) {
        // Relies on the page commands being numbered consecutively from kCmdHeadings in page
        // order; page 3 gets kCmdHeadings + 3.
        QToolButton *button = CommandButton(pageBar_, kCmdHeadings + page);
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, page] { PageButtonClicked(page); });
        pageButtons_[page] = button;
    }
    for (QFrame *&line : lines_) {
        line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
    }
    for (QWidget *&host : hosts_) {
        host = new QWidget(this);
        auto *fill = new QVBoxLayout(host);
        fill->setContentsMargins(0, 0, 0, 0);
        // ShowPage takes a host that is not hidden for the page already on show. All hosts must
        // start hidden, or the first layout would show no page.
        host->hide();
    }
    boards[board_] = this;
    // Until here a resize is ignored, since UpdateLayout uses the caption, lines, page buttons and
    // hosts made above. The call below then does the first layout, if the board has a size.
    layoutEnabled_ = true;
    UpdateLayout();
}

TControlBoard::~TControlBoard()
{
    // Another board with the same number may have taken the slot since, and its entry must stay.
    if (boards[board_] == this)
        boards[board_] = nullptr;
}

int32_t TControlBoard::ActivePage() const
{
    return Settings().activePage[board_];
}

void TControlBoard::BuildCaption()
{
    caption_->setText(QString::fromUtf8(kCaption));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    menuButton_ = CaptionButton(kMenuPicture, QString::fromUtf8(kMenuHint));
    helpButton_ =
        CaptionButton(kHelpPicture, QString::fromStdString(CallHook(hooks_.commandName, kCmdHelp)));
    closeButton_ = CaptionButton(kClosePicture, QString::fromUtf8(kCloseHint));
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        CallHook(hooks_.popupMenu, board_,
                 menuButton_->mapToGlobal(menuButton_->rect().bottomLeft()));
    });
    connect(helpButton_, &QToolButton::clicked, this,
            [] { HelpTopicsSlot().Get().OpenHelpTopic(kControlBoardHelpTopic); });
    // The close commands of the two boards are consecutive, so the board number is the offset from
    // the first.
    connect(closeButton_, &QToolButton::clicked, this,
            [this] { CallHook(hooks_.executeCommand, kCmdCloseFirstControlBoard + board_); });
}

QToolButton *TControlBoard::CaptionButton(TCommandId picture, const QString &hint)
{
    auto *button = new QToolButton(this);
    ShowCommandPicture(*button, picture);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    const int32_t size = ScaleFrom96Dpi(kIconSizeAt96);
    button->setFixedSize(size, size);
    return button;
}

QToolButton *TControlBoard::CommandButton(QWidget *bar, TCommandId id) const
{
    auto *button = new QToolButton(bar);
    const QString name = QString::fromStdString(CallHook(hooks_.commandName, id));
    // A command without a picture shows a shortened name instead; the hint carries the full name
    // either way.
    if (!ShowCommandPicture(*button, id))
        button->setText(ShortButtonText(name));
    button->setToolTip(name);
    button->setAutoRaise(true);
    return button;
}

bool TControlBoard::OnRightEdge() const
{
    // With two boards, board 1 is the right one; a single board is on the right only when the
    // position says so.
    return Settings().position == cbpRight || board_ == 1;
}

void TControlBoard::UpdateLayout()
{
    // While the program closes, the settings must keep the widths the user left, so nothing below
    // may run. A board without a size has nothing to lay out either.
    if (CallHook(hooks_.closing) || width() <= 0 || height() <= 0)
        return;
    const int32_t minWidth = GetControlBoardMinWidth();
    const int32_t maxWidth = ControlBoardMaxWidth();
    // With a minimum of 200, a width of 260 gives 60 and a width of 150 gives 0. The settings hold
    // this surplus in 16 bits, hence the cap before the cast.
    const int32_t extra = std::max(0, width() - minWidth);
    // A hidden board's size is stale: only a shown one tells the user's width.
    if (isVisible())
        Settings().extraWidth[board_] =
            static_cast<uint16_t>(std::min<int32_t>(extra, kMaxStoredWidth));
    const int32_t w = ControlBoardWidth(extra, minWidth, maxWidth);
    setPalette(PaletteFromGuiColors(GuiColors()));
    const int32_t line = ScaleFrom96Dpi(1);
    lines_[0]->setGeometry(-1, 0, w + 2, line);
    // The order matters: the page bar hangs below the close button placed here, and the hosts
    // start below the bottom that LayOutPageButtons returns.
    PlaceCaption(w);
    const int32_t barBottom = LayOutPageButtons(w);
    lines_[1]->setGeometry(-1, barBottom, w + 2, line);
    // On a narrow screen half its width can be less than the board's minimum. The smaller value
    // always becomes the lower limit: 400 and 320 give a range of 320 to 400, never a reversed
    // one.
    setMinimumWidth(std::min(minWidth, maxWidth));
    setMaximumWidth(std::max(minWidth, maxWidth));
    PlaceHosts(w, barBottom + line + ScaleFrom96Dpi(kBarSpacingAt96));
    // Returns at once if the active page's host is already on show, so an ordinary resize does not
    // refill the page.
    ShowPage(ActivePage());
    update();
}

void TControlBoard::PlaceCaption(int32_t width)
{
    caption_->move(ScaleFrom96Dpi(kCaptionLeftAt96), ScaleFrom96Dpi(kCaptionTopAt96));
    caption_->adjustSize();
    const int32_t m = ScaleFrom96Dpi(kCaptionMarginAt96);
    // Works from the right edge inwards. For a width of 300, buttons of 24 and a margin of 2,
    // close lands at 274, help at 248 and menu at 222.
    int32_t left = width;
    for (QToolButton *button : {closeButton_, helpButton_, menuButton_}) {
        left -= button->width() + m;
        button->move(left, m);
    }
}

int32_t TControlBoard::LayOutPageButtons(int32_t width)
{
    const int32_t size = CommandBarButtonSize();
    const int32_t gap = CommandBarButtonGap();
    std::vector<QToolButton *> shown;
    for (int32_t page = 0; page < kControlBoardPageCount; ++page) {
        QToolButton *button = pageButtons_[page];
        const bool onBoard = BoardOfPage(Settings(), page) == board_;
        button->setVisible(onBoard);
        // A page nobody registered keeps its place in the bar but cannot be clicked.
        button->setEnabled(IsControlBoardPageRegistered(page));
        button->setFixedSize(size, size);
        if (onBoard)
            shown.push_back(button);
    }
    // The loop below steps and divides by perRow, so it must be above zero whenever a button is
    // shown.
    const TPageButtonRows rows =
        ArrangePageButtons(static_cast<int32_t>(shown.size()), width, size, gap);
    const int32_t barWidth = width - gap;
    for (size_t first = 0; first < shown.size(); first += rows.perRow) {
        // The last row may be short: 7 buttons at 3 per row give the index ranges 0 to 2, 3 to 5
        // and 6 to 6.
        const size_t last = std::min(shown.size(), first + rows.perRow) - 1;
        const int32_t row = static_cast<int32_t>(first) / rows.perRow;
        // The right edge of the row's last button before centring. Three buttons of 24 with a gap
        // of 2 end at 2 + 3 * 26 - 2 = 78.
        const int32_t rowRight = gap + static_cast<int32_t>(last - first + 1) * (size + gap) - gap;
        const int32_t shift = RowCentringShift(barWidth, gap, rowRight);
        for (size_t i = first; i <= last; ++i)
            shown[i]->move(shift + gap + static_cast<int32_t>(i - first) * (size + gap),
                           gap + row * (size + gap));
    }
    // QRect::bottom() is the last row inside the rectangle, so the first free one is one further
    // down; the same holds for the returned value.
    const int32_t top = closeButton_->geometry().bottom() + 1 + ScaleFrom96Dpi(kBarSpacingAt96);
    // The bar is one gap narrower than the board. Starting it at the gap or at 0 puts that spare
    // strip on the left of a right-hand board and on the right of a left-hand one.
    pageBar_->setGeometry(OnRightEdge() ? gap : 0, top, barWidth, rows.rows * (size + gap) + gap);
    return pageBar_->geometry().bottom() + 1;
}

void TControlBoard::PlaceHosts(int32_t width, int32_t top)
{
    const int32_t gap = CommandBarButtonGap();
    const int32_t toolHeight = CommandBarButtonSize() + 2 * gap;
    const int32_t margin = ScaleFrom96Dpi(kBarSpacingAt96);
    for (int32_t page = 0; page < kControlBoardPageCount; ++page) {
        // Only pages with tools give up room at the bottom. With buttons of 24 and a gap of 2 that
        // is 28 for the bar plus the scaled separator. Hidden hosts are placed too, so switching
        // pages needs no new layout.
        const int32_t reserved = ControlBoardPageTools(page).empty()
                                     ? 0
                                     : toolHeight + ScaleFrom96Dpi(kToolSeparatorAt96);
        const int32_t bottom = height() - reserved;
        hosts_[page]->setGeometry(margin, top, std::max(0, width - 2 * margin),
                                  std::max(0, bottom - top));
    }
    toolBar_->setGeometry(0, height() - toolHeight, GetControlBoardMinWidth() - gap, toolHeight);
    lines_[2]->setGeometry(-1, height() - toolHeight - ScaleFrom96Dpi(1), width + 2,
                           ScaleFrom96Dpi(1));
}

void TControlBoard::UpdatePageTools()
{
    // The buttons belong to the previous page's tools, so they are deleted and the list emptied
    // before new ones are made; UpdateToolStates would otherwise touch deleted buttons.
    qDeleteAll(toolButtons_);
    toolButtons_.clear();
    const std::span<const TCommandId> tools = ControlBoardPageTools(ActivePage());
    toolBar_->setVisible(!tools.empty());
    lines_[2]->setVisible(!tools.empty());
    const int32_t size = CommandBarButtonSize();
    const int32_t gap = CommandBarButtonGap();
    int32_t left = gap;
    for (TCommandId id : tools) {
        QToolButton *button = CommandButton(toolBar_, id);
        button->setProperty(kCommandProperty, id);
        button->setGeometry(left, gap, size, size);
        button->show();
        connect(button, &QToolButton::clicked, this,
                [this, id] { CallHook(hooks_.executeCommand, id); });
        toolButtons_.push_back(button);
        left += size + gap;
    }
}

void TControlBoard::ShowPage(int32_t page)
{
    // Besides pages out of range or on no board, this stops a page already on show. isHidden()
    // reports the host's own flag, so the test also works while the whole board is hidden.
    if (page < 0 || page >= kControlBoardPageCount || BoardOfPage(Settings(), page) < 0 ||
        !hosts_[page]->isHidden())
        return;
    // Has to precede UpdatePageTools and RefreshActivePage, which both ask ActivePage() which page
    // to serve.
    Settings().activePage[board_] = static_cast<uint8_t>(page);
    CallHook(hooks_.pageShowing, page);
    UpdatePageTools();
    for (int32_t other = 0; other < kControlBoardPageCount; ++other)
        hosts_[other]->setVisible(other == page);
    RefreshActivePage();
    // The page just left may have highlighted a range in the document while the pointer was over
    // its list; that highlight ends with it.
    if (TDoc *doc = CallHook(hooks_.activeDocument))
        EndHighlightRestore(*doc);
}

void TControlBoard::RefreshActivePage()
{
    if (height() <= 0)
        return;
    // Creating, moving or filling a page can resize the board, and a layout in the middle of that
    // would come back here through ShowPage.
    layoutEnabled_ = false;
    const int32_t active = ActivePage();
    for (int32_t page = 0; page < kControlBoardPageCount; ++page)
        pageButtons_[page]->setChecked(page == active);
    // Must run before the instance is looked up below, as it may be what creates it.
    EnsureActivePage();
    const TControlBoardPageEntry *entry = ControlBoardPageEntry(active);
    QWidget *instance = ControlBoardPageInstance(active);
    TDoc *doc = CallHook(hooks_.activeDocument);
    // Without a document the page keeps what it shows, but the page buttons and tool states are
    // still brought up to date.
    if (entry != nullptr && entry->refresh && instance != nullptr && doc != nullptr)
        entry->refresh(*instance, *doc);
    UpdateToolStates();
    layoutEnabled_ = true;
}

void TControlBoard::EnsureActivePage()
{
    const int32_t active = ActivePage();
    const TControlBoardPageEntry *entry = ControlBoardPageEntry(active);
    if (entry == nullptr || !entry->create)
        return;
    // There is one widget per page for the whole program, not one per board, and this reference
    // lets the new widget be stored there. Being a QPointer, it turns null when the widget dies
    // with its board, and the page is then made afresh.
    QPointer<QWidget> &instance = ControlBoardPageInstance(active);
    QWidget *host = hosts_[active];
    // Three cases: no widget yet, so it is created; already in this host, so nothing is left to
    // do; in another board's host, so it moves here.
    if (instance == nullptr) {
        instance = entry->create(host);
        if (instance == nullptr)
            return;
        EnablePageHotKeys(*instance, hooks_.pageHotKey);
        // Their first refresh fills them.
        if (active == cbFormatPalette)
            BoardPendingFlags().FormatPaletteChanged = true;
        if (active == cbClipLibrary)
            BoardPendingFlags().ClipLibraryChanged = true;
    } else if (instance->parentWidget() == host) {
        return;
    }
    instance->setParent(host);
    host->layout()->addWidget(instance);
    // Qt hides a widget when its parent changes, so showing it has to come last.
    instance->show();
}

void TControlBoard::UpdateToolStates()
{
    for (QToolButton *button : toolButtons_) {
        const TCommandId id = ToolCommandOf(*button);
        button->setEnabled(CallHook(hooks_.commandEnabled, id));
        // The tool buttons are not checkable; a checked command is shown by drawing its button
        // pressed.
        button->setDown(CallHook(hooks_.commandChecked, id));
    }
}

void TControlBoard::PageButtonClicked(int32_t page)
{
    ShowPage(page);
    // Qt toggles a checkable button before the clicked signal. A click on the active page's button
    // would leave it unchecked, since ShowPage returns early then; this sets the mark from the
    // real state, also when the page was refused.
    pageButtons_[page]->setChecked(ActivePage() == page);
    CallHook(hooks_.focusDocumentWindow);
}

void TControlBoard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (layoutEnabled_)
        UpdateLayout();
}

void TControlBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GuiColors().ToolbarBackground));
    if (!CallHook(hooks_.highlightFrame))
        return;
    const int32_t frame = ScaleFrom96Dpi(kHighlightFrameAt96);
    painter.setPen(QPen(Qt::red, frame));
    // Qt centres a wide pen on the outline, so the rectangle is drawn in to keep the stroke inside
    // the widget.
    painter.drawRect(rect().adjusted(frame / 2, frame / 2, -frame, -frame));
}

void TControlBoard::contextMenuEvent(QContextMenuEvent *event)
{
    CallHook(hooks_.popupMenu, board_, event->globalPos());
}

void TControlBoard::keyReleaseEvent(QKeyEvent *event)
{
    // Delete on the board itself removes nothing; it only hands the focus back to the document,
    // and with no document the key takes its usual course.
    if (event->key() == Qt::Key_Delete && CallHook(hooks_.activeDocument) != nullptr) {
        CallHook(hooks_.focusDocumentWindow);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
