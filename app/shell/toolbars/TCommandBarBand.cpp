/*
 * Fills the band's toolbars from the settings and places them along it. The constructor makes one
 * bar per type, and these stay for the band's whole life. BuildBars refills them and records
 * sizes, then ArrangeBars hands those sizes and the Visible mask to ArrangeBand and applies the
 * answer to the widgets. Scrolling, resizing and revealing a command's bar change FirstShown,
 * Reveal or the band's size and lead back into ArrangeBars. Bit n of Visible stands for toolbar
 * type n throughout. A bar can be in Visible and still be a hidden widget, because it is scrolled
 * out.
 */
#include "app/shell/toolbars/TCommandBarBand.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBarComboBox.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarImageTables.h"
#include "app/shell/toolbars/ToolbarTypes.h"
#include "forms/GuiPalette.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

constexpr size_t kDisplayModeByte = 0;
constexpr size_t kStyleByte = 1;
constexpr size_t kPositionByte = 2;
constexpr int32_t kScrollButtonSize = 24;
constexpr int kFirstContextualType = 10;
constexpr int kLastContextualType = 29;

// Not owned: the band's destructor clears it, so it doesn't outlive the band it points to.
TCommandBarBand *mainBand = nullptr;

} // namespace

// The position byte is checked against bpRight before the cast, so a stored value of 3 or more
// gives bpTop rather than a value outside the enumeration.
TBandPosition GetToolBandPosition()
{
    const auto &bytes = GetOptionsHolder().View.Toolbars;
    if (bytes[kStyleByte] == tsClassic || bytes[kPositionByte] > bpRight)
        return bpTop;
    return static_cast<TBandPosition>(bytes[kPositionByte]);
}

uint8_t GetToolbarDisplayMode()
{
    return GetOptionsHolder().View.Toolbars[kDisplayModeByte];
}

// Bit n stands for type n: 0x3FF sets the ten bits 0 to 9, and the Help toolbar's bit is added to
// them.
uint32_t DefaultBandMask(TToolbarStyle style)
{
    if (style == tsClassic)
        return 1u << kCustomToolbar1;
    return 0x3FFu | (1u << kHelpToolbar);
}

TCommandBarBand *MainCommandBand()
{
    return mainBand;
}

void SetMainCommandBand(TCommandBarBand *band)
{
    mainBand = band;
}

void HideMainToolbarHints()
{
    if (mainBand != nullptr)
        mainBand->HideHints();
}

TCommandBarBand::TCommandBarBand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommandBarBand"));
    // Qt doesn't clear the background for such a widget, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int type = 0; type < kBandBarCount; ++type) {
        auto *bar = new TCommandBar(type, this);
        // Both ends belong to the range: types 10 to 29 are contextual.
        bar->Contextual = type >= kFirstContextualType && type <= kLastContextualType;
        bar->Customizable = type != kBandDocumentBar;
        bar->HasOverflow = type != kBandDocumentBar;
        bar->hide();
        bars_[static_cast<size_t>(type)] = bar;
    }
    // The scroll buttons run through a bar of their own that never shows.
    auto *scrollHost = new TCommandBar(-1, this);
    // Being outside bars_, this bar is skipped by every loop over the toolbars. The band is its
    // parent, so Qt deletes it with the band.
    scrollHost->hide();
    // Replaces the command manager's handler, so a click on a scroll button moves the band instead
    // of running a command.
    scrollHost->ClickHandler = [this](TCommandId command) {
        Scroll(command == kBandScrollForward || command == kBandScrollDown);
    };
    back_ = new TCommandBarButton(*scrollHost, kBandScrollBack, this);
    forward_ = new TCommandBarButton(*scrollHost, kBandScrollForward, this);
    for (TCommandBarButton *button : {back_, forward_}) {
        button->Framed = false;
        button->hide();
    }
}

TCommandBarBand::~TCommandBarBand()
{
    if (mainBand == this)
        mainBand = nullptr;
}

