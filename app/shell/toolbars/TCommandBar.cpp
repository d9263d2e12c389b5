/*
 * Fills one toolbar of the band with buttons and combos from a command list and moves the commands
 * that do not fit into a pop-up, which holds another bar of the same class. A 50 ms timer drives
 * the opening and closing of that pop-up and the delayed hint window. While toolbars are
 * customised, clicks, edge drags and drops become edits of the command list or calls to the
 * customizing slot. Edge drags are reported through a zero timer, so that a rebuild does not
 * happen inside the bar's own mouse handler.
 */
#include "app/shell/toolbars/TCommandBar.h"

#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/AdvancedHintWindow.h"
#include "app/shell/toolbars/CategoryWindow.h"
#include "app/shell/toolbars/CommandBarContext.h"
#include "app/shell/toolbars/CommandBarCustomizeDrag.h"
#include "app/shell/toolbars/CustomizeBorders.h"
#include "app/shell/toolbars/TCommandBarButton.h"
#include "app/shell/toolbars/TCommandBarComboBox.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarImageTables.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "forms/GuiPalette.h"
#include "foundation/ScreenUnits.h"
#include "foundation/SystemMetrics.h"
#include "foundation/colors/GuiColorScheme.h"
#include "platform/Clock.h"
#include "platform/ServiceSlotDefinition.h"

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>

using command_bar::ApplicationActive;
using command_bar::Category;
using command_bar::CommandsChangedLater;
using command_bar::Customizing;
using command_bar::DecodeDragged;
using command_bar::DraggedCommand;
using command_bar::EditableCommands;
using command_bar::HintOwner;
using command_bar::HintWindow;
using command_bar::HintWindowSlot;
using command_bar::MenuOwner;
using command_bar::ScreenRect;

namespace {

constexpr int kBarTimerMs = 50;
// Red sits in the low byte: 0xFF is 255, 0x80 is 128 and 0x90 is 144.
constexpr uint32_t kContextualStripe = 0x9080FF; // (255, 128, 144)
constexpr TCommandId kCmdUndoButton = 3840;
constexpr TCommandId kCmdRedoButton = 3860;
constexpr TCommandId kAlwaysEnabledArrow = 1260;
constexpr TCommandId kFirstComboCommand = 200000;
constexpr TCommandId kLastComboCommand = 300000;

ToolbarCustomizing noCustomizing;

// The clock of the hint and overflow timing, in milliseconds.
uint32_t Ticks()
{
    // Cut to 32 bits, the value wraps after about 49.7 days. Elapsed time must therefore be taken
    // by unsigned subtraction, as HintStep does, which stays right across the wrap.
    return static_cast<uint32_t>(platform::ProgramClock().NowMs());
}

} // namespace

// Returned by reference so that callers can set it. The initial -1 matches no bar, because
// AcceptsCustomizeDrops also asks for a Tag of at least 0.
int &CustomizedToolbarType()
{
    static int type = -1;
    return type;
}

QM_OPTIONAL_SLOT(ToolbarCustomizing, ToolbarCustomizingSlot, "toolbar customizing", noCustomizing)

bool IsMenuOrDropDownOpen()
{
    if (QApplication::activePopupWidget() != nullptr)
        return true;
    // A focused combo elsewhere in the program does not count: the cast lets only the toolbars'
    // own combo class answer.
    if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
        if (auto *barCombo = dynamic_cast<TCommandBarComboBox *>(combo))
            return barCombo->IsDroppedDown();
    return false;
}

TCommandBar::TCommandBar(int tag, QWidget *parent) : QWidget(parent), Tag(tag)
{
    setObjectName(QStringLiteral("CommandBar%1").arg(tag));
    // Qt does not erase the background under this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);   // commands dragged while the toolbars are customised
    setMouseTracking(true); // the resize cursor over the customised toolbar's border
    timerId_ = startTimer(kBarTimerMs);
}

// The shared hint window may still refer to this bar, so it is hidden before the bar goes. The
// pop-up form belongs to the bar and is deleted with it.
TCommandBar::~TCommandBar()
{
    if (HintWindowSlot() && HintWindowSlot()->ShownFor() == this)
        HideAdvancedHint();
    delete overflow_;
}

// Works from the outside in: the main window, then its current document window, then the widget
// inside. Without a main form or a current document the remaining steps are skipped.
void ReturnFocusToDocument()
{
    if (TMainForm *main = GetMainForm()) {
        main->activateWindow();
        if (QMdiSubWindow *document = main->DocumentArea().currentSubWindow()) {
            main->DocumentArea().setActiveSubWindow(document);
            if (document->widget() != nullptr)
                document->widget()->setFocus();
        }
    }
}

// Tells the timing that the pointer came in long ago and runs a step right away, rather than
// waiting for the next timer tick.
void TCommandBar::ReopenOverflowAtOnce()
{
    overflowTiming_.EnteredLongAgo();
    OverflowStep();
}

// Measured from the stored command list, not from the controls now placed, so commands in the
// pop-up are taken into account too.
int32_t TCommandBar::MinimumWidth() const
{
    return ToolbarMinWidth(ToolbarCommandList(GetToolbarManager().CurrentSettings(), Tag), Tag,
                           LayoutContext(Tag));
}

