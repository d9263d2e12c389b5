/*
 * Shows completion candidates beside the typed text while the document window keeps the keyboard.
 * ShowFor sizes, places and fills the list and restores the earlier choice; MoveChoice moves the
 * current row, and ChosenCandidate turns that row back into an index of the caller's list. When
 * the list opens above the line its rows run in reverse, so the best candidate stays nearest the
 * text; above_ and count_ carry this between calls. The functions at the end share one instance.
 */
#include "docwindow/TVovurAvuzForm.h"

#include "docwindow/CompletionPopupPlacement.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "foundation/ProgramEvents.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Played when the pop-up appears.
constexpr int32_t kEventCompletionShown = 2190;
// The list takes at most this part of the screen's height.
constexpr int kScreenHeightParts = 5;
constexpr int kListHeightParts = 2;

// The completion options (Tools > Vovur Avuz...).
constexpr int32_t kCmdVovurAvuzOptions = 863;
constexpr Qt::WindowFlags kPopupFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// Freed by FreeVovurAvuzPopup while the application still runs.
TVovurAvuzForm *popup = nullptr;

QString ToQString(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TVovurAvuzForm::TVovurAvuzForm()
    : QWidget(nullptr, kPopupFlags), companion_(new QWidget(nullptr, kPopupFlags))
{
    companion_->setAttribute(Qt::WA_ShowWithoutActivating);
    companion_->setFocusPolicy(Qt::NoFocus);
    auto *companionLayout = new QVBoxLayout(companion_);
    companionLayout->setContentsMargins(0, 0, 0, 0);
    OptionsBtn = new QToolButton(companion_);
    OptionsBtn->setFocusPolicy(Qt::NoFocus);
    OptionsBtn->setAutoRaise(true);
    OptionsBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    OptionsBtn->setToolTip(QStringLiteral("Vovur Avuz options"));
    companionLayout->addWidget(OptionsBtn);
    connect(OptionsBtn, &QToolButton::clicked, this, [this] {
        HidePopup();
        // The dialog opens once the click has been handled.
        QTimer::singleShot(0, [] { RunDocFormCommand(kCmdVovurAvuzOptions); });
    });
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LstBx = new QListWidget(this);
    LstBx->setObjectName(QStringLiteral("LstBx"));
    LstBx->setFocusPolicy(Qt::NoFocus);
    LstBx->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pop-up is sized to its rows, never to the list's usual minimum.
    LstBx->setMinimumSize(0, 0);
    layout->addWidget(LstBx);
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { LstBxDblClick(); });
    // The choice is remembered by its text, because its row can change with the next candidates.
    // Row -1, which means no current row, leaves it as it was.
    connect(LstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            remembered_ = LstBx->item(row)->text().toStdU16String();
    });
}