// Sets position_, the bar contents, widths_ and thickness_, and sizes the scroll buttons that
// ArrangeBars measures, so it has to run before the bars are arranged. It fills bars of every
// type, whether or not they are in Visible.
void TCommandBarBand::BuildBars(const TToolbarSettings &settings, TBandPosition position)
{
    position_ = position;
    const bool vertical = position != bpTop;
    const int32_t dpi = ScreenDpi();
    const TToolbarMetrics &metrics = ToolbarMetrics();
    const int32_t bandWidth =
        settings.VerticalBandWidth > 0
            ? settings.VerticalBandWidth
            : DefaultVerticalBandWidth(settings.ButtonSize, settings.CompactSpacing, dpi);
    // A vertical band's thickness is settled here. A top band starts at 0 and grows to its tallest
    // bar in the loop: heights of 60, 66 and 60 give 66, hidden types included.
    thickness_ = vertical ? bandWidth : 0;
    for (int type = 0; type < kBandBarCount; ++type) {
        TCommandBar &bar = Bar(type);
        bar.VerticalBand = vertical;
        bar.TooltipMode = settings.TooltipMode;
        // A vertical bar leaves out the border on the side where the band meets the window's edge,
        // and a top bar leaves out its upper one.
        bar.BorderSides = vertical ? (position == bpLeft ? kBorderTop | kBorderBottom | kBorderRight
                                                         : kBorderTop | kBorderBottom | kBorderLeft)
                                   : kBorderLeft | kBorderRight | kBorderBottom;
        const std::vector<int32_t> &commands = ToolbarCommandList(settings, type);
        if (vertical) {
            const int32_t stored = settings.VerticalRows[static_cast<size_t>(type)];
            const int32_t rows = stored > 0 ? stored : ToolbarTypeInfo(type).VerticalRows;
            bar.BuildControls(commands, 0, bandWidth, rows, type, 0);
        } else {
            const int32_t stored = settings.ToolbarWidths[static_cast<size_t>(type)];
            // A stored width is raised to the minimum, so 40 with a minimum of 60 gives 60; zero
            // or less means the default for the type.
            const int32_t width = stored > 0 ? std::max(stored, ToolbarSizes().MinToolbarWidth)
                                             : GetToolbarDefaultWidth(settings, type, dpi, metrics);
            // Kept apart from the widget's own width because ArrangeBars may resize the bar; the
            // next arrangement must start from the wanted width, not from the last result.
            widths_[static_cast<size_t>(type)] = width;
            bar.BuildControls(commands, 0, width, settings.CommandRows, type, 0);
            thickness_ = std::max(thickness_, bar.height());
        }
    }
    const int32_t scrollSize = ScaleToDpi(kScrollButtonSize, dpi);
    back_->resize(scrollSize, scrollSize);
    forward_->resize(scrollSize, scrollSize);
    // The buttons keep their back and forward commands in either direction and change just the
    // picture. A negative index becomes 0.
    back_->ImageIndex =
        std::max(0, GetCommandImageIndex(vertical ? kBandScrollUp : kBandScrollBack));
    forward_->ImageIndex =
        std::max(0, GetCommandImageIndex(vertical ? kBandScrollDown : kBandScrollForward));
}

int32_t TCommandBarBand::BarSize(int type) const
{
    return position_ == bpTop ? widths_[static_cast<size_t>(type)] : Bar(type).height();
}