TBarLayoutContext TCommandBar::LayoutContext(int toolbarType) const
{
    TBarLayoutContext c;
    c.Metrics = ToolbarMetrics();
    c.LineWidth = ToolbarSizes().LineWidth;
    c.GrabWidth = ToolbarSizes().GrabWidth;
    c.ScrollBarWidth = SystemMetrics().verticalScrollBarWidth;
    c.HasOverflow = HasOverflow;
    c.InOverflow = InOverflow;
    c.Customizable = Customizable;
    c.VerticalBand = VerticalBand;
    // The context is returned and its callbacks run later, so they capture copies and not
    // references to locals. The settings are looked up at each call, which lets a changed combo
    // width reach the next layout.
    c.ComboWidth = [toolbarType](TCommandId command) {
        TToolbarManager &manager = GetToolbarManager();
        return GetToolbarControlWidth(manager.CurrentSettings(), toolbarType, command,
                                      manager.Screen(), SystemMetrics().verticalScrollBarWidth);
    };
    const QFontMetrics metrics(font());
    c.NameWidth = [metrics](TCommandId command) {
        return metrics.horizontalAdvance(QString::fromUtf8(GetCommandName(command, 0)));
    };
    return c;
}

// The hint goes first because it may point at a control about to be deleted. A control that has
// been given another parent is only detached from it, not deleted here.
void TCommandBar::ClearControls()
{
    HideHint();
    for (QWidget *control : controls_)
        if (control->parent() == this)
            delete control;
        else
            control->setParent(nullptr);
    controls_.clear();
}

// Creates one widget per slot and appends it to controls_ in slot order. The order matters: an
// arrow part is paired with the button placed before it, and painting, dropping and searching
// later walk the same list.
void TCommandBar::PlaceControls(const TBarLayout &layout, bool listMode)
{
    const bool customizing = Customizing();
    const bool withKey = TooltipMode == 0;
    TCommandBarButton *lastButton = nullptr;
    for (const TBarControlSlot &slot : layout.Controls) {
        const QRect bounds(slot.Bounds.left, slot.Bounds.top, slot.Bounds.Width(),
                           slot.Bounds.Height());
        if (slot.Kind == bckCombo) {
            auto *combo = new TCommandBarComboBox(*this, slot.Command, listMode);
            combo->ListIndex = slot.ListIndex;
            combo->setToolTip(QString::fromUtf8(GetCommandName(slot.Command, 0)));
            combo->setPalette(PaletteFromGuiColors(GuiColors()));
            // A combo shorter than its cell keeps its natural height and is centred: 22 pixels in
            // a cell of 30 leaves (30 - 22) / 2 = 4 pixels above it. A taller one is cut to the
            // cell.
            const int height = std::min(combo->sizeHint().height(), bounds.height());
            combo->setGeometry(bounds.left(), bounds.top() + (bounds.height() - height) / 2,
                               bounds.width(), height);
            combo->show();
            controls_.push_back(combo);
            continue;
        }
        auto *button = new TCommandBarButton(*this, slot.Command);
        button->ListIndex = slot.ListIndex;
        button->setGeometry(bounds);
        // The laid-out position is kept so that ShiftControls can start from it each time.
        button->HomeLeft = bounds.left();
        const TToolbarMetrics &m = ToolbarMetrics();
        if (slot.Kind == bckArrowPart) {
            button->IsArrowPart = true;
            button->ImageIndex = std::max(0, GetCommandImageIndex(kArrowPartGlyph));
            button->GlyphWidth = button->GlyphHeight = m.SmallGlyph;
            button->HasDropDown = true;
            // The two halves point at each other. lastButton is the latest button that is not an
            // arrow part, and is null if there has been none.
            button->Companion = lastButton;
            if (lastButton)
                lastButton->Companion = button;
            button->setToolTip(QString::fromUtf8(GetCommandName(slot.Command, 0)));
        } else {
            button->ImageIndex = std::max(0, GetCommandImageIndex(slot.Command));
            button->HasArrowPart = slot.HasArrowPart;
            button->HasDropDown = slot.MenuButton && !listMode;
            if (slot.Kind == bckSeparator)
                button->GlyphWidth = m.SmallGlyph;
            // Separators get a tooltip only while customising. The hot key is added to the name
            // only in tooltip mode 0.
            if (slot.Kind != bckSeparator || customizing)
                button->setToolTip(
                    QString::fromUtf8(GetCommandName(slot.Command, withKey ? kNameWithHotKey : 0)));
            // A row break takes no part in normal use, so it appears only while customising; the
            // other kinds are shown unconditionally below.
            if (slot.Kind == bckRowBreak)
                button->setVisible(customizing);
            lastButton = button;
        }
        if (slot.Kind != bckRowBreak)
            button->show();
        controls_.push_back(button);
    }
}