void TVovurAvuzForm::ShowFor(TDocForm &form, const std::vector<WideString> &candidates,
                             const QFont &font, int textLeft, int lineTop, int lineBottom)
{
    const bool wasShown = isVisible();
    // While the pop-up is already shown its present left edge goes to the placement; a fresh
    // showing passes none.
    const std::optional<int> keptLeft = wasShown ? std::optional<int>(x()) : std::nullopt;
    form_ = &form;
    count_ = static_cast<int>(candidates.size());
    LstBx->setFont(font);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const WideString &c : candidates)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(c)));
    const QScreen *screen =
        form.screen() != nullptr ? form.screen() : QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    const int rowHeight = std::max(1, metrics.height() + 2);
    // With 1000 pixels of height and rows of 20, the limit is 1000 * 2 / 5 / 20 = 20 rows. Thirty
    // candidates then show 20 rows and need room for a scroll bar; five show 5 rows and no bar.
    const int rows = std::max(
        1, std::min(count_, work.height() * kListHeightParts / kScreenHeightParts / rowHeight));
    const int frame = 2 * LstBx->frameWidth();
    const int scrollBar = rows < count_ ? LstBx->verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(widest + frame + scrollBar + 2 * metrics.averageCharWidth(),
                     rows * rowHeight + frame);
    const CompletionPopupPlace place =
        PlaceCompletionPopup(textLeft, lineTop, lineBottom, size, work, keptLeft);
    above_ = place.Above;
    const WideString remembered = remembered_;
    // Without the block, filling the list and setting the row would run the currentRowChanged
    // handler and overwrite remembered_ with a default choice.
    LstBx->blockSignals(true);
    LstBx->clear();
    for (int i = 0; i < count_; ++i) {
        // Opened above with three candidates, row 0 holds candidate 2 and row 2 holds candidate 0.
        auto *item = new QListWidgetItem(ToQString(candidates[above_ ? count_ - 1 - i : i]));
        item->setSizeHint(QSize(widest, rowHeight));
        LstBx->addItem(item);
    }
    // The best candidate is the default: the last row above the line, the first row below it.
    int chosen = above_ ? count_ - 1 : 0;
    for (int row = 0; row < count_; ++row)
        if (!remembered.empty() && LstBx->item(row)->text().toStdU16String() == remembered)
            chosen = row;
    LstBx->setCurrentRow(chosen);
    LstBx->blockSignals(false);
    remembered_ = remembered;
    setGeometry(place.Frame);
    companion_->adjustSize();
    companion_->move(PlaceCompletionCompanion(place.Frame, companion_->size(), work));
    companion_->show();
    // New candidates for a pop-up that is already visible do not fire the event again.
    if (!wasShown) {
        show();
        FireProgramEvent(kEventCompletionShown);
    }
}

TVovurAvuzForm::~TVovurAvuzForm()
{
    // The companion has no parent, so Qt does not free it with this widget.
    delete companion_;
}

void TVovurAvuzForm::HidePopup()
{
    // The next showing then starts from the best candidate again.
    remembered_.clear();
    companion_->hide();
    hide();
}

void TVovurAvuzForm::MoveChoice(uint8_t key)
{
    // A viewport of 200 pixels with rows of 20 makes a page of 10. An empty list has a row hint of
    // -1, and the inner max keeps it from being the divisor.
    const int page =
        std::max(1, LstBx->viewport()->height() / std::max(1, LstBx->sizeHintForRow(0)));
    int row = LstBx->currentRow();
    switch (key) {
    case platform::VK_UP:
        row -= 1;
        break;
    case platform::VK_DOWN:
        row += 1;
        break;
    case platform::VK_PRIOR:
        row -= page;
        break;
    case platform::VK_NEXT:
        row += page;
        break;
    case platform::VK_HOME:
        row = 0;
        break;
    case platform::VK_END:
        row = count_ - 1;
        break;
    default:
        return;
    }
    // The choice stops at the ends and does not wrap: Up on row 0 gives -1 and stays at 0. Signals
    // are on here, so the new choice is also remembered.
    LstBx->setCurrentRow(std::clamp(row, 0, std::max(0, count_ - 1)));
}

int TVovurAvuzForm::ChosenCandidate() const
{
    const int row = LstBx->currentRow();
    if (row < 0 || row >= count_)
        return -1;
    // Undoes the reversal made in ShowFor: with three rows above the line, row 2 is candidate 0.
    return above_ ? count_ - 1 - row : row;
}

void TVovurAvuzForm::LstBxDblClick()
{
    QPointer<TDocForm> form = form_;
    if (form.isNull())
        return;
    QMetaObject::invokeMethod(
        form.data(),
        [form] {
            // Tested again because the window may go between the posting and the call.
            if (!form.isNull())
                form->AcceptCompletion();
        },
        Qt::QueuedConnection);
}

TVovurAvuzForm &VovurAvuzPopup()
{
    if (popup == nullptr)
        popup = new TVovurAvuzForm;
    return *popup;
}

// Does not create the pop-up, so asking or hiding before its first use builds no window.
bool VovurAvuzPopupShown()
{
    return popup && popup->isVisible();
}

void HideVovurAvuzPopup()
{
    if (VovurAvuzPopupShown())
        popup->HidePopup();
}

void FreeVovurAvuzPopup()
{
    delete popup;
    // Reset so that later queries see no pop-up instead of a freed one.
    popup = nullptr;
}