// Places the bars for the current Visible, FirstShown and Reveal. With keepWidths a top band's
// bars are moved but not resized, and pop-ups that were open stay closed.
void TCommandBarBand::ArrangeBars(bool keepWidths)
{
    // A nested call, such as from a resize event arriving midway, is dropped rather than queued,
    // so no second pass runs over half-placed bars.
    if (arranging_)
        return;
    arranging_ = true;
    HideHints();
    const bool vertical = position_ != bpTop;
    TBandArrangeInput input;
    for (int type = 0; type < kBandBarCount; ++type)
        input.Sizes[static_cast<size_t>(type)] = BarSize(type);
    input.Visible = Visible;
    // Lengths are measured along the band: its height when vertical, its width at the top.
    input.Along = vertical ? height() : width();
    input.LineWidth = ToolbarSizes().LineWidth;
    input.ScrollButtonSize = back_->width();
    input.Vertical = vertical;
    input.FirstShown = FirstShown;
    input.Reveal = Reveal;
    const TBandArrangement arranged = ArrangeBand(input);
    // ArrangeBand may settle on another first bar than the one asked for; storing it makes the
    // next scroll step start from what is really shown.
    FirstShown = arranged.FirstShown;
    scrolled_ = arranged.Scrolled;
    const int32_t L = input.LineWidth;
    if (scrolled_) {
        const int32_t side = back_->width();
        if (vertical) {
            // The buttons sit at the two ends, centred across the band: a height of 70 and a side
            // of 24 put them at y = 23.
            back_->move((width() - side) / 2, L);
            forward_->move((width() - side) / 2, height() - side - L);
        } else {
            back_->move(0, (height() - side) / 2);
            forward_->move(width() - side, (height() - side) / 2);
        }
        back_->setEnabled(arranged.BackEnabled);
        forward_->setEnabled(arranged.ForwardEnabled);
        back_->show();
        forward_->show();
        // Raised above the bars, which are siblings and could otherwise cover them.
        back_->raise();
        forward_->raise();
    } else {
        back_->hide();
        forward_->hide();
    }
    // Holds back painting until all bars are in place, so the steps between don't flicker.
    setUpdatesEnabled(false);
    for (int type = 0; type < kBandBarCount; ++type) {
        TCommandBar &bar = Bar(type);
        bar.LastInBand = false;
        // In a right band every bar has its resize edge on the left. In a top band just the
        // document bar does, and then only while nothing is scrolled and the Help toolbar is
        // visible.
        bar.ResizeEdgeLeft = vertical ? position_ == bpRight
                                      : (!scrolled_ && type == kBandDocumentBar &&
                                         (Visible >> kBandHelpToolbar) & 1u);
        const size_t t = static_cast<size_t>(type);
        if (!arranged.Shown[t]) {
            bar.HideOverflow();
            bar.hide();
            continue;
        }
        // Read before the bar moves. An open pop-up is then closed and shown again, so that it
        // opens from the bar's new place.
        const bool popupOpen = bar.OverflowShown();
        if (vertical) {
            bar.move(0, arranged.Position[t]);
            bar.resize(width(), bar.height());
        } else {
            bar.move(arranged.Position[t], 0);
            if (!keepWidths)
                bar.resize(arranged.Size[t], bar.height());
            // The shift counts from each control's home place, so arranging repeatedly doesn't add
            // up.
            if (type == kBandHelpToolbar)
                bar.ShiftControls(arranged.HelpShift);
        }
        bar.show();
        if (popupOpen) {
            bar.HideOverflow();
            if (!keepWidths)
                bar.ShowOverflow();
        }
    }
    // Has to follow the loop, since LastShownBar reads the final positions and hidden states.
    if (TCommandBar *last = LastShownBar())
        last->LastInBand = true;
    setUpdatesEnabled(true);
    update();
    // A reveal request holds for one arrangement; left set, it would go into the next one too.
    Reveal = -1;
    arranging_ = false;
}

// Goes by position along the band, not by type number. isHidden tells whether the bar itself was
// hidden, so the result holds even while the band isn't on screen yet. Starting at -1 lets a bar
// at 0 count.
TCommandBar *TCommandBarBand::LastShownBar() const
{
    TCommandBar *last = nullptr;
    int32_t far = -1;
    for (int type = 0; type < kBandBarCount; ++type) {
        TCommandBar &bar = Bar(type);
        const int32_t at = position_ == bpTop ? bar.x() : bar.y();
        if (!bar.isHidden() && at > far) {
            far = at;
            last = &bar;
        }
    }
    return last;
}

void TCommandBarBand::Scroll(bool forward)
{
    if (forward) {
        ++FirstShown;
        // Skips types that aren't visible: with bits 0, 1 and 5 set, a step from 1 lands on 5. The
        // bound is tested first, which keeps the shift below 32.
        while (FirstShown < kBandBarCount - 1 && !((Visible >> FirstShown) & 1u))
            ++FirstShown;
    } else {
        FirstShown = std::max(0, FirstShown - 1);
    }
    ArrangeBars(false);
}

// Goes by the mask and not by what is on screen, so bars scrolled out of view are refreshed as
// well.
void TCommandBarBand::UpdateAllBars()
{
    for (int type = 0; type < kBandBarCount; ++type)
        if ((Visible >> type) & 1u)
            Bar(type).UpdateButtonStates();
}