// Rebuilds the bar from scratch: the old controls go, the commands from index first are laid out
// within width and maxRows, and what is left over goes to the pop-up's bar through a second call
// of this method.
void TCommandBar::BuildControls(const std::vector<int32_t> &commands, size_t first, int32_t width,
                                int32_t maxRows, int toolbarType, uint32_t flags)
{
    ClearControls();
    if (HasOverflow && overflow_ == nullptr) {
        overflow_ = new TExtCommandBarForm(*this);
        uint8_t sides = VerticalBand ? 15 : 11;
        const bool classicMain = toolbarType == kCustomToolbar1 &&
                                 GetToolbarManager().CurrentSettings().Style == tsClassic;
        // The name window will sit directly under the pop-up, so the bottom line is left off. The
        // classic main toolbar shows no name and keeps it, the same exception as in ShowOverflow.
        if (GetToolbarManager().CurrentSettings().ToolbarNames && !classicMain)
            sides &= ~kBorderBottom;
        overflow_->Inner().BorderSides = sides;
    }
    if (overflow_) {
        // Copied on every build and not just at creation, since the owner's values may have
        // changed while the form already existed.
        overflow_->Inner().TooltipMode = TooltipMode;
        overflow_->Inner().VerticalBand = VerticalBand;
        overflow_->Inner().Customizable = Customizable;
        overflow_->Inner().Tag = Tag;
        overflow_->Inner().ClickHandler = ClickHandler;
    }
    const TBarLayoutContext context = LayoutContext(toolbarType);
    const TBarLayout layout = LayoutCommandBar(commands, first, width, maxRows, flags, context);
    PlaceControls(layout, (flags & kBuildListMode) != 0);
    rowsFilled_ = layout.RowsFilled;
    // Both sizes are optional; unless the layout gives the two of them, the bar keeps its present
    // size.
    if (layout.Width && layout.Height)
        resize(*layout.Width, *layout.Height);
    if (overflow_) {
        TCommandBar &inner = overflow_->Inner();
        const size_t rest = layout.OverflowFrom.value_or(commands.size());
        // With 20 commands and an overflow from index 12, the inner bar gets 12 to 19. If
        // everything fits later, rest is 20 and the call empties an inner bar that still holds old
        // controls.
        if (layout.OverflowFrom || !inner.controls_.empty()) {
            const int32_t innerWidth =
                VerticalBand ? GetToolbarDefaultWidth(GetToolbarManager().CurrentSettings(),
                                                      toolbarType, ScreenDpi(), ToolbarMetrics())
                             : width;
            inner.BuildControls(commands, rest, innerWidth, kUnlimitedRows, toolbarType, 0);
        }
        overflow_->resize(inner.size());
        // An empty pop-up must not stay open after a rebuild has moved its last command into the
        // bar.
        if (inner.controls_.empty())
            HideOverflow();
    }
    update();
}

// For buttons dx counts from the home position, so a new shift replaces the previous one: home 40
// with -10 and then -15 gives 30 and then 25.
void TCommandBar::ShiftControls(int32_t dx)
{
    for (QWidget *control : controls_) {
        int home = control->x();
        if (auto *button = dynamic_cast<TCommandBarButton *>(control))
            home = button->HomeLeft;
        control->move(home + dx, control->y());
    }
}

// Gives the first match in layout order, or null. Arrow parts are passed over in favour of the
// main button, and the pop-up's bar is not searched; callers reach that one through InnerBar.
QWidget *TCommandBar::FindControl(TCommandId command) const
{
    for (QWidget *control : controls_) {
        if (auto *button = dynamic_cast<TCommandBarButton *>(control);
            button && !button->IsArrowPart && button->Command() == command)
            return button;
        if (auto *combo = dynamic_cast<TCommandBarComboBox *>(control);
            combo && combo->Command() == command)
            return combo;
    }
    return nullptr;
}

TCommandBar *TCommandBar::InnerBar() const
{
    return overflow_ ? &overflow_->Inner() : nullptr;
}

// Brings enabled state, pressed state, tooltips and combo contents in line with the commands,
// without creating or moving controls. It can therefore run often between rebuilds.
void TCommandBar::UpdateButtonStates()
{
    const bool customizing = Customizing();
    TDoc *doc = GetCommandTargetDoc();
    for (QWidget *control : controls_) {
        if (auto *button = dynamic_cast<TCommandBarButton *>(control)) {
            const TCommandId command = button->Command();
            // The customising mode may change without a rebuild, so the row break's visibility is
            // set here as well as in PlaceControls.
            if (command == kCmdToolbarRowBreak) {
                button->setVisible(customizing);
                continue;
            }
            if (command == kCmdToolbarSeparator)
                continue;
            // While customising, the controls are enabled whatever their commands say, and buttons
            // drop to state 0. In normal use an arrow part keeps its state, and one command's
            // arrow stays enabled even when the command is not.
            bool enabled = customizing || IsCommandEnabled(command);
            uint8_t state = button->State;
            if (customizing)
                state = 0;
            else if (button->IsArrowPart)
                enabled = enabled || command == kAlwaysEnabledArrow;
            else
                state = static_cast<uint8_t>(std::clamp(GetCommandState(command), 0, 2));
            // Widgets are touched only when something changed, which avoids needless repaints on
            // each refresh.
            if (button->isEnabled() != enabled || button->State != state) {
                button->setEnabled(enabled);
                button->State = state;
                button->update();
            }
            if ((command == kCmdUndoButton || command == kCmdRedoButton) && !button->IsArrowPart) {
                AnsiString hint = GetCommandName(command, TooltipMode == 0 ? kNameWithHotKey : 0);
                // The operation's name is added after a space to the button's own name. The hint
                // is built anew each time, so with an empty history, no document or a disabled
                // command the plain name comes back.
                if (enabled && !customizing && doc != nullptr) {
                    const TOperation *op = command == kCmdUndoButton ? doc->History().UndoEntry()
                                                                     : doc->History().RedoEntry();
                    if (op != nullptr)
                        hint += " " + AnsiString(OperationNameText(op->Name));
                }
                button->setToolTip(QString::fromUtf8(hint));
            }
        } else if (auto *combo = dynamic_cast<TCommandBarComboBox *>(control)) {
            const TCommandId command = combo->Command();
            // Combos outside this range, whose two ends belong to it, are left alone: neither
            // their enabled state nor their contents are refreshed here.
            if (command < kFirstComboCommand || command > kLastComboCommand)
                continue;
            const bool enabled = customizing || IsCommandEnabled(command);
            if (combo->isEnabled() != enabled)
                combo->setEnabled(enabled);
            if (!customizing)
                combo->Refresh();
        }
    }
    // The pop-up's bar is refreshed even while hidden, so its states are current when it opens.
    if (TCommandBar *inner = InnerBar())
        inner->UpdateButtonStates();
}

