/*
 * Paints a toolbar button and turns its mouse events into commands, drop-down menus, colour
 * pop-ups or customize drags. Painting goes into a shared scratch image, then a recoloured copy of
 * it is drawn on the widget with the frame on top. Press, move and release work together through
 * Pressed and pressedAt_, so a click counts when its release lands on the button that took the
 * press. While a menu or drop-down is open, enter and leave events do not touch Hovered; the
 * menu's aboutToHide handler brings it up to date. Companion links the two halves of a split
 * button, which are repainted together.
 */
#include "app/shell/toolbars/TCommandBarButton.h"

#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/toolbars/AdvancedHintWindow.h"
#include "app/shell/toolbars/ButtonFace.h"
#include "app/shell/toolbars/CommandBarContext.h"
#include "app/shell/toolbars/CommandBarCustomizeDrag.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarColorPopup.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "document/TDoc.h"
#include "forms/GuiPalette.h"
#include "foundation/colors/GuiColorScheme.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>

using command_bar::ApplicationActive;
using command_bar::Customizing;
using command_bar::HintOwner;
using command_bar::HintWindowSlot;
using command_bar::MenuOwner;
using command_bar::RunCustomizeDrag;

namespace {

constexpr uint32_t kGreyFrameColor = 0xB0B0B0;
constexpr uint32_t kPressedFrameColor = 0x8B0000;
constexpr uint32_t kBrushFrameColor = 0x0000FF;
constexpr uint32_t kAutoHighlightShown = 0x00FFFF;
constexpr uint32_t kAutoTextShown = 0x000000;
constexpr TCommandId kCmdHighlightButton = 704;
constexpr TCommandId kCmdFontColorButton = 705;

// One scratch image serves all buttons, and its width and height each grow to the largest asked
// for. After a 24x24 and a 60x20 button it measures 60x24, so a caller must clear it and cut out
// its own rectangle. The content lasts only until the next button paints.
QImage &SharedFace(int width, int height)
{
    static QImage face;
    if (face.width() < width || face.height() < height)
        face = QImage(std::max(face.width(), width), std::max(face.height(), height),
                      QImage::Format_RGB32);
    return face;
}

// Follows GetCurrentCharFormat, so the bar under the glyph shows the selection's, the typing or
// the Format Brush colour. Without a target document, or when the format holds the automatic
// colour, a fixed colour per command is returned.
uint32_t ButtonColorValue(TCommandId command)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return command == kCmdHighlightButton ? kAutoHighlightShown : kAutoTextShown;
    const TCharAttrs format = GetCurrentCharFormat(*doc);
    const uint32_t value =
        static_cast<uint32_t>(format[command == kCmdHighlightButton ? caHighlight : caColor]);
    if (value == kFaceAutoColor)
        return command == kCmdHighlightButton ? kAutoHighlightShown : kAutoTextShown;
    return value;
}

} // namespace

TCommandBarButton::TCommandBarButton(TCommandBar &bar, TCommandId command, QWidget *parent)
    : QWidget(parent ? parent : &bar), bar_(bar), command_(command)
{
    const int32_t icon = ToolbarMetrics().IconSize;
    GlyphWidth = icon;
    GlyphHeight = icon;
    setCursor(Qt::PointingHandCursor);
    // Qt does not erase the background first with this attribute, so paintEvent has to cover the
    // whole widget. It does so by drawing an image of the full widget size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TCommandBarButton::SetDown(bool down)
{
    // Only 0 or 1 results, so a mixed state (2) is replaced as well and repainted.
    const uint8_t state = down ? 1 : 0;
    if (State != state) {
        State = state;
        update();
    }
}

void TCommandBarButton::OpenDropDown()
{
    // The menu is made on the first opening and found again as a direct child, so its signal is
    // connected once and its entries are filled in anew each time.
    auto *menu = findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (menu == nullptr) {
        menu = new QMenu(this);
        BindMenuToCommands(menu);
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // Another button may have become the owner by now; its entry must stay.
            if (MenuOwner() == this)
                MenuOwner() = nullptr;
            // Enter and leave events were passed over while the menu was open, so the hover is
            // read from the real pointer position.
            Hovered = underMouse();
            update();
            if (Companion)
                Companion->update();
        });
    }
    // The arrow part stands for its companion's command: the list that opens belongs to that
    // command.
    const TCommandId command = IsArrowPart && Companion ? Companion->Command() : command_;
    GetToolbarManager().CurrentCommand = command;
    if (IsToolbarColorCommand(command))
        return OpenColorPopup(command);
    FillDropDownMenu(*menu, command, DropDownSourcesSlot().Get().Sources());
    UpdateCommandMenu(*menu, false);
    QToolTip::hideText();
    // Set before the repaint, since paintEvent compares MenuOwner() with this button and its
    // companion to draw the pressed frame. popup() returns at once, so the owner is cleared in the
    // aboutToHide handler and not here.
    MenuOwner() = this;
    update();
    menu->popup(mapToGlobal(QPoint(0, height())));
}