void TCommandBarBand::CloseCommandBarPopups()
{
    for (TCommandBar *bar : bars_)
        bar->HideOverflow();
}

void TCommandBarBand::HideHints()
{
    for (TCommandBar *bar : bars_)
        bar->HideHint();
}

// Uses the first control found in type order, looking on each bar before its pop-up. Returns false
// for a disabled command or when no visible toolbar holds it.
bool TCommandBarBand::OpenCommandControl(TCommandId command)
{
    if (!IsCommandEnabled(command))
        return false;
    for (int type = 0; type < kBandBarCount; ++type) {
        if (!((Visible >> type) & 1u))
            continue;
        TCommandBar &bar = Bar(type);
        QWidget *control = bar.FindControl(command);
        const bool inPopup = control == nullptr && bar.InnerBar() != nullptr;
        if (inPopup)
            control = bar.InnerBar()->FindControl(command);
        if (control == nullptr)
            continue;
        // The toolbar is visible by the mask but scrolled out, so the band is arranged again to
        // bring it in. This comes before opening the pop-up, because arranging closes pop-ups.
        if (bar.isHidden()) {
            Reveal = type;
            ArrangeBars(true);
        }
        if (inPopup) {
            bar.ShowOverflow();
            bar.InnerBar()->repaint();
        }
        if (auto *combo = dynamic_cast<TCommandBarComboBox *>(control)) {
            // repaint draws at once instead of waiting for the event loop, so the box is up to
            // date before its list opens.
            combo->repaint();
            combo->setFocus(Qt::OtherFocusReason);
            if (combo->isEditable())
                combo->lineEdit()->selectAll();
            combo->showPopup();
        } else if (auto *button = dynamic_cast<TCommandBarButton *>(control)) {
            // A menu button's click is its drop-down; a click would run the command again.
            if (IsMenuButtonCommand(command))
                button->OpenDropDown();
            else
                button->Bar().Click(command);
        }
        return true;
    }
    return false;
}

// Searches as OpenCommandControl does but ignores whether the command is enabled, and changes
// nothing on screen.
bool TCommandBarBand::HasControl(TCommandId command) const
{
    for (int type = 0; type < kBandBarCount; ++type) {
        if (!((Visible >> type) & 1u))
            continue;
        const TCommandBar &bar = Bar(type);
        if (bar.FindControl(command) || (bar.InnerBar() && bar.InnerBar()->FindControl(command)))
            return true;
    }
    return false;
}

// An open menu or list, a shown overflow pop-up, or keyboard focus on a control inside a bar or
// its pop-up form each make the band busy.
bool TCommandBarBand::IsBandIdle() const
{
    if (IsMenuOrDropDownOpen())
        return false;
    const QWidget *focus = QApplication::focusWidget();
    for (TCommandBar *bar : bars_) {
        if (bar->OverflowShown())
            return false;
        if (focus != nullptr && (bar->isAncestorOf(focus) ||
                                 (bar->OverflowForm() && bar->OverflowForm()->isAncestorOf(focus))))
            return false;
    }
    return true;
}

void TCommandBarBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TGuiColors &colors = GuiColors();
    painter.fillRect(rect(), QColorFromRef(colors.ToolbarBackground));
    // At least one pixel, so the line doesn't vanish. It runs along the band's inner edge: right
    // in a left band, left in a right band, and none in a top band.
    const int L = std::max(1, ToolbarSizes().LineWidth);
    const QColor line = QColorFromRef(colors.LineBrushColor);
    if (position_ == bpLeft)
        painter.fillRect(width() - L, 0, L, height(), line);
    else if (position_ == bpRight)
        painter.fillRect(0, 0, L, height(), line);
}

void TCommandBarBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The length along the band may have changed, and with it which bars fit and whether scrolling
    // is needed.
    ArrangeBars(false);
}

void TCommandBarBand::contextMenuEvent(QContextMenuEvent *event)
{
    // The handler is optional, and calling an empty std::function would throw.
    if (ContextMenu)
        ContextMenu(event->globalPos());
}