void TCommandBar::Click(TCommandId command)
{
    HideHint();
    // While customising, a click on a toolbar of the band chooses it for customising.
    if (Customizing() && Customizable && ToolbarCustomizingSlot().Installed()) {
        ToolbarCustomizingSlot().Get().ToolbarClicked(Tag);
        return;
    }
    // BuildControls gives the same handler to the pop-up's bar, so a command is handled alike
    // wherever it sits.
    if (ClickHandler)
        ClickHandler(command);
    else
        CommandMenuClick(command, false);
}

// Records what the pointer rests on and since when; HintStep compares that time with the clock
// later. The record is kept on the bar that HintOwner names, and nothing is recorded in tooltip
// mode 0 or while a widget holds the mouse.
void TCommandBar::NoteHover(QWidget *control, TCommandId command)
{
    TCommandBar &owner = HintOwner(*this);
    if (owner.TooltipMode == 0 || QWidget::mouseGrabber() != nullptr)
        return;
    owner.hintControl_ = control;
    owner.hintCommand_ = command;
    owner.hintStart_ = Ticks();
}

void TCommandBar::NoteLeave()
{
    HideHint();
}

// Drops the pending hover as well as the window, so a hint still waiting for its delay is
// cancelled too. The window is hidden only if it is shown for this owner, which leaves another
// bar's hint alone.
void TCommandBar::HideHint()
{
    TCommandBar &owner = HintOwner(*this);
    owner.hintControl_ = nullptr;
    owner.hintCommand_ = 0;
    if (HintWindowSlot() && HintWindowSlot()->ShownFor() == &owner)
        HideAdvancedHint();
}

bool TCommandBar::OverflowShown() const
{
    return overflow_ != nullptr && overflow_->isVisible();
}

void TCommandBar::ShowOverflow()
{
    // A pop-up's own bar opens no further pop-up, and an empty or already open one is left as it
    // is.
    if (InOverflow || overflow_ == nullptr || OverflowShown() ||
        overflow_->Inner().controls_.empty())
        return;
    // Only one pop-up of the band is open at a time.
    if (QWidget *band = parentWidget())
        for (QObject *child : band->children())
            if (auto *other = dynamic_cast<TCommandBar *>(child); other && other != this)
                other->HideOverflow();
    TCommandBar &inner = overflow_->Inner();
    inner.ResizeEdgeLeft = ResizeEdgeLeft;
    const QRect bar = ScreenRect(*this);
    // QRect::bottom is the last pixel row of the bar, so + 1 places the pop-up directly below: a
    // bar from 100 with height 30 ends at 129, and the pop-up starts at 130.
    QPoint at(bar.left(), bar.bottom() + 1);
    int width = bar.width();
    if (VerticalBand) {
        width = inner.width();
        const bool rightBand =
            window() && bar.center().x() > window()->mapToGlobal(window()->rect().center()).x();
        // The half of the window that holds the bar's centre tells the side. The pop-up opens
        // inwards and overlaps the bar by one column: on the right, with the bar's left at 900 and
        // a width of 200, it covers 701 to 900.
        at = QPoint(rightBand ? bar.left() + 1 - width : bar.left() + bar.width() - 1, bar.top());
        // A pop-up that would reach too far down is lifted until 30 pixels stay free below it. The
        // minimum means that it can only move up.
        if (const QScreen *screen = this->screen())
            at.setY(std::min(at.y(), screen->availableGeometry().bottom() - inner.height() - 30));
    }
    inner.resize(width, inner.height());
    overflow_->setGeometry(QRect(at, QSize(width, inner.height())));
    overflow_->show();
    overflow_->raise();
    // The toolbar's name under the pop-up (not for the classic main toolbar).
    const TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    if (settings.ToolbarNames && !(Tag == kCustomToolbar1 && settings.Style == tsClassic))
        Category().ShowUnder(*this, ScreenRect(*overflow_));
    // An open drop-down of the bar stays in front of the pop-up, as menus stay on top.
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->raise();
    // The bar's own bottom line depends on whether the pop-up is open, so it has to be painted
    // again.
    update();
}

// Useful also when the pop-up is already hidden: the hint still goes and the timing starts afresh,
// so an earlier hover does not carry over.
void TCommandBar::HideOverflow()
{
    if (overflow_ == nullptr)
        return;
    if (Category().ShownFor() == this)
        Category().hide();
    if (overflow_->isVisible()) {
        overflow_->hide();
        update();
    }
    HideHint();
    overflowTiming_.Reset();
}

