/*
 * Shows the current notifications in a popup placed above an anchor rectangle, one window at a
 * time. TNotificationWindows opens the form or refreshes the open one, and the form takes its text
 * from the notification centre. A clicked link goes to the centre and closes the form, and Idle
 * later performs the pending action and may show the window again. The centre is held by
 * reference, so it must outlive both classes.
 */
#include "services/dialogs/TNotificationForm.h"

#include "forms/THyperBox.h"
#include "foundation/UIFontScale.h"
#include "services/updates/Notifications.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int32_t kBoxWidth = 280;
constexpr int32_t kMargin = 4;

} // namespace

TNotificationForm::TNotificationForm(TNotificationCenter &center, QRect anchor, QWidget *owner)
    : TPopupStayOnTopForm(owner), Box(new THyperBox(this)), center_(center), anchor_(anchor)
{
    setObjectName(QStringLiteral("NotificationForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    Box->OnLinkHint = [this](QString &hint, int32_t number, int32_t second) {
        hint = center_.LinkHint(number, second);
    };
    Box->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool) {
        reopening_ = center_.HandleNotificationLink(link.Number, link.Second);
        // Copied because the member is about to become the destructor's mark. OnLinkDone gets the
        // real answer, and before close(), which also deletes the form.
        const bool reopen = reopening_;
        center_.WindowClosed(reopening_);
        reopening_ = true; // counted above: the destructor adds nothing
        if (OnLinkDone)
            OnLinkDone(reopen);
        close();
    };
    Rebuild();
    center_.WindowOpened();
}

TNotificationForm::~TNotificationForm()
{
    if (!reopening_)
        center_.WindowClosed(false);
}

void TNotificationForm::Rebuild()
{
    Box->Text = center_.BuildMarkup();
    const int32_t width = ScaleByUIFont(kBoxWidth);
    // Laid out in full first to count the lines. The limit is set afterwards and the text laid out
    // again.
    Box->VisibleLines = kAllLines;
    Box->Layout(width, 0);
    const QScreen *screen = anchor_.isValid() ? QGuiApplication::screenAt(anchor_.center())
                                              : QGuiApplication::primaryScreen();
    // An anchor outside all screens yields no screen, so the primary one is used.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int32_t lineHeight = std::max(1, Box->GetLineHeight());
    const int32_t frame = 2 * Box->TopMargin + 2 * kMargin;
    const int32_t content = int32_t(Box->Lines.size()) * lineHeight + frame;
    // With 900 pixels of height, 20 per line and a frame of 28, 40 lines need 828 but get 600,
    // which shows 28 lines.
    const int32_t height = std::min(content, area.height() * 2 / 3);
    // Beyond two thirds of the screen the box scrolls.
    Box->VisibleLines = std::max(1, (height - frame) / lineHeight);
    // Right-aligned with the panel, its bottom on the panel's top.
    const QPoint bottomRight =
        anchor_.isValid() ? QPoint(anchor_.right(), anchor_.top() - 1) : area.bottomRight();
    // QRect's right edge is the last pixel inside, hence the + 1: right 1919 and width 280 give x
    // 1640. The maximum keeps the left edge on the screen.
    const int32_t x = std::max(area.left(), bottomRight.x() - width + 1);
    const int32_t y = std::max(area.top(), bottomRight.y() - height + 1);
    setGeometry(x, y, width, height);
    Box->setGeometry(0, 0, width, height);
    Box->LayoutText();
}

void TNotificationForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TPopupStayOnTopForm::keyPressEvent(event);
}

TNotificationWindows::TNotificationWindows(TNotificationCenter &center,
                                           std::function<QRect()> anchor,
                                           std::function<QWidget *()> owner)
    : center_(center), anchor_(std::move(anchor)), owner_(std::move(owner))
{
}

TNotificationWindows::~TNotificationWindows()
{
    // OnLinkDone of an open form captures this object, so the form must go first.
    delete form_.data();
}

void TNotificationWindows::Show()
{
    if (center_.Shown().empty())
        return;
    if (form_) {
        form_->Rebuild();
        form_->activateWindow();
        return;
    }
    form_ =
        new TNotificationForm(center_, anchor_ ? anchor_() : QRect(), owner_ ? owner_() : nullptr);
    form_->OnLinkDone = [this](bool reopen) { reopen_ = reopen; };
    form_->show();
    form_->activateWindow();
}

void TNotificationWindows::Rebuild()
{
    if (form_)
        form_->Rebuild();
}

void TNotificationWindows::Idle()
{
    if (!center_.ActionPending())
        return;
    // The action stands first in the condition so that it runs even when reopen_ is already true.
    const bool reopen = center_.PerformNotificationAction() || reopen_;
    reopen_ = false;
    if (reopen && !center_.Shown().empty())
        Show();
}