void TCommandBarButton::OpenColorPopup(TCommandId command)
{
    QToolTip::hideText();
    // Screen rectangle of the button, joined with its companion's, so that the pop-up is given
    // both halves as one area.
    QRect button(mapToGlobal(QPoint(0, 0)), size());
    if (Companion != nullptr)
        button |= QRect(Companion->mapToGlobal(QPoint(0, 0)), Companion->size());
    // The button may be deleted during the two calls that follow. The guard turns null then, and
    // no member may be read after that.
    QPointer<TCommandBarButton> self(this);
    ShowToolbarColorPopup(command, button);
    if (TCommandBarBand *band = MainCommandBand())
        band->CloseCommandBarPopups();
    if (self.isNull())
        return;
    update();
    if (Companion != nullptr)
        Companion->update();
    // The pointer may still rest on the bar: its pop-up comes back without the delay.
    if (ApplicationActive()) {
        // A button on an overflow pop-up sits on the inner bar; the request has to go to the bar
        // that owns the pop-up.
        TCommandBar &bar = bar_.ParentBar != nullptr ? *bar_.ParentBar : bar_;
        bar.ReopenOverflowAtOnce();
    }
    ReturnFocusToDocument();
}

void TCommandBarButton::paintEvent(QPaintEvent *)
{
    const TToolbarMetrics &m = ToolbarMetrics();
    const bool scrollButton = command_ == kBandScrollBack || command_ == kBandScrollForward;
    const bool customizing = Customizing();
    // Buttons keep their enabled look while startup is pending, and in customize mode, where they
    // are dragged and not run. The band's scroll buttons still work there, so they show their true
    // state.
    const bool looksEnabled =
        isEnabled() || ProgramRunFlags().StartupPending || (customizing && !scrollButton);
    // Hovered alone is not enough: it is frozen while menus are open and would outlast the
    // application losing the activation.
    const bool hovered = Hovered && underMouse() && ApplicationActive();
    const bool captured = QWidget::mouseGrabber() == this || (Pressed && underMouse());
    QImage &face = SharedFace(width(), height());
    face.fill(Qt::white);
    {
        QPainter painter(&face);
        const QRect area(0, 0, width(), height());
        if (PaintHandler) {
            PaintHandler(painter, area);
        } else if (ImageIndex > 0 && !ToolbarImageStrip().isNull()) {
            // The strip holds square tiles side by side: with 16-pixel icons, image 3 starts at x
            // 48. Index 0 means that no picture is drawn.
            const int icon = m.IconSize;
            const QRect tile(ImageIndex * icon, 0, icon, icon);
            QRect target((width() - icon) / 2, (height() - icon) / 2, icon, icon);
            if (Pressed && !IsArrowPart && captured && hovered) {
                // A pressed glyph shrinks to five sixths around the same centre: a 24-pixel icon
                // becomes 20, and on a 30-pixel button its left edge moves from 3 to 5.
                const int shrunk = icon * 5 / 6;
                target = QRect((width() - shrunk) / 2, (height() - shrunk) / 2, shrunk, shrunk);
            }
            painter.drawImage(target, ToolbarImageStrip(), tile);
        }
    }
    TButtonFaceLook look;
    look.Brightness = GetToolbarManager().CurrentSettings().IconBrightness;
    look.LooksEnabled = looksEnabled;
    // State is capped at the last hatch used here, so that a larger value cannot leave the enum.
    look.Hatch = static_cast<TFaceHatch>(std::min<uint8_t>(State, fhStripes));
    look.LineWidth = ToolbarSizes().LineWidth;
    look.RingWidth = m.HatchRing;
    look.Dark = GuiColors().Dark;
    look.Tint = CurrentGuiBaseColor();
    look.FramelessHover = !Framed && hovered;
    look.FramelessPressed = !Framed && captured;
    // The scratch image may be larger than this button, so its own part is copied out before it is
    // recoloured.
    QImage region = face.copy(0, 0, width(), height());
    RecolorButtonFace(region, look);
    // Drawn after the recolouring, which would otherwise change the very colour the bar has to
    // show.
    if ((command_ == kCmdHighlightButton || command_ == kCmdFontColorButton) && looksEnabled &&
        !customizing && !IsArrowPart) {
        const int icon = m.IconSize;
        DrawFaceColorBar(region, (width() - icon) / 2, (height() - icon) / 2, icon,
                         ButtonColorValue(command_), look.LineWidth);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, region);
    const int L = std::max(1, ToolbarSizes().LineWidth);
    // drawRect reaches one pen width beyond its rectangle. With a 30-pixel button and L of 1 the
    // frame is 29 wide and its lines cover pixels 0 to 29.
    const QRect frame = rect().adjusted(0, 0, -L, -L);
    painter.setBrush(Qt::NoBrush);
    // Comes before the Framed test, so a command on the brush's list is marked on frameless
    // buttons too.
    const bool brushMark = GetCommandManager().MouseMode() == mmFormatBrush && !customizing &&
                           !IsArrowPart && GetCommandManager().InFormatBrushList(command_);
    if (brushMark) {
        painter.setPen(
            QPen(QColorFromRef(kBrushFrameColor), L, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(frame);
        painter.drawRect(frame.adjusted(L, L, -L, -L));
        return;
    }
    if (!Framed)
        return;
    const bool menuOpen = MenuOwner() == this || (Companion && MenuOwner() == Companion);
    // Rising priority: the resting colour, then hover, then pressed or menu open. Without
    // GreyFrame the resting frame has the background's colour and cannot be told from it.
    uint32_t color = GreyFrame ? kGreyFrameColor : GuiColors().ToolbarBackground;
    if ((Pressed && captured) || menuOpen)
        color = kPressedFrameColor;
    else if (looksEnabled && hovered)
        color = QWidget::mouseGrabber() == nullptr ? GuiColors().HoverFrameColor : color;
    painter.setPen(QPen(QColorFromRef(color), L));
    painter.drawRect(frame);
    if (Pressed && captured && hovered) {
        painter.setPen(QPen(QColorFromRef(GuiColors().LineColor), L));
        painter.drawRect(frame.adjusted(L, L, -L, -L));
    }
}

void TCommandBarButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (IsMenuOrDropDownOpen())
        return;
    Hovered = true;
    // Separators have a hint only in customize mode, and the arrow part leaves hints to its main
    // button.
    if (!IsArrowPart && (command_ != kCmdToolbarSeparator || Customizing()))
        bar_.NoteHover(this, command_);
    update();
}

void TCommandBarButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (IsMenuOrDropDownOpen())
        return;
    Hovered = false;
    bar_.HideHint();
    update();
}

void TCommandBarButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        Pressed = true;
        pressedAt_ = event->position().toPoint();
    }
    bar_.HideHint();
    update();
}

void TCommandBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressed is cleared for the release of any mouse button and before every early return, so no
    // path leaves the button looking pressed.
    const bool wasPressed = Pressed;
    Pressed = false;
    const bool over = rect().contains(event->position().toPoint());
    update();
    if (!wasPressed || event->button() != Qt::LeftButton || !over || !isEnabled())
        return;
    // In customize mode a drop-down button falls through to the bar's Click like a plain one.
    if (HasDropDown && !Customizing()) {
        Hovered = true;
        OpenDropDown();
        return;
    }
    if (command_ == kCmdToolbarSeparator || command_ == kCmdToolbarRowBreak)
        return;
    bar_.Click(command_);
}

void TCommandBarButton::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Mouse tracking also sends moves without a button held; Pressed filters them out. With a drag
    // distance of 10, a move of 6 right and 4 down starts the drag.
    if (!Pressed || !Customizing() || IsArrowPart ||
        (event->position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return;
    // Entries of a bar with HintAtPointer can be dragged out even though that bar accepts no drops
    // itself.
    const bool fromList = bar_.HintAtPointer;
    if (fromList || bar_.AcceptsCustomizeDrops())
        StartCustomizeDrag();
}

void TCommandBarButton::StartCustomizeDrag()
{
    // Cleared before the drag runs, so that later moves do not start a second one and the release
    // is not taken as a click.
    Pressed = false;
    RunCustomizeDrag(*this, bar_, ListIndex, command_, [this](bool down) {
        SetDown(down);
        if (Companion)
            Companion->SetDown(down);
    });
}

bool TCommandBarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        TCommandBar &owner = HintOwner(bar_);
        const bool advancedShown = HintWindowSlot() && HintWindowSlot()->ShownFor() == &owner;
        if (advancedShown || !ToolbarBriefHintAllowed(owner.TooltipMode) ||
            IsMenuOrDropDownOpen()) {
            // Returning true without calling the base class keeps Qt from showing its own tooltip.
            event->ignore();
            return true;
        }
    }
    return QWidget::event(event);
}