// Answers from open menus and lists, not from the pointer's position: a menu whose owner button is
// in this bar or its pop-up, or a dropped-down combo in either.
bool TCommandBar::MouseOverOwnMenu() const
{
    const TCommandBarButton *owner = MenuOwner();
    if (owner != nullptr && (&owner->Bar() == this || &owner->Bar() == InnerBar()))
        return true;
    auto isOwnCombo = [](const TCommandBar &bar) {
        for (QWidget *control : bar.controls_)
            if (auto *combo = dynamic_cast<TCommandBarComboBox *>(control);
                combo && combo->IsDroppedDown())
                return true;
        return false;
    };
    return isOwnCombo(*this) || (InnerBar() && isOwnCombo(*InnerBar()));
}

// Collects the facts of this moment in a TOverflowTick and leaves the decision to overflowTiming_;
// only the resulting opening or closing is done here. Bars without overflow, and the pop-up's own
// bar, leave at once.
void TCommandBar::OverflowStep()
{
    if (!HasOverflow || InOverflow || overflow_ == nullptr)
        return;
    const QWidget *main = window();
    TOverflowTick tick;
    tick.Now = Ticks();
    // A modal dialog leaves the main window enabled here, unlike the owner it disables
    // elsewhere: a bar behind the dialog stays as still as a disabled one.
    const QWidget *modal = QApplication::activeModalWidget();
    tick.Usable = isVisible() && main != nullptr && main->isEnabled() && ApplicationActive() &&
                  (modal == nullptr || modal->isAncestorOf(this));
    tick.PopupOpen = OverflowShown();
    // The timing does not run while customising, so an open pop-up is not closed by the pointer
    // leaving it. Clearing pointerTracked_ makes the first normal tick afterwards read the pointer
    // again.
    if (tick.Usable && Customizing()) {
        if (tick.PopupOpen && !overflow_->isVisible())
            overflow_->show();
        pointerTracked_ = false;
        return;
    }
    tick.OwnMenuOpen = MouseOverOwnMenu();
    // A menu is foreign only if it is open and not this bar's own, so OwnMenuOpen has to be known
    // first.
    tick.ForeignMenuOpen = IsMenuOrDropDownOpen() && !tick.OwnMenuOpen;
    tick.CaptureHeld = QWidget::mouseGrabber() != nullptr;
    // Reading the pointer is a round trip to the display server, many times a second for
    // every bar: it is read only while it may be over the bar or its pop-up. Elsewhere the
    // places all stay false, as the pointer would have found them. The bar hears the pointer
    // enter only while it is usable, so the first usable tick reads it too.
    if (tick.Usable && (!pointerTracked_ || pointerOverBar_ || tick.PopupOpen || tick.OwnMenuOpen ||
                        tick.CaptureHeld || underMouse()))
        PlacePointer(tick);
    pointerTracked_ = tick.Usable;
    // Kept for the next tick: a pointer last found in the bar is read once more, even if Qt no
    // longer reports the bar as under the mouse.
    pointerOverBar_ = tick.InBar;
    const QWidget *focus = QApplication::focusWidget();
    tick.FocusInPopup = focus != nullptr && overflow_->isAncestorOf(focus);
    switch (overflowTiming_.Tick(tick)) {
    case TOverflowAction::Open:
        ShowOverflow();
        break;
    case TOverflowAction::Close:
        HideOverflow();
        break;
    case TOverflowAction::None:
        break;
    }
}

void TCommandBar::PlacePointer(TOverflowTick &tick) const
{
    const QPoint pointer = QCursor::pos();
    const QRect bar = ScreenRect(*this);
    const int gap = ToolbarMetrics().Gap;
    tick.InBar = bar.contains(pointer);
    // The inset leaves out a margin of one gap on each side. With a gap of 4 and a bar covering 0
    // to 99, a pointer at 2 is in the bar but not in the inset, which covers 4 to 95.
    tick.InBarInset = bar.adjusted(gap, gap, -gap, -gap).contains(pointer);
    // The name window under the pop-up counts as part of it, so moving onto the name is not taken
    // for leaving.
    tick.OverPopup = tick.PopupOpen &&
                     (ScreenRect(*overflow_).contains(pointer) ||
                      (Category().ShownFor() == this && Category().geometry().contains(pointer)));
}

void TCommandBar::HintStep()
{
    if (hintControl_ == nullptr || hintCommand_ == 0)
        return;
    // Once the hint is up, the only question left is whether the pointer is still over the
    // control; the delay is not looked at again.
    if (HintWindowSlot() && HintWindowSlot()->ShownFor() == this) {
        if (!hintControl_->underMouse())
            HideHint();
        return;
    }
    if (!ToolbarAdvancedHintUsed(TooltipMode))
        return;
    const uint32_t now = Ticks();
    if (now - hintStart_ < ToolbarAdvancedHintDelay(TooltipMode) || !ApplicationActive() ||
        QWidget::mouseGrabber() != nullptr)
        return;
    // An open menu cancels the hover altogether, so no hint appears when the menu closes. The
    // conditions above only put it off until a later tick.
    if (IsMenuOrDropDownOpen()) {
        HideHint();
        return;
    }
    // The plain tooltip goes first, so the two do not stand on the screen together.
    QToolTip::hideText();
    HintWindow().ShowFor(*this, hintCommand_, QCursor::pos());
}

// The overflow step runs first because closing the pop-up also clears the hint, and HintStep then
// finds nothing to show.
void TCommandBar::TimerTick()
{
    OverflowStep();
    HintStep();
}

void TCommandBar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId_) {
        QWidget::timerEvent(event);
        return;
    }
    TimerTick();
}

// The common gate for drops, edge drags and the coloured frame. The pop-up's bar has its owner's
// Tag and Customizable value, so it passes too; the edge tests shut it out with InOverflow.
bool TCommandBar::AcceptsCustomizeDrops() const
{
    return Customizing() && Customizable && Tag >= 0 && Tag == CustomizedToolbarType();
}

// Works in two passes: the first finds the row nearest to the pointer, the second collects that
// row's controls as slots. FindDropPlace then turns the slots and the pointer's x into a list
// index and a mark position.
TDropPlace TCommandBar::DropPlaceAt(QPoint at) const
{
    const int32_t rowHeight = ToolbarMetrics().CellSize + ToolbarMetrics().Gap;
    // The row under the pointer: the controls whose cell holds its height, else the nearest.
    int32_t rowTop = INT_MAX;
    int32_t best = INT_MAX;
    for (QWidget *control : controls_) {
        if (control->isHidden())
            continue;
        // The distance is 0 within the row. For a control at 10 and a row height of 30, a pointer
        // at 5 gives 5, at 39 gives 0 and at 40 gives 1.
        const int32_t distance = at.y() < control->y() ? control->y() - at.y()
                                 : at.y() >= control->y() + rowHeight
                                     ? at.y() - control->y() - rowHeight + 1
                                     : 0;
        // The strict comparison keeps the earlier control when two are equally near.
        if (distance < best) {
            best = distance;
            rowTop = control->y();
        }
    }
    std::vector<TDropSlot> rowSlots;
    for (QWidget *control : controls_) {
        if (control->isHidden() || control->y() != rowTop)
            continue;
        auto *button = dynamic_cast<TCommandBarButton *>(control);
        // An arrow part is no place of its own. It widens the slot of the button before it, so
        // that a command cannot be dropped between the two halves.
        if (button != nullptr && button->IsArrowPart) {
            if (!rowSlots.empty())
                rowSlots.back().Right = control->x() + control->width();
            continue;
        }
        const int32_t index =
            button ? button->ListIndex : dynamic_cast<TCommandBarComboBox *>(control)->ListIndex;
        rowSlots.push_back({control->x(), control->x() + control->width(), index});
    }
    std::optional<int32_t> popupFirst;
    // The list index where the pop-up's commands begin. It stays empty when the pop-up holds
    // nothing or starts with a combo.
    if (const TCommandBar *inner = InnerBar(); inner && !inner->controls_.empty())
        if (auto *first = dynamic_cast<TCommandBarButton *>(inner->controls_.front()))
            popupFirst = first->ListIndex;
    TDropPlace place = FindDropPlace(rowSlots, at.x(), ToolbarMetrics().Gap, popupFirst);
    // The row is stored for paintEvent, which draws the mark there. If no control is visible, the
    // mark goes to the top.
    dropMarkY_ = rowTop == INT_MAX ? 0 : rowTop;
    return place;
}

// The red border of the customised toolbar of a top band: its right edge, or its left edge
// where the toolbar ends the band; dragged to change the toolbar's width.
bool TCommandBar::OnResizeEdge(QPoint at) const
{
    if (!AcceptsCustomizeDrops() || InOverflow || (!VerticalBand && Tag == kHelpToolbar))
        return false;
    // Three line widths, but at least 3 pixels so that the edge can be caught. With a grip of 3
    // and a width of 100, the right edge answers from 97 to 99.
    const int32_t grip = std::max(3, 3 * ToolbarSizes().LineWidth);
    return ResizeEdgeLeft ? at.x() < grip : at.x() >= width() - grip;
}

namespace {

// The rows a bottom edge dragged by moved pixels gives, a row a cell and a gap high.
int32_t RowsAfterDrag(int32_t from, int32_t moved)
{
    const int32_t row = ToolbarMetrics().CellSize + ToolbarMetrics().Gap;
    // Half a row is added in the direction of the drag, because integer division cuts towards
    // zero. With rows of 30 pixels, 14 gives no change, 15 gives one row more and -15 one row
    // less; the result stays at 1 or above.
    return std::max(1, from + (moved + (moved >= 0 ? row : -row) / 2) / row);
}

} // namespace

// In a band at the side the bottom edge of the customised bar drags its rows.
bool TCommandBar::OnRowsEdge(QPoint at) const
{
    if (!AcceptsCustomizeDrops() || InOverflow || !VerticalBand)
        return false;
    const int32_t grip = std::max(3, 3 * ToolbarSizes().LineWidth);
    return at.y() >= height() - grip;
}

void TCommandBar::mousePressEvent(QMouseEvent *event)
{
    // The rows edge is tested before the side edge, so it wins in the corner. The cursor choice in
    // mouseMoveEvent keeps the same order.
    if (event->button() == Qt::LeftButton && OnRowsEdge(event->position().toPoint())) {
        // The starting value doubles as the drag flag: 0 or more means that a drag is running, -1
        // that none is. Resizing uses resizeFrom_ in the same way.
        rowsFrom_ = std::max(1, RowsFilled());
        // Global coordinates, because positions within the bar would shift when the bar itself
        // moves or changes size.
        resizeY_ = int32_t(event->globalPosition().y());
        return;
    }
    if (event->button() == Qt::LeftButton && OnResizeEdge(event->position().toPoint())) {
        resizeFrom_ = width();
        resizeX_ = int32_t(event->globalPosition().x());
        return;
    }
    QWidget::mousePressEvent(event);
}

void TCommandBar::mouseMoveEvent(QMouseEvent *event)
{
    if (rowsFrom_ >= 0) {
        const int32_t rows =
            RowsAfterDrag(rowsFrom_, int32_t(event->globalPosition().y()) - resizeY_);
        // During the drag only the number of rows is shown; the bar is not laid out again before
        // the release.
        setToolTip(QStringLiteral("%1").arg(rows));
        QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
        return;
    }
    if (resizeFrom_ >= 0) {
        const int32_t moved = int32_t(event->globalPosition().x()) - resizeX_;
        // Dragging a left edge to the left widens the bar, so the movement changes sign: from 200,
        // a move of -30 gives 230.
        const int32_t wanted = resizeFrom_ + (ResizeEdgeLeft ? -moved : moved);
        int32_t newWidth = std::max(ToolbarSizes().MinToolbarWidth, wanted);
        // A band at the side takes at most a third of the main window.
        if (VerticalBand && window() != nullptr)
            newWidth =
                std::min(newWidth, std::max(ToolbarSizes().MinToolbarWidth, window()->width() / 3));
        // Only the widget follows the pointer here. The new width is reported on release, and the
        // tooltip below reads width() so that it shows the limited value.
        resize(newWidth, height());
        setToolTip(QStringLiteral("%1 pixels").arg(width()));
        return;
    }
    const QPoint at = event->position().toPoint();
    setCursor(OnRowsEdge(at)     ? Qt::SizeVerCursor
              : OnResizeEdge(at) ? Qt::SizeHorCursor
                                 : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

// A double click in the rows strip asks for as many rows as the toolbar's commands need at
// the bar's width.
void TCommandBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !OnRowsEdge(event->position().toPoint())) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // With no rows drag running, the release that ends the double click does not report dragged
    // rows.
    rowsFrom_ = -1;
    const std::vector<int32_t> &commands =
        ToolbarCommandList(GetToolbarManager().CurrentSettings(), Tag);
    // A trial layout with no row limit; no controls are placed, and only its row count is used. An
    // empty toolbar still asks for one row.
    const int32_t rows = std::max(
        1,
        LayoutCommandBar(commands, 0, width(), kUnlimitedRows, 0, LayoutContext(Tag)).RowsFilled);
    const int type = Tag;
    // The call is posted with copies and with qApp as its context, so it does not depend on this
    // bar still existing when it runs.
    QTimer::singleShot(
        0, qApp, [type, rows] { ToolbarCustomizingSlot().Get().VerticalRowsDragged(type, rows); });
}

void TCommandBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (rowsFrom_ >= 0) {
        const int32_t rows =
            RowsAfterDrag(rowsFrom_, int32_t(event->globalPosition().y()) - resizeY_);
        const bool changed = rows != rowsFrom_;
        // The flag is cleared on every release, also when the row count ended where it began and
        // nothing is reported.
        rowsFrom_ = -1;
        setToolTip({});
        QToolTip::hideText();
        if (changed) {
            const int type = Tag;
            QTimer::singleShot(0, qApp, [type, rows] {
                ToolbarCustomizingSlot().Get().VerticalRowsDragged(type, rows);
            });
        }
        return;
    }
    if (resizeFrom_ >= 0) {
        const bool changed = width() != resizeFrom_;
        resizeFrom_ = -1;
        setToolTip({});
        // In a band at the side the width belongs to the whole band, so it is reported without a
        // toolbar type.
        if (changed && VerticalBand) {
            const int32_t newWidth = width();
            QTimer::singleShot(0, qApp, [newWidth] {
                ToolbarCustomizingSlot().Get().VerticalBandWidthDragged(newWidth);
            });
        } else if (changed && ToolbarCustomizingSlot().Installed()) {
            const int type = Tag;
            const int32_t newWidth = width();
            // The band is rebuilt after this event has ended.
            QTimer::singleShot(0, qApp, [type, newWidth] {
                ToolbarCustomizingSlot().Get().ToolbarWidthDragged(type, newWidth);
            });
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Used for both moving and dropping, so the two judge a place by the same rule. Foreign data, or a
// bar not being customised, is refused before the mark changes.
bool TCommandBar::AcceptDrag(QDropEvent *event)
{
    const std::optional<DraggedCommand> dragged = DecodeDragged(event->mimeData());
    if (!dragged || !AcceptsCustomizeDrops()) {
        event->ignore();
        return false;
    }
    const TDropPlace place = DropPlaceAt(event->position().toPoint());
    // The mark follows the pointer even where the drop is refused below.
    dropMarkX_ = place.MarkX;
    update();
    // A command from the list or from another toolbar is accepted at any place. One from this
    // toolbar is accepted only if the drop would change its position.
    const bool accepted = dragged->fromList || dragged->type != Tag ||
                          DropMovesCommand(dragged->listIndex, place.Index);
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
    return accepted;
}

// Checks only the kind of data and the state of the bar; the place is judged in the move events
// that follow.
void TCommandBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (DecodeDragged(event->mimeData()) && AcceptsCustomizeDrops())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCommandBar::dragMoveEvent(QDragMoveEvent *event)
{
    AcceptDrag(event);
}

void TCommandBar::dragLeaveEvent(QDragLeaveEvent *)
{
    // A negative x stands for no mark, and paintEvent then skips it.
    dropMarkX_ = -1;
    update();
}

void TCommandBar::dropEvent(QDropEvent *event)
{
    const std::optional<DraggedCommand> dragged = DecodeDragged(event->mimeData());
    const bool accepted = AcceptDrag(event);
    // The mark is removed whether or not the drop is accepted.
    dropMarkX_ = -1;
    update();
    if (!accepted || !dragged)
        return;
    // The place has to be found before the list is edited, because its index refers to the order
    // now shown.
    const TDropPlace place = DropPlaceAt(event->position().toPoint());
    std::vector<int32_t> &commands = EditableCommands(Tag);
    // A command from elsewhere is inserted, and the source toolbar's list is not touched here.
    // Within the same toolbar it is moved, so it does not end up there twice.
    if (dragged->fromList || dragged->type != Tag) {
        InsertToolbarCommand(commands, dragged->command, place.Index);
        // A stored width narrower than the new control grows to hold it.
        RaiseToMinimumWidth(GetToolbarManager().CurrentSettings(), Tag,
                            ToolbarMinWidth(commands, Tag, LayoutContext(Tag)));
    } else {
        MoveToolbarCommand(commands, dragged->listIndex, place.Index);
    }
    CommandsChangedLater();
}

// Later fills cover earlier ones, so the order counts: background, border lines, contextual
// stripe, customising frame and finally the drop mark.
void TCommandBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TGuiColors &colors = GuiColors();
    painter.fillRect(rect(), QColorFromRef(colors.ToolbarBackground));
    // Kept at 1 or more, so the lines do not vanish when the line width is 0.
    const int L = std::max(1, ToolbarSizes().LineWidth);
    const QColor line = QColorFromRef(colors.LineBrushColor);
    if (BorderSides & kBorderLeft)
        painter.fillRect(0, 0, L, height(), line);
    if (BorderSides & kBorderRight)
        painter.fillRect(width() - L, 0, L, height(), line);
    if (BorderSides & kBorderTop)
        painter.fillRect(0, 0, width(), L, line);
    const bool names = GetToolbarManager().CurrentSettings().ToolbarNames;
    const bool popupOpen = OverflowShown() && overflow_->height() > 0;
    // In a top band the bottom line is left off when the pop-up is open, or when names are on and
    // the bar has overflow. A bar at the side keeps its line.
    if ((BorderSides & kBorderBottom) && (VerticalBand || !(popupOpen || (names && HasOverflow))))
        painter.fillRect(0, height() - L, width(), L, line);
    if (Contextual && !Customizing()) {
        const int gap = ToolbarMetrics().Gap;
        // The stripe is one gap thick, along the left in a band at the side and along the top
        // otherwise. It gives way to the customising frame, which uses the same edges.
        painter.fillRect(VerticalBand ? QRect(0, 0, gap, height()) : QRect(0, 0, width(), gap),
                         QColorFromRef(kContextualStripe));
    }
    // The customised toolbar is framed: red where an edge drags its size, blue elsewhere;
    // a dragged command shows where it would go.
    if (AcceptsCustomizeDrops()) {
        // One and a half line widths in whole pixels: 1 gives 1, 2 gives 3 and 3 gives 4.
        const int border = std::max(1, 3 * L / 2);
        // InOverflow is passed as InnerBar, so the pop-up of a band at the side gets no red edge,
        // in keeping with OnResizeEdge and OnRowsEdge.
        const TCustomizeBorders borders =
            CustomizeBorders({Tag, ResizeEdgeLeft, VerticalBand, InOverflow});
        const auto edge = [&painter](TBorderColor color, const QRect &band) {
            if (color != TBorderColor::None)
                painter.fillRect(band, color == TBorderColor::Red ? QColor(255, 0, 0)
                                                                  : QColor(0, 0, 255));
        };
        edge(borders.Top, QRect(0, 0, width(), border));
        edge(borders.Bottom, QRect(0, height() - border, width(), border));
        // The sides come after top and bottom, so their colour takes the corners.
        edge(borders.Left, QRect(0, 0, border, height()));
        edge(borders.Right, QRect(width() - border, 0, border, height()));
        // Each box shows its frame, the right edge red: it drags the box's width.
        for (QWidget *control : controls_)
            if (dynamic_cast<TCommandBarComboBox *>(control) != nullptr) {
                // The frame runs one pixel outside the combo, because a child widget paints over
                // the bar within its own area.
                const QRect box = control->geometry().adjusted(-1, -1, 1, 1);
                edge(TBorderColor::Blue, QRect(box.left(), box.top(), box.width(), 1));
                edge(TBorderColor::Blue, QRect(box.left(), box.bottom(), box.width(), 1));
                edge(TBorderColor::Blue, QRect(box.left(), box.top(), 1, box.height()));
                edge(TBorderColor::Red, QRect(box.right(), box.top(), 1, box.height()));
            }
    }
    // Two pixels wide around the mark: for 50 it covers columns 49 and 50. It is one cell high, in
    // the row DropPlaceAt stored.
    if (dropMarkX_ >= 0)
        painter.fillRect(dropMarkX_ - 1, dropMarkY_, 2, ToolbarMetrics().CellSize, Qt::black);
}
