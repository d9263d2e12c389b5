/*
 * Builds, paints and runs the toolbars with their buttons, combo boxes, overflow pop-up, hints and
 * customize mode. BuildControls has LayoutCommandBar compute the places, PlaceControls makes the
 * widgets, and commands that do not fit go to an inner TCommandBar in the pop-up. A timer in each
 * bar drives the pop-up and the delayed hint. Clicks pass through TCommandBar::Click; drags edit
 * the toolbar settings or report through the hook functions, and the rebuild waits until the mouse
 * event is over, because it deletes the controls.
 */
#include "app/TCommandBar.h"

#include "app/ButtonFace.h"
#include "app/CommandNames.h"
#include "app/CustomizeBorders.h"
#include "app/MainPendingFlags.h"
#include "app/MenuBinding.h"
#include "app/TCommandBarBand.h"
#include "app/TCommandManager.h"
#include "app/TMainForm.h"
#include "app/TToolbarManager.h"
#include "app/ToolbarCategoryText.h"
#include "app/ToolbarColorPopup.h"
#include "app/ToolbarComboPreview.h"
#include "app/ToolbarCombos.h"
#include "app/ToolbarImageStrip.h"
#include "app/ToolbarImageTables.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "docwindow/THotKeyManager.h"
#include "forms/GuiPalette.h"
#include "forms/TRichViewer.h"
#include "foundation/GuiColorScheme.h"
#include "foundation/ScreenUnits.h"
#include "foundation/SystemMetrics.h"
#include "foundation/TextArgs.h"
#include "foundation/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "services/TDocDispatcher.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>

namespace {

// Pop-ups and hints are checked at this interval, so they can come up to about 50 ms after their
// delay has run out.
constexpr int kBarTimerMs = 50;
constexpr int kCategoryMargin = 4;
constexpr uint32_t kGreyFrameColor = 0xB0B0B0;
constexpr uint32_t kPressedFrameColor = 0x8B0000;
constexpr uint32_t kBrushFrameColor = 0x0000FF;
constexpr uint32_t kContextualStripe = 0x9080FF; // (255, 128, 144)
constexpr uint32_t kAutoHighlightShown = 0x00FFFF;
constexpr uint32_t kAutoTextShown = 0x000000;
constexpr TCommandId kCmdUndoButton = 3840;
constexpr TCommandId kCmdRedoButton = 3860;
constexpr TCommandId kCmdHighlightButton = 704;
constexpr TCommandId kCmdFontColorButton = 705;
// The arrow part with this id stays enabled even when the command itself is disabled.
constexpr TCommandId kAlwaysEnabledArrow = 1260;
// Combo boxes with ids from here to the last one, both included, are the ones UpdateButtonStates
// enables and refreshes.
constexpr TCommandId kFirstComboCommand = 200000;
constexpr TCommandId kLastComboCommand = 300000;

// The button whose drop-down menu is open, or null. The guarded pointer turns null by itself if a
// rebuild deletes the button.
QPointer<TCommandBarButton> &MenuOwner()
{
    static QPointer<TCommandBarButton> owner;
    return owner;
}

// One of the program's windows has the activation (the state the platform reports may
// come later than the window's own activation).
bool ApplicationActive()
{
    return QApplication::activeWindow() != nullptr ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool Customizing()
{
    return GetCommandManager().CustomizingToolbars();
}

// A child widget's own geometry is relative to its parent, so the corner is mapped to the screen
// before it is compared with the pointer.
QRect ScreenRect(const QWidget &w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// The one advanced hint window of the program, with the bar it shows for.
class AdvancedHintWindow : public QWidget
{
public:
    AdvancedHintWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowStaysOnTopHint),
          viewer_(new TRichViewer(this))
    {
        setObjectName(QStringLiteral("CommandBarExtHint"));
        // Named, so that it is not taken for the main window by its class name.
        setWindowTitle(QStringLiteral("Command hint"));
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    void ShowFor(TCommandBar &bar, TCommandId command, QPoint pointer)
    {
        const TToolbarSizes &sizes = ToolbarSizes();
        const int gap = sizes.HintGap;
        const TCommandHint hint = BuildCommandHint(command);
        // The help context is lent to the hot key manager while the hint is shown; HideHint sets
        // it back to 0.
        if (HotKeyManagerExists())
            GetHotKeyManager().HintHelpContext = hint.helpContext;
        // The text wraps at the full width first: the viewer still has the width the
        // previous hint was fitted to, and a hidden widget is not laid out on resize.
        viewer_->resize(sizes.AdvancedHintWidth, 1);
        viewer_->SetText(QString::fromUtf8(hint.text));
        viewer_->FitWidth(TRichViewer::kMargin + sizes.AdvancedHintMinWidth);
        // The height is asked for after the width is settled, because the wrapping decides how
        // many lines there are.
        viewer_->resize(viewer_->width(), viewer_->TextHeight());
        viewer_->move(1, 1);
        // One pixel on each side is left for the frame that paintEvent draws.
        resize(viewer_->width() + 2, viewer_->height() + 2);
        bar_ = &bar;
        const QRect area = bar.screen() ? bar.screen()->availableGeometry() : QRect();
        const QRect barRect = ScreenRect(bar);
        // The hint goes right of the bar, or to its left if it would cross the screen's edge. For
        // a bar from x 100 to 299, a gap of 4 and a hint 300 wide, x is 303; on a screen from 0 to
        // 500 that is too far, so 100 - 4 - 300 = -204 is tried and the limit below makes it 0.
        int x = bar.HintAtPointer ? pointer.x() : barRect.right() + gap;
        if (x + width() > area.right())
            x = barRect.left() - gap - width();
        x = std::max(x, area.left());
        int y = barRect.top() + (bar.HintAtPointer ? 0 : barRect.height() + gap);
        if (bar.HintAtPointer)
            y = pointer.y() + gap * 4;
        // A hint that would be cut off at the lower edge of the screen goes above the bar instead.
        if (y + height() > area.bottom())
            y = barRect.top() - gap - height();
        move(x, y);
        show();
        raise();
    }

    void HideHint()
    {
        if (HotKeyManagerExists())
            GetHotKeyManager().HintHelpContext = 0;
        bar_ = nullptr;
        hide();
    }

    // Null while the window is hidden or after its bar was deleted, so a caller can simply compare
    // the result with its own bar.
    TCommandBar *ShownFor() const { return isVisible() ? bar_.data() : nullptr; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor(118, 118, 118));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TRichViewer *viewer_;
    QPointer<TCommandBar> bar_;
};

// Kept apart from HintWindow, so that code can ask whether the window exists without creating it.
AdvancedHintWindow *&HintWindowSlot()
{
    static AdvancedHintWindow *window = nullptr;
    return window;
}

AdvancedHintWindow &HintWindow()
{
    AdvancedHintWindow *&window = HintWindowSlot();
    if (window == nullptr) {
        window = new AdvancedHintWindow;
        // The window is deleted while the application object still exists, as a widget must not
        // outlive it. The emptied slot tells later callers that there is no hint window.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete HintWindowSlot();
            HintWindowSlot() = nullptr;
        });
    }
    return *window;
}

// The single window under an open pop-up that names its toolbar, when toolbar names are on.
class CategoryWindow : public QWidget
{
public:
    CategoryWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("CommandBarCatHint"));
        // Named, so that it is not taken for the main window by its class name.
        setWindowTitle(QStringLiteral("Toolbar name"));
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    void ShowUnder(const TCommandBar &bar, const QRect &popup)
    {
        text_ = QString::fromUtf8(ToolbarCategoryText(
            bar.Tag,
            GatherCategoryCounts(GetActiveDocument(), GetCommandManager().CustomizingToolbars())));
        // Carriage returns become line feeds, which Qt's text layout takes as line breaks.
        text_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QRect area = bar.screen() ? bar.screen()->availableGeometry() : QRect();
        const QFontMetrics metrics(font());
        // Wraps the text in the space between the pop-up's left edge and the right edge of the
        // screen, at least one pixel wide; the height of 10000 is just ample room to measure in.
        const QRect measured = metrics.boundingRect(
            QRect(0, 0, std::max(1, area.right() - popup.left()), 10000), Qt::TextWordWrap, text_);
        const int width = std::max(measured.width() + 2 * kCategoryMargin, popup.width());
        int left = popup.left();
        // Moves left by the part that sticks out: left 900, width 200 and a screen edge at 1000
        // give 800. The left edge of the screen is applied afterwards and wins for a very wide
        // text.
        if (!area.isNull() && left + width > area.right())
            left -= left + width - area.right();
        if (!area.isNull())
            left = std::max(left, area.left());
        // QRect counts its bottom row as inside, so one more pixel makes the name window touch the
        // pop-up without covering it.
        setGeometry(left, popup.bottom() + 1, width, measured.height() + 2 * kCategoryMargin);
        bar_ = &bar;
        show();
        raise();
        update();
    }

    const TCommandBar *ShownFor() const { return isVisible() ? bar_ : nullptr; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        painter.setPen(Qt::gray);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.setPen(Qt::black);
        painter.drawText(
            rect().adjusted(kCategoryMargin, kCategoryMargin, -kCategoryMargin, -kCategoryMargin),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
    }

private:
    QString text_;
    const TCommandBar *bar_ = nullptr;
};

CategoryWindow &Category()
{
    static CategoryWindow *window = nullptr;
    if (window == nullptr) {
        window = new CategoryWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete window;
            window = nullptr;
        });
    }
    return *window;
}

// The bar whose hint a control's hover records: an inner bar's parent.
TCommandBar &HintOwner(TCommandBar &bar)
{
    return bar.InOverflow && bar.ParentBar ? *bar.ParentBar : bar;
}

// One scratch image shared by the buttons' painting. It grows to the largest width and height
// asked for: holding 24 x 24, a request for 40 x 20 makes it 40 x 24. A caller must therefore fill
// it first and copy out its own part.
QImage &SharedFace(int width, int height)
{
    static QImage face;
    if (face.width() < width || face.height() < height)
        face = QImage(std::max(face.width(), width), std::max(face.height(), height),
                      QImage::Format_RGB32);
    return face;
}

// The colour for the bar under a highlight or font colour button. The automatic value, and the
// case without a document, are shown as one fixed colour per button, since the bar needs a real
// colour to draw.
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

constexpr char kCommandMime[] = "application/x-quillmar-toolbar-command";

// What a dragged control carries: where it comes from and which entry it is.
struct DraggedCommand
{
    // Set for a command taken from the list of commands: dropping it inserts a copy, and nothing
    // is taken away at the source.
    bool fromList = false;
    // A value of 0 or more names the source toolbar, the one whose list loses the command when it
    // is dropped outside.
    int type = -1;
    int32_t listIndex = 0;
    TCommandId command = 0;
};

QByteArray EncodeDragged(const DraggedCommand &d)
{
    // Entry 5 of toolbar 3 with command 704 becomes "0 3 5 704"; DecodeDragged relies on this
    // order and on the single blanks.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(d.fromList))
        .arg(d.type)
        .arg(d.listIndex)
        .arg(d.command)
        .toLatin1();
}

std::optional<DraggedCommand> DecodeDragged(const QMimeData *mime)
{
    if (mime == nullptr || !mime->hasFormat(QLatin1String(kCommandMime)))
        return std::nullopt;
    const QList<QByteArray> parts = mime->data(QLatin1String(kCommandMime)).split(' ');
    // Data with another number of parts is refused as a whole. A part that is not a number reads
    // as 0.
    if (parts.size() != 4)
        return std::nullopt;
    return DraggedCommand{parts[0] == "1", parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

// The customised toolbar's own command list, copied from its default when it has none.
std::vector<int32_t> &EditableCommands(int type)
{
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    // The type is used as an index, so it must be a real toolbar type and not -1. Call this just
    // before a change, because asking for the list already marks the settings as customized.
    auto &stored = settings.CommandLists[static_cast<size_t>(type)];
    if (!stored)
        stored = ToolbarCommandList(settings, type);
    settings.Customized = true;
    return *stored;
}

// The bars are rebuilt once the drag that changed them has ended.
void CommandsChangedLater()
{
    // The rebuild deletes controls, among them perhaps the one whose event handler is running now,
    // so it waits for the event loop. The hook is tested when the timer fires, as it may have been
    // cleared by then.
    QTimer::singleShot(0, qApp, [] {
        if (ToolbarCommandsChanged())
            ToolbarCommandsChanged()();
    });
}

// Drags a control of the bar (a button or a combo box) in customize mode: onto another
// place or toolbar, or off every toolbar, which removes it.
void RunCustomizeDrag(QWidget &control, TCommandBar &bar, int32_t listIndex, TCommandId command,
                      const std::function<void(bool down)> &setDown)
{
    // A bar with HintAtPointer set is treated as the list of commands, so its controls are copied
    // and stay where they are.
    DraggedCommand dragged{bar.HintAtPointer, bar.Tag, listIndex, command};
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(kCommandMime), EncodeDragged(dragged));
    auto *drag = new QDrag(&control);
    drag->setMimeData(mime);
    drag->setPixmap(control.grab());
    setDown(true);
    // The drag runs an event loop of its own, in which the bars may be rebuilt, so the control and
    // its bar are watched by guarded pointers.
    QPointer<QWidget> self(&control);
    QPointer<TCommandBar> owner(&bar);
    const Qt::DropAction done = drag->exec(Qt::MoveAction | Qt::CopyAction);
    if (self)
        setDown(false);
    // Dropped on no toolbar, away from its own bar: the command leaves the toolbar.
    if (done == Qt::IgnoreAction && !dragged.fromList && dragged.type >= 0) {
        // A drop on the command's old place is refused too and also ends as IgnoreAction. The
        // pointer's position tells that case from a control pulled off the bar.
        const bool overOwnBar =
            owner && owner->rect().contains(owner->mapFromGlobal(QCursor::pos()));
        if (!overOwnBar) {
            RemoveToolbarCommand(EditableCommands(dragged.type), dragged.listIndex);
            CommandsChangedLater();
        }
    }
}

} // namespace

// The type of the toolbar being customized, or -1 for none; AcceptsCustomizeDrops compares each
// bar's Tag with it.
int &CustomizedToolbarType()
{
    static int type = -1;
    return type;
}

// This hook and those below start empty, so the code tests them before each call.
std::function<void(int type)> &ToolbarClickedWhileCustomizing()
{
    static std::function<void(int)> clicked;
    return clicked;
}

std::function<void(int type, int32_t rows)> &VerticalRowsDragged()
{
    static std::function<void(int, int32_t)> dragged;
    return dragged;
}

std::function<void(int32_t width)> &VerticalBandWidthDragged()
{
    static std::function<void(int32_t)> dragged;
    return dragged;
}

std::function<void(int type, int32_t width)> &ToolbarWidthDragged()
{
    static std::function<void(int, int32_t)> dragged;
    return dragged;
}

std::function<void()> &ToolbarCommandsChanged()
{
    static std::function<void()> changed;
    return changed;
}

bool IsMenuOrDropDownOpen()
{
    if (QApplication::activePopupWidget() != nullptr)
        return true;
    // A toolbar combo box with the focus decides by its own dropped-down state; another combo box
    // counts as closed here.
    if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
        if (auto *barCombo = dynamic_cast<TCommandBarComboBox *>(combo))
            return barCombo->IsDroppedDown();
    return false;
}

bool AdvancedHintShown()
{
    return HintWindowSlot() != nullptr && HintWindowSlot()->isVisible();
}

void HideAdvancedHint()
{
    if (HintWindowSlot() != nullptr)
        HintWindowSlot()->HideHint();
}

// ---------------------------------------------------------------------------
// Buttons

TCommandBarButton::TCommandBarButton(TCommandBar &bar, TCommandId command, QWidget *parent)
    : QWidget(parent ? parent : &bar), bar_(bar), command_(command)
{
    const int32_t icon = ToolbarMetrics().IconSize;
    GlyphWidth = icon;
    GlyphHeight = icon;
    setCursor(Qt::PointingHandCursor);
    // paintEvent covers the whole button, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TCommandBarButton::SetDown(bool down)
{
    const uint8_t state = down ? 1 : 0;
    if (State != state) {
        State = state;
        update();
    }
}

// The menu is made on the first opening, stays a direct child of the button and is filled anew
// each time. An arrow part opens the menu of the button it belongs to, found through Companion;
// colour commands go to their own pop-up instead.
void TCommandBarButton::OpenDropDown()
{
    auto *menu = findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (menu == nullptr) {
        menu = new QMenu(this);
        BindMenuToCommands(menu);
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (MenuOwner() == this)
                MenuOwner() = nullptr;
            // Enter and leave events are ignored while a menu is open, so the hover state is read
            // from the pointer when the menu closes.
            Hovered = underMouse();
            update();
            if (Companion)
                Companion->update();
        });
    }
    const TCommandId command = IsArrowPart && Companion ? Companion->Command() : command_;
    GetToolbarManager().CurrentCommand = command;
    if (IsToolbarColorCommand(command))
        return OpenColorPopup(command);
    FillDropDownMenu(*menu, command,
                     TCommandBar::DropDownSources() ? TCommandBar::DropDownSources()()
                                                    : TDropDownSources{});
    UpdateCommandMenu(*menu, false);
    QToolTip::hideText();
    // MouseOverOwnMenu recognises the bar's own menu by this owner, and paintEvent uses it to draw
    // the button and its arrow as pressed.
    MenuOwner() = this;
    update();
    menu->popup(mapToGlobal(QPoint(0, height())));
}

void TCommandBarButton::OpenColorPopup(TCommandId command)
{
    QToolTip::hideText();
    // The button and its arrow part are joined into one rectangle, so the pop-up is given the
    // whole control to stand against.
    QRect button(mapToGlobal(QPoint(0, 0)), size());
    if (Companion != nullptr)
        button |= QRect(Companion->mapToGlobal(QPoint(0, 0)), Companion->size());
    QPointer<TCommandBarButton> self(this);
    ShowToolbarColorPopup(command, button);
    if (TCommandBarBand *band = MainCommandBand())
        band->CloseCommandBarPopups();
    // The bars may have been rebuilt while the colours were open, which deletes this button; no
    // member may be touched before this test.
    if (self.isNull())
        return;
    update();
    if (Companion != nullptr)
        Companion->update();
    // The pointer may still rest on the bar: its pop-up comes back without the delay.
    if (ApplicationActive()) {
        // A button inside the pop-up belongs to the inner bar, but the timing that reopens the
        // pop-up is the parent's.
        TCommandBar &bar = bar_.ParentBar != nullptr ? *bar_.ParentBar : bar_;
        bar.ReopenOverflowAtOnce();
    }
    ReturnFocusToDocument();
}

// Paints in stages: the glyph goes on white into the shared image, RecolorButtonFace gives it the
// colours of the current look, and the colour bar, brush mark and frame come last so that they
// keep their own colours.
void TCommandBarButton::paintEvent(QPaintEvent *)
{
    const TToolbarMetrics &m = ToolbarMetrics();
    const bool scrollButton = command_ == kBandScrollBack || command_ == kBandScrollForward;
    const bool customizing = Customizing();
    // While customizing, disabled commands look usable because they can still be dragged. The
    // band's scroll buttons are left out of this and show their real state.
    const bool looksEnabled =
        isEnabled() || ProgramRunFlags().StartupPending || (customizing && !scrollButton);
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
            const int icon = m.IconSize;
            // The strip holds the glyphs side by side: with icons of 24 pixels, image 3 starts at
            // x 72. Index 0 draws no glyph, and PlaceControls raises a negative index to 0.
            const QRect tile(ImageIndex * icon, 0, icon, icon);
            QRect target((width() - icon) / 2, (height() - icon) / 2, icon, icon);
            if (Pressed && !IsArrowPart && captured && hovered) {
                // A pressed glyph shrinks to five sixths, from 24 to 20 pixels, and stays centred.
                const int shrunk = icon * 5 / 6;
                target = QRect((width() - shrunk) / 2, (height() - shrunk) / 2, shrunk, shrunk);
            }
            painter.drawImage(target, ToolbarImageStrip(), tile);
        }
    }
    TButtonFaceLook look;
    look.Brightness = GetToolbarManager().CurrentSettings().IconBrightness;
    look.LooksEnabled = looksEnabled;
    // State is capped before the cast, so a larger number still gives a hatch that exists.
    look.Hatch = static_cast<TFaceHatch>(std::min<uint8_t>(State, fhStripes));
    look.LineWidth = ToolbarSizes().LineWidth;
    look.RingWidth = m.HatchRing;
    look.Dark = GuiColors().Dark;
    look.Tint = CurrentGuiBaseColor();
    look.FramelessHover = !Framed && hovered;
    look.FramelessPressed = !Framed && captured;
    // The shared image may be larger than this button, so just the button's own part is recoloured
    // and drawn.
    QImage region = face.copy(0, 0, width(), height());
    RecolorButtonFace(region, look);
    if ((command_ == kCmdHighlightButton || command_ == kCmdFontColorButton) && looksEnabled &&
        !customizing && !IsArrowPart) {
        const int icon = m.IconSize;
        // Drawn after the recolouring, so the bar shows the document's real colour and not a
        // tinted one.
        DrawFaceColorBar(region, (width() - icon) / 2, (height() - icon) / 2, icon,
                         ButtonColorValue(command_), look.LineWidth);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, region);
    const int L = std::max(1, ToolbarSizes().LineWidth);
    // An outline is drawn one pen width beyond the rectangle's size, so the right and lower sides
    // are pulled in to stay on the button.
    const QRect frame = rect().adjusted(0, 0, -L, -L);
    painter.setBrush(Qt::NoBrush);
    const bool brushMark = GetCommandManager().MouseMode() == mmFormatBrush && !customizing &&
                           !IsArrowPart && GetCommandManager().InFormatBrushList(command_);
    // Commands that belong to the Format Brush get a double frame while it is on, even on a button
    // without a frame, and this replaces the normal one.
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
    uint32_t color = GreyFrame ? kGreyFrameColor : GuiColors().ToolbarBackground;
    // A press or an open menu outranks the hover, and the hover frame is left out while some
    // widget holds the mouse.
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
    // Arrow parts record no hint, and separators do so just in customize mode, where they can be
    // dragged.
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
        // The start point from which mouseMoveEvent measures whether the press has become a drag.
        pressedAt_ = event->position().toPoint();
    }
    bar_.HideHint();
    update();
}

void TCommandBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = Pressed;
    Pressed = false;
    const bool over = rect().contains(event->position().toPoint());
    update();
    // A click needs the press and the release of the left button on the same enabled button;
    // dragging off it before the release cancels the command.
    if (!wasPressed || event->button() != Qt::LeftButton || !over || !isEnabled())
        return;
    // In customize mode a drop-down button skips its menu and reaches Click, which can then choose
    // the toolbar.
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
    // Below Qt's drag distance a shaky press remains a click. An arrow part starts no drag, since
    // it is not a command entry of its own.
    if (!Pressed || !Customizing() || IsArrowPart ||
        (event->position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return;
    // Drags start in the list of commands or on the toolbar being customized; buttons of other
    // bars stay put.
    const bool fromList = bar_.HintAtPointer;
    if (fromList || bar_.AcceptsCustomizeDrops())
        StartCustomizeDrag();
}

void TCommandBarButton::StartCustomizeDrag()
{
    // The release that ends a drag does not come back to this button, so the press is ended here.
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
        // Reporting the event as handled, without the base class, keeps Qt's small tooltip away
        // while the advanced hint is up, a menu is open or the mode has no brief hints.
        if (advancedShown || !ToolbarBriefHintAllowed(owner.TooltipMode) ||
            IsMenuOrDropDownOpen()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// Combo boxes

TCommandBarComboBox::TCommandBarComboBox(TCommandBar &bar, TCommandId command, bool listMode)
    : QComboBox(&bar), bar_(bar), command_(command)
{
    setObjectName(QStringLiteral("BarCombo%1").arg(command));
    // In the list of commands the box is a mere sample: it gets its name as the one entry and no
    // connections. The outline level is picked from its list and cannot be typed.
    const bool editable = !listMode && command != kComboOutlineLevel;
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // In customize mode the box is dragged like a button instead of being used.
    installEventFilter(this);
    // Mouse events over the text go to the inner edit and not to the box, so the edit needs the
    // filter as well.
    if (QLineEdit *edit = lineEdit())
        edit->installEventFilter(this);
    if (listMode) {
        addItem(QString::fromUtf8(GetCommandName(command, 0)));
        setCurrentIndex(0);
        return;
    }
    Fill();
    // Enter in the edit also activates the item it names: the input is taken once.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!filling_ && !entered_)
            Take();
        entered_ = false;
    });
    if (QLineEdit *edit = lineEdit()) {
        edit->setObjectName(QStringLiteral("BarComboEdit%1").arg(command_));
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (filling_)
                return;
            entered_ = true;
            Take();
            // Cleared later in case Enter activated no item. A mark left standing would make the
            // next pick from the list go unheard.
            QTimer::singleShot(0, this, [this] { entered_ = false; });
        });
    }
}

// The zoom list follows the view mode and the style list the document; the fonts,
// sizes and levels are filled once.
bool TCommandBarComboBox::NeedsRefill(const TDoc *doc) const
{
    if (command_ != kComboZoom && command_ != kComboStyle)
        return count() == 0;
    const std::vector<TComboItem> wanted = ToolbarComboItems(command_, doc);
    // Equal counts are settled first, which lets the loop below index the wanted items by the
    // box's own count.
    if (int(wanted.size()) != count())
        return true;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).toStdU16String() != wanted[size_t(i)].Text)
            return true;
    return false;
}

// filling_ keeps the handlers from taking these changes for user input. Clearing the box also
// empties its edit, so the text is saved before and put back after.
void TCommandBarComboBox::Fill()
{
    filling_ = true;
    const QString text = currentText();
    clear();
    for (const TComboItem &item : ToolbarComboItems(command_, GetCommandTargetDoc()))
        addItem(QString::fromStdU16String(item.Text), item.Value);
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(text);
    filling_ = false;
}

void TCommandBarComboBox::Take()
{
    TComboState state;
    state.Command = command_;
    state.Text = currentText().toStdU16String();
    const int index = findText(currentText(), Qt::MatchFixedString);
    // The search ignores case, so typing "arial" finds "Arial", but in an editable box that still
    // counts as free text. Just an exact match brings the item's value along.
    if (index >= 0 && (!isEditable() || itemText(index) == currentText()))
        state.SelectedValue = itemData(index).toInt();
    state.FormatBrush = GetCommandManager().MouseMode() == mmFormatBrush;
    TDoc *doc = GetCommandTargetDoc();
    state.SelectionHasSize = doc != nullptr && !ToolbarComboText(kComboFontSize, *doc).empty();
    if (GetCommandTargetDoc() == nullptr)
        return;
    // The document takes the keyboard again, as after a menu command. The list's window
    // took the activation away from the frame, and the document area with it.
    if (lineEdit() != nullptr)
        lineEdit()->clearFocus();
    // The text was read into state before this point, because Refresh may replace it as soon as
    // the edit has lost the focus.
    clearFocus();
    ReturnFocusToDocument();
    GetToolbarManager().ComboChange(state);
}

// Acts in customize mode, where it swallows presses, moves and releases so that the box neither
// opens nor takes text. A left press starts one of two things: customizePress_ marks a possible
// drag of the box, resizeFrom_ a change of its width with the starting width as its value.
bool TCommandBarComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!Customizing())
        return QComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        customizePress_ = mouse->button() == Qt::LeftButton;
        // Screen coordinates, because events of the box and of its inner edit both arrive here and
        // their local origins differ.
        pressedAt_ = mouse->globalPosition().toPoint();
        // The right edge of a box on the customised toolbar changes its width; a double
        // click there gives it back its default width.
        const bool onEdge = bar_.AcceptsCustomizeDrops() &&
                            mapFromGlobal(pressedAt_).x() >= width() - ComboResizeEdge();
        if (customizePress_ && onEdge) {
            customizePress_ = false;
            if (event->type() == QEvent::MouseButtonDblClick)
                StoreCustomizedWidth(0);
            else
                resizeFrom_ = width();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (resizeFrom_ >= 0) {
            // A box 120 wide, pressed at x 500 and pulled to 530, asks for 150; the range check
            // below may still limit that.
            const int32_t wanted =
                resizeFrom_ + mouse->globalPosition().toPoint().x() - pressedAt_.x();
            const int32_t scrollBar = SystemMetrics().verticalScrollBarWidth;
            resize(ComboWidthInRange(wanted, scrollBar, GetToolbarManager().Screen().Width),
                   height());
            QToolTip::showText(mouse->globalPosition().toPoint(),
                               QStringLiteral("%1 pixels").arg(width()), this);
            return true;
        }
        if (customizePress_ && (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() >=
                                   QApplication::startDragDistance()) {
            customizePress_ = false;
            if (bar_.HintAtPointer || bar_.AcceptsCustomizeDrops())
                RunCustomizeDrag(*this, bar_, ListIndex, command_, [](bool) {});
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        customizePress_ = false;
        if (resizeFrom_ >= 0) {
            const bool changed = width() != resizeFrom_;
            resizeFrom_ = -1;
            QToolTip::hideText();
            // A plain click on the edge changes nothing, so it stores no width and causes no
            // rebuild.
            if (changed)
                StoreCustomizedWidth(width());
        }
        return true;
    default:
        return QComboBox::eventFilter(watched, event);
    }
}

// The width goes into the settings (0: the default), the toolbar's stored width grows to
// hold the box, and the bars are built again after the mouse event.
void TCommandBarComboBox::StoreCustomizedWidth(int32_t newWidth)
{
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    SetToolbarControlWidth(settings, bar_.Tag, command_, newWidth);
    // Comes after the new width is stored, since MinimumWidth is computed from the settings and
    // would otherwise use the old one.
    RaiseToMinimumWidth(settings, bar_.Tag, bar_.MinimumWidth());
    settings.Customized = true;
    CommandsChangedLater();
}

// Brings the box in line with the document, but not while the user types in it or has its list
// open. The items are refilled before the text is looked up, as the lookup goes by their texts.
void TCommandBarComboBox::Refresh()
{
    const bool editing = lineEdit() != nullptr && lineEdit()->hasFocus();
    if (editing || droppedDown_)
        return;
    TDoc *doc = GetCommandTargetDoc();
    if (NeedsRefill(doc))
        Fill();
    filling_ = true;
    const std::u16string text = doc ? ToolbarComboText(command_, *doc) : std::u16string();
    const QString shown = QString::fromStdU16String(text);
    if (isEditable()) {
        if (currentText() != shown) {
            setEditText(shown);
            lineEdit()->setCursorPosition(0); // a long name shows its start
        }
    } else {
        // A text that is not in the list gives -1, which leaves the box without a choice.
        const int index = text.empty() ? -1 : findText(shown);
        if (currentIndex() != index)
            setCurrentIndex(index);
    }
    filling_ = false;
}

void TCommandBarComboBox::showPopup()
{
    bar_.HideHint();
    // Set before the list opens, so that Refresh leaves the items alone from then on.
    droppedDown_ = true;
    QComboBox::showPopup();
    if (!HasComboPreview(command_))
        return;
    // Made on the first opening and kept; later openings just point it at the current item.
    if (preview_ == nullptr) {
        preview_ = new TToolbarComboPreview(*this, command_);
        connect(this, &QComboBox::highlighted, preview_,
                [this](int index) { preview_->ShowFor(index); });
    }
    preview_->ShowFor(currentIndex());
}

void TCommandBarComboBox::hidePopup()
{
    QComboBox::hidePopup();
    droppedDown_ = false;
    if (preview_ != nullptr)
        preview_->hide();
    // The list's window had the activation. It goes back to the main window if the box sits there,
    // and not if the box is in the overflow pop-up, which is a window of its own.
    if (TMainForm *main = GetMainForm(); main != nullptr && window() == main)
        main->activateWindow();
}

void TCommandBarComboBox::enterEvent(QEnterEvent *event)
{
    QComboBox::enterEvent(event);
    if (!droppedDown_ && !IsMenuOrDropDownOpen())
        bar_.NoteHover(this, command_);
}

void TCommandBarComboBox::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    if (!IsMenuOrDropDownOpen())
        bar_.HideHint();
}

// ---------------------------------------------------------------------------
// The bar

TCommandBar::TCommandBar(int tag, QWidget *parent) : QWidget(parent), Tag(tag)
{
    setObjectName(QStringLiteral("CommandBar%1").arg(tag));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);   // commands dragged while the toolbars are customised
    setMouseTracking(true); // the resize cursor over the customised toolbar's border
    timerId_ = startTimer(kBarTimerMs);
}

TCommandBar::~TCommandBar()
{
    if (HintWindowSlot() && HintWindowSlot()->ShownFor() == this)
        HideAdvancedHint();
    // The pop-up is a child of the window and not of this bar, so Qt would not delete it along
    // with the bar.
    delete overflow_;
}

// Activates the frame first, then its current document and that document's widget, so the keyboard
// ends in the text. With no document open, the frame alone is activated.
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

void TCommandBar::ReopenOverflowAtOnce()
{
    // The timing is told that the pointer has been here for long, and the step runs now instead of
    // at the next tick.
    overflowTiming_.EnteredLongAgo();
    OverflowStep();
}

int32_t TCommandBar::MinimumWidth() const
{
    // Computed from the stored commands and widths, not from the controls on screen, so it is
    // right even before the bar is rebuilt.
    return ToolbarMinWidth(ToolbarCommandList(GetToolbarManager().CurrentSettings(), Tag), Tag,
                           LayoutContext(Tag));
}

// Milliseconds since the first call, cut to 32 bits. The function is returned by reference, so
// another clock can be put in its place.
std::function<uint32_t()> &TCommandBar::TickSource()
{
    static std::function<uint32_t()> source = [] {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return static_cast<uint32_t>(clock.elapsed());
    };
    return source;
}

std::function<TDropDownSources()> &TCommandBar::DropDownSources()
{
    static std::function<TDropDownSources()> sources;
    return sources;
}

// Gathers all that the layout asks of a bar into one record. The two functions in it copy the
// toolbar type and the font metrics, so they do not depend on the bar itself.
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

void TCommandBar::ClearControls()
{
    // Done first, so that no waiting or shown hint still refers to a control deleted below.
    HideHint();
    for (QWidget *control : controls_)
        if (control->parent() == this)
            delete control;
        else
            control->setParent(nullptr);
    controls_.clear();
}

// Makes one widget for each slot, in the layout's order. An arrow part is tied to the button made
// just before it, and the two point at each other through Companion; this relies on the layout
// placing an arrow right after its button.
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
            // A box lower than its cell is centred in it: 22 pixels in a cell of 30 start 4
            // further down.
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
        // The place before any scrolling; ShiftControls counts from it.
        button->HomeLeft = bounds.left();
        const TToolbarMetrics &m = ToolbarMetrics();
        if (slot.Kind == bckArrowPart) {
            button->IsArrowPart = true;
            button->ImageIndex = std::max(0, GetCommandImageIndex(kArrowPartGlyph));
            button->GlyphWidth = button->GlyphHeight = m.SmallGlyph;
            button->HasDropDown = true;
            button->Companion = lastButton;
            if (lastButton)
                lastButton->Companion = button;
            button->setToolTip(QString::fromUtf8(GetCommandName(slot.Command, 0)));
        } else {
            button->ImageIndex = std::max(0, GetCommandImageIndex(slot.Command));
            button->HasArrowPart = slot.HasArrowPart;
            // In the list of commands a menu button opens nothing, as it is there to be dragged.
            button->HasDropDown = slot.MenuButton && !listMode;
            if (slot.Kind == bckSeparator)
                button->GlyphWidth = m.SmallGlyph;
            if (slot.Kind != bckSeparator || customizing)
                button->setToolTip(
                    QString::fromUtf8(GetCommandName(slot.Command, withKey ? kNameWithHotKey : 0)));
            // A row break shows just in customize mode, where it can be grabbed; otherwise it is a
            // hidden widget that keeps its place in controls_.
            if (slot.Kind == bckRowBreak)
                button->setVisible(customizing);
            lastButton = button;
        }
        if (slot.Kind != bckRowBreak)
            button->show();
        controls_.push_back(button);
    }
}

// Replaces the controls by a new layout that starts at entry first. What does not fit into width
// and maxRows is built into the pop-up's inner bar by a second call, which gets unlimited rows and
// so can take all the rest.
void TCommandBar::BuildControls(const std::vector<int32_t> &commands, size_t first, int32_t width,
                                int32_t maxRows, int toolbarType, uint32_t flags)
{
    ClearControls();
    // The pop-up is made when a bar with overflow is first built, and later builds use it again.
    if (HasOverflow && overflow_ == nullptr) {
        overflow_ = new TExtCommandBarForm(*this);
        uint8_t sides = VerticalBand ? 15 : 11;
        const bool classicMain = toolbarType == kCustomToolbar1 &&
                                 GetToolbarManager().CurrentSettings().Style == tsClassic;
        if (GetToolbarManager().CurrentSettings().ToolbarNames && !classicMain)
            sides &= ~kBorderBottom;
        overflow_->Inner().BorderSides = sides;
    }
    if (overflow_) {
        // Copied at each build, because the owner's fields may have changed since the pop-up was
        // made.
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
    if (layout.Width && layout.Height)
        resize(*layout.Width, *layout.Height);
    if (overflow_) {
        TCommandBar &inner = overflow_->Inner();
        // With ten commands and an overflow from index 7, the inner bar gets entries 7 to 9.
        // Without overflow rest is 10, and an inner bar still filled from before is built again
        // with nothing, which empties it.
        const size_t rest = layout.OverflowFrom.value_or(commands.size());
        if (layout.OverflowFrom || !inner.controls_.empty()) {
            const int32_t innerWidth =
                VerticalBand ? GetToolbarDefaultWidth(GetToolbarManager().CurrentSettings(),
                                                      toolbarType, ScreenDpi(), ToolbarMetrics())
                             : width;
            inner.BuildControls(commands, rest, innerWidth, kUnlimitedRows, toolbarType, 0);
        }
        overflow_->resize(inner.size());
        // An empty pop-up has nothing to offer, so one that is open is closed.
        if (inner.controls_.empty())
            HideOverflow();
    }
    update();
}

// Buttons are moved from their HomeLeft and not from where they stand. With a home of 50, shifts
// of -20 and then -40 give 30 and 10; counted from the current place the second would give -10.
void TCommandBar::ShiftControls(int32_t dx)
{
    for (QWidget *control : controls_) {
        int home = control->x();
        if (auto *button = dynamic_cast<TCommandBarButton *>(control))
            home = button->HomeLeft;
        control->move(home + dx, control->y());
    }
}

// Searches this bar alone, so a command that sits in the overflow pop-up gives null; ask InnerBar
// for those. Arrow parts are passed over in favour of the button itself.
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

// Takes the enabled and pressed states from the commands and passes the same request on to the
// inner bar. While customizing, controls are enabled and unpressed, so that a command that cannot
// run now can still be dragged.
void TCommandBar::UpdateButtonStates()
{
    const bool customizing = Customizing();
    TDoc *doc = GetCommandTargetDoc();
    for (QWidget *control : controls_) {
        if (auto *button = dynamic_cast<TCommandBarButton *>(control)) {
            const TCommandId command = button->Command();
            if (command == kCmdToolbarRowBreak) {
                button->setVisible(customizing);
                continue;
            }
            if (command == kCmdToolbarSeparator)
                continue;
            bool enabled = customizing || IsCommandEnabled(command);
            uint8_t state = button->State;
            if (customizing)
                state = 0;
            else if (button->IsArrowPart)
                enabled = enabled || command == kAlwaysEnabledArrow;
            else
                state = static_cast<uint8_t>(std::clamp(GetCommandState(command), 0, 2));
            // Repaints just the buttons that changed, since this method goes over the whole bar
            // each time.
            if (button->isEnabled() != enabled || button->State != state) {
                button->setEnabled(enabled);
                button->State = state;
                button->update();
            }
            // The hint of undo and redo also names the operation on top of the history, so the
            // user sees what a click would affect. It is built anew each time because the history
            // moves with the edits.
            if ((command == kCmdUndoButton || command == kCmdRedoButton) && !button->IsArrowPart) {
                AnsiString hint = GetCommandName(command, TooltipMode == 0 ? kNameWithHotKey : 0);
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
            if (command < kFirstComboCommand || command > kLastComboCommand)
                continue;
            const bool enabled = customizing || IsCommandEnabled(command);
            if (combo->isEnabled() != enabled)
                combo->setEnabled(enabled);
            if (!customizing)
                combo->Refresh();
        }
    }
    if (TCommandBar *inner = InnerBar())
        inner->UpdateButtonStates();
}

void TCommandBar::Click(TCommandId command)
{
    // The click ends the hover, so no hint comes up over what the command opens.
    HideHint();
    // While customising, a click on a toolbar of the band chooses it for customising.
    if (Customizing() && Customizable && ToolbarClickedWhileCustomizing()) {
        ToolbarClickedWhileCustomizing()(Tag);
        return;
    }
    // A handler set on the bar takes the place of the normal command run; BuildControls copies it
    // to the inner bar, so the pop-up behaves the same.
    if (ClickHandler)
        ClickHandler(command);
    else
        CommandMenuClick(command, false);
}

// Starts the wait for the advanced hint, which HintStep ends. The record goes to the outer bar,
// also for controls in the pop-up. Nothing is recorded in mode 0 or while a widget holds the
// mouse.
void TCommandBar::NoteHover(QWidget *control, TCommandId command)
{
    TCommandBar &owner = HintOwner(*this);
    if (owner.TooltipMode == 0 || QWidget::mouseGrabber() != nullptr)
        return;
    owner.hintControl_ = control;
    owner.hintCommand_ = command;
    owner.hintStart_ = TickSource()();
}

void TCommandBar::NoteLeave()
{
    HideHint();
}

// Drops a hint that is still waiting as well as one on screen. The window is hidden just when it
// shows for this owner, so the hint of another bar is left alone.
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

// Opens the pop-up unless it is open, empty or the bar is itself inside one. Below a horizontal
// bar it takes the bar's width; in a side band it keeps its own width and opens towards the middle
// of the window.
void TCommandBar::ShowOverflow()
{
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
    QPoint at(bar.left(), bar.bottom() + 1);
    int width = bar.width();
    if (VerticalBand) {
        width = inner.width();
        const bool rightBand =
            window() && bar.center().x() > window()->mapToGlobal(window()->rect().center()).x();
        // The pop-up overlaps the bar by one pixel, so the pointer crosses no gap between them. In
        // a right band, a bar starting at x 900 with a pop-up 200 wide gives 701, and the pop-up
        // ends on 900.
        at = QPoint(rightBand ? bar.left() + 1 - width : bar.left() + bar.width() - 1, bar.top());
        if (const QScreen *screen = this->screen())
            at.setY(std::min(at.y(), screen->availableGeometry().bottom() - inner.height() - 30));
    }
    inner.resize(width, inner.height());
    overflow_->setGeometry(QRect(at, QSize(width, inner.height())));
    overflow_->show();
    overflow_->raise();
    // The toolbar's name under the pop-up (not for the classic main toolbar).
    const TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    // The pop-up already has its final place here, which the name window needs as its reference.
    if (settings.ToolbarNames && !(Tag == kCustomToolbar1 && settings.Style == tsClassic))
        Category().ShowUnder(*this, ScreenRect(*overflow_));
    // An open drop-down of the bar stays in front of the pop-up, as menus stay on top.
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->raise();
    update();
}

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
    // The next opening starts from a fresh delay, however this pop-up was closed.
    overflowTiming_.Reset();
}

// Goes by ownership and not by the pointer's place: true while a drop-down menu or a combo list of
// this bar or its inner bar is open.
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

// Gathers the pointer, the focus, open menus and the window's state into one record and lets
// overflowTiming_ decide; this method merely carries out the answer. Inner bars and bars without
// overflow leave at once.
void TCommandBar::OverflowStep()
{
    if (!HasOverflow || InOverflow || overflow_ == nullptr)
        return;
    const QWidget *main = window();
    TOverflowTick tick;
    tick.Now = TickSource()();
    // A modal dialog leaves the main window enabled here, unlike the owner it disables
    // elsewhere: a bar behind the dialog stays as still as a disabled one.
    const QWidget *modal = QApplication::activeModalWidget();
    tick.Usable = isVisible() && main != nullptr && main->isEnabled() && ApplicationActive() &&
                  (modal == nullptr || modal->isAncestorOf(this));
    tick.PopupOpen = OverflowShown();
    // In customize mode the step ends here, so the timing is not asked and moving the pointer
    // neither opens nor closes the pop-up.
    if (tick.Usable && Customizing()) {
        if (tick.PopupOpen && !overflow_->isVisible())
            overflow_->show();
        return;
    }
    const QPoint pointer = QCursor::pos();
    const QRect bar = ScreenRect(*this);
    const int gap = ToolbarMetrics().Gap;
    tick.InBar = bar.contains(pointer);
    tick.InBarInset = bar.adjusted(gap, gap, -gap, -gap).contains(pointer);
    // The pop-up and the toolbar name shown under it count as one area, so resting on the name is
    // like resting on the pop-up.
    tick.OverPopup = tick.PopupOpen &&
                     (ScreenRect(*overflow_).contains(pointer) ||
                      (Category().ShownFor() == this && Category().geometry().contains(pointer)));
    tick.OwnMenuOpen = MouseOverOwnMenu();
    // Menus of other bars are told apart from the bar's own, as the two are separate inputs to the
    // timing.
    tick.ForeignMenuOpen = IsMenuOrDropDownOpen() && !tick.OwnMenuOpen;
    tick.CaptureHeld = QWidget::mouseGrabber() != nullptr;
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

// Runs at each tick. A hint on screen is hidden once the pointer has left its control; a waiting
// one is shown when the delay since NoteHover is over, and an open menu cancels it.
void TCommandBar::HintStep()
{
    if (hintControl_ == nullptr || hintCommand_ == 0)
        return;
    if (HintWindowSlot() && HintWindowSlot()->ShownFor() == this) {
        if (!hintControl_->underMouse())
            HideHint();
        return;
    }
    if (!ToolbarAdvancedHintUsed(TooltipMode))
        return;
    const uint32_t now = TickSource()();
    // Unsigned subtraction stays right when the clock wraps: a start of 4294967290 and a current
    // value of 10 give 16.
    if (now - hintStart_ < ToolbarAdvancedHintDelay(TooltipMode) || !ApplicationActive() ||
        QWidget::mouseGrabber() != nullptr)
        return;
    if (IsMenuOrDropDownOpen()) {
        HideHint();
        return;
    }
    // The small tooltip goes first, so the two kinds of hint do not stand side by side.
    QToolTip::hideText();
    HintWindow().ShowFor(*this, hintCommand_, QCursor::pos());
}

void TCommandBar::TimerTick()
{
    OverflowStep();
    HintStep();
}

void TCommandBar::timerEvent(QTimerEvent *event)
{
    // Other timers of the widget belong to the base class and must not advance the hint and pop-up
    // timing.
    if (event->timerId() != timerId_) {
        QWidget::timerEvent(event);
        return;
    }
    TimerTick();
}

// The one test behind drops, edge drags and the coloured frame. A Tag below 0 is refused because
// CustomizedToolbarType is -1 when no toolbar is chosen, and the two would otherwise compare
// equal.
bool TCommandBar::AcceptsCustomizeDrops() const
{
    return Customizing() && Customizable && Tag >= 0 && Tag == CustomizedToolbarType();
}

// Turns a point into a list index and a marker place in two passes: first the row nearest in
// height, then the controls starting at that row's top, handed to FindDropPlace as slots. It also
// sets dropMarkY_, which paintEvent uses for the marker.
TDropPlace TCommandBar::DropPlaceAt(QPoint at) const
{
    const int32_t rowHeight = ToolbarMetrics().CellSize + ToolbarMetrics().Gap;
    // The row under the pointer: the controls whose cell holds its height, else the nearest.
    int32_t rowTop = INT_MAX;
    int32_t best = INT_MAX;
    for (QWidget *control : controls_) {
        if (control->isHidden())
            continue;
        // Zero inside the row. For a row at y 4 that is 30 high, y 10 gives 0 and y 40 gives 40 -
        // 4 - 30 + 1 = 7; the smallest distance wins, and the first control on a tie.
        const int32_t distance = at.y() < control->y() ? control->y() - at.y()
                                 : at.y() >= control->y() + rowHeight
                                     ? at.y() - control->y() - rowHeight + 1
                                     : 0;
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
        if (button != nullptr && button->IsArrowPart) {
            // The arrow widens the slot of its button, so the two act as one target and nothing
            // can be dropped between them.
            if (!rowSlots.empty())
                rowSlots.back().Right = control->x() + control->width();
            continue;
        }
        const int32_t index =
            button ? button->ListIndex : dynamic_cast<TCommandBarComboBox *>(control)->ListIndex;
        rowSlots.push_back({control->x(), control->x() + control->width(), index});
    }
    // The list index at which the pop-up's commands begin, if its first control is a button.
    std::optional<int32_t> popupFirst;
    if (const TCommandBar *inner = InnerBar(); inner && !inner->controls_.empty())
        if (auto *first = dynamic_cast<TCommandBarButton *>(inner->controls_.front()))
            popupFirst = first->ListIndex;
    TDropPlace place = FindDropPlace(rowSlots, at.x(), ToolbarMetrics().Gap, popupFirst);
    // Without a visible control no row was found, and the marker goes to the top of the bar.
    dropMarkY_ = rowTop == INT_MAX ? 0 : rowTop;
    return place;
}

// The red border of the customised toolbar of a top band: its right edge, or its left edge
// where the toolbar ends the band; dragged to change the toolbar's width.
bool TCommandBar::OnResizeEdge(QPoint at) const
{
    if (!AcceptsCustomizeDrops() || InOverflow || (!VerticalBand && Tag == kHelpToolbar))
        return false;
    // Three line widths, but at least 3 pixels: a line width of 2 gives 6, so a bar 200 wide
    // reacts from x 194 on, or below x 6 when the edge is on the left.
    const int32_t grip = std::max(3, 3 * ToolbarSizes().LineWidth);
    return ResizeEdgeLeft ? at.x() < grip : at.x() >= width() - grip;
}

namespace {

// The rows a bottom edge dragged by moved pixels gives, a row a cell and a gap high.
int32_t RowsAfterDrag(int32_t from, int32_t moved)
{
    const int32_t row = ToolbarMetrics().CellSize + ToolbarMetrics().Gap;
    // Half a row is added before the division to round to the nearest row, with the sign of the
    // move because the division cuts towards zero. With rows of 30 pixels and a start of 2 rows,
    // 20 down gives 2 + 35 / 30 = 3, and 20 up gives 2 - 1 = 1. The result is at least 1.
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

// The rows edge is tested first and so wins in a corner where both strips meet. rowsFrom_ and
// resizeFrom_ hold the starting value and also tell which drag is running, with -1 for none. The
// pointer is kept in screen coordinates, as the bar changes size under it.
void TCommandBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnRowsEdge(event->position().toPoint())) {
        rowsFrom_ = std::max(1, RowsFilled());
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
        // A rows drag just shows the number while it lasts; the bar keeps its shape until the
        // release reports the result.
        setToolTip(QStringLiteral("%1").arg(rows));
        QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
        return;
    }
    if (resizeFrom_ >= 0) {
        const int32_t moved = int32_t(event->globalPosition().x()) - resizeX_;
        // With the grip on the left, a move to the left widens the bar: from 200, 30 pixels left
        // give 230.
        const int32_t wanted = resizeFrom_ + (ResizeEdgeLeft ? -moved : moved);
        // The minimum outranks the limit of a side band. If the minimum were 100 and the window
        // 240 wide, a third would be 80, and the bar would still get 100.
        int32_t newWidth = std::max(ToolbarSizes().MinToolbarWidth, wanted);
        // A band at the side takes at most a third of the main window.
        if (VerticalBand && window() != nullptr)
            newWidth =
                std::min(newWidth, std::max(ToolbarSizes().MinToolbarWidth, window()->width() / 3));
        resize(newWidth, height());
        setToolTip(QStringLiteral("%1 pixels").arg(width()));
        return;
    }
    const QPoint at = event->position().toPoint();
    // The cursor follows the same order as mousePressEvent, so it shows the drag that a press
    // would start.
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
    // No rows drag may be left running, or the release after the double click would be taken as
    // its end.
    rowsFrom_ = -1;
    const std::vector<int32_t> &commands =
        ToolbarCommandList(GetToolbarManager().CurrentSettings(), Tag);
    const int32_t rows = std::max(
        1,
        LayoutCommandBar(commands, 0, width(), kUnlimitedRows, 0, LayoutContext(Tag)).RowsFilled);
    // The type is copied for the timer, since the bar itself may be gone when it fires.
    const int type = Tag;
    QTimer::singleShot(0, qApp, [type, rows] {
        if (VerticalRowsDragged())
            VerticalRowsDragged()(type, rows);
    });
}

void TCommandBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (rowsFrom_ >= 0) {
        const int32_t rows =
            RowsAfterDrag(rowsFrom_, int32_t(event->globalPosition().y()) - resizeY_);
        // A drag that ends on the starting number of rows reports nothing and so causes no
        // rebuild.
        const bool changed = rows != rowsFrom_;
        rowsFrom_ = -1;
        setToolTip({});
        QToolTip::hideText();
        if (changed) {
            const int type = Tag;
            QTimer::singleShot(0, qApp, [type, rows] {
                if (VerticalRowsDragged())
                    VerticalRowsDragged()(type, rows);
            });
        }
        return;
    }
    if (resizeFrom_ >= 0) {
        const bool changed = width() != resizeFrom_;
        resizeFrom_ = -1;
        setToolTip({});
        // In a side band the width belongs to the band, so it is reported without a toolbar type;
        // elsewhere it is reported for this toolbar alone.
        if (changed && VerticalBand) {
            const int32_t newWidth = width();
            QTimer::singleShot(0, qApp, [newWidth] {
                if (VerticalBandWidthDragged())
                    VerticalBandWidthDragged()(newWidth);
            });
        } else if (changed && ToolbarWidthDragged()) {
            const int type = Tag;
            const int32_t newWidth = width();
            // The band is rebuilt after this event has ended.
            QTimer::singleShot(0, qApp, [type, newWidth] {
                if (ToolbarWidthDragged())
                    ToolbarWidthDragged()(type, newWidth);
            });
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Used by both the move and the drop, so the two judge alike. Commands from the list or from
// another toolbar are welcome anywhere on the bar; for one of its own, DropMovesCommand decides
// whether the place makes a difference.
bool TCommandBar::AcceptDrag(QDropEvent *event)
{
    const std::optional<DraggedCommand> dragged = DecodeDragged(event->mimeData());
    if (!dragged || !AcceptsCustomizeDrops()) {
        event->ignore();
        return false;
    }
    const TDropPlace place = DropPlaceAt(event->position().toPoint());
    dropMarkX_ = place.MarkX;
    update();
    const bool accepted = dragged->fromList || dragged->type != Tag ||
                          DropMovesCommand(dragged->listIndex, place.Index);
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
    return accepted;
}

void TCommandBar::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering asks just for the right kind of data and the right bar; the exact place is judged
    // with each move that follows.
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
    dropMarkX_ = -1;
    update();
}

void TCommandBar::dropEvent(QDropEvent *event)
{
    const std::optional<DraggedCommand> dragged = DecodeDragged(event->mimeData());
    const bool accepted = AcceptDrag(event);
    // AcceptDrag has just set the marker, so it is cleared before the return below, and a refused
    // drop leaves no mark either.
    dropMarkX_ = -1;
    update();
    if (!accepted || !dragged)
        return;
    // The place is worked out while the controls still match the stored list; the list is changed
    // after that, and the rebuild comes later.
    const TDropPlace place = DropPlaceAt(event->position().toPoint());
    std::vector<int32_t> &commands = EditableCommands(Tag);
    if (dragged->fromList || dragged->type != Tag) {
        InsertToolbarCommand(commands, dragged->command, place.Index);
        // A stored width narrower than the new control grows to hold it.
        RaiseToMinimumWidth(GetToolbarManager().CurrentSettings(), Tag,
                            ToolbarMinWidth(commands, Tag, LayoutContext(Tag)));
    } else {
        // A move within the toolbar keeps the number of its commands, so the stored width is not
        // raised here.
        MoveToolbarCommand(commands, dragged->listIndex, place.Index);
    }
    CommandsChangedLater();
}

// Paints in layers, later ones over earlier ones: background, border lines, the stripe of a
// contextual toolbar, the customizing frame and last the drop marker.
void TCommandBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TGuiColors &colors = GuiColors();
    painter.fillRect(rect(), QColorFromRef(colors.ToolbarBackground));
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
    // A horizontal bar leaves out its lower line while its pop-up hangs below it, or when toolbar
    // names are on and it has an overflow. A side band keeps the line, as its pop-up opens
    // sideways.
    if ((BorderSides & kBorderBottom) && (VerticalBand || !(popupOpen || (names && HasOverflow))))
        painter.fillRect(0, height() - L, width(), L, line);
    if (Contextual && !Customizing()) {
        const int gap = ToolbarMetrics().Gap;
        painter.fillRect(VerticalBand ? QRect(0, 0, gap, height()) : QRect(0, 0, width(), gap),
                         QColorFromRef(kContextualStripe));
    }
    // The customised toolbar is framed: red where an edge drags its size, blue elsewhere;
    // a dragged command shows where it would go.
    if (AcceptsCustomizeDrops()) {
        // One and a half line widths rounded down, at least 1: a line width of 2 gives 3.
        const int border = std::max(1, 3 * L / 2);
        const TCustomizeBorders borders =
            CustomizeBorders({Tag, ResizeEdgeLeft, VerticalBand, InOverflow});
        const auto edge = [&painter](TBorderColor color, const QRect &band) {
            if (color != TBorderColor::None)
                painter.fillRect(band, color == TBorderColor::Red ? QColor(255, 0, 0)
                                                                  : QColor(0, 0, 255));
        };
        edge(borders.Top, QRect(0, 0, width(), border));
        edge(borders.Bottom, QRect(0, height() - border, width(), border));
        edge(borders.Left, QRect(0, 0, border, height()));
        edge(borders.Right, QRect(width() - border, 0, border, height()));
        // Each box shows its frame, the right edge red: it drags the box's width.
        for (QWidget *control : controls_)
            if (dynamic_cast<TCommandBarComboBox *>(control) != nullptr) {
                // The frame lies one pixel outside the box, because child widgets are painted over
                // whatever the bar draws beneath them.
                const QRect box = control->geometry().adjusted(-1, -1, 1, 1);
                edge(TBorderColor::Blue, QRect(box.left(), box.top(), box.width(), 1));
                edge(TBorderColor::Blue, QRect(box.left(), box.bottom(), box.width(), 1));
                edge(TBorderColor::Blue, QRect(box.left(), box.top(), 1, box.height()));
                edge(TBorderColor::Red, QRect(box.right(), box.top(), 1, box.height()));
            }
    }
    // A marker place of -1 means that no drag is over the bar.
    if (dropMarkX_ >= 0)
        painter.fillRect(dropMarkX_ - 1, dropMarkY_, 2, ToolbarMetrics().CellSize, Qt::black);
}

// ---------------------------------------------------------------------------
// The overflow pop-up

TExtCommandBarForm::TExtCommandBarForm(TCommandBar &owner)
    : QWidget(owner.window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), inner_(new TCommandBar(owner.Tag, this))
{
    setObjectName(QStringLiteral("ExtCommandBar%1").arg(owner.Tag));
    // Named, so that it is not taken for the main window by its class name.
    setWindowTitle(QStringLiteral("More commands"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // These two fields send the inner bar's hints to the owner and keep it from opening a pop-up
    // of its own.
    inner_->InOverflow = true;
    inner_->ParentBar = &owner;
    inner_->Customizable = owner.Customizable;
    inner_->ClickHandler = owner.ClickHandler;
    inner_->VerticalBand = owner.VerticalBand;
    inner_->move(0, 0);
}

bool TExtCommandBarForm::event(QEvent *event)
{
    // Activated by the system after all: the keyboard goes back to the owner's window.
    if (event->type() == QEvent::WindowActivate) {
        if (QWidget *main = owner_.window(); main != nullptr && main != this)
            main->activateWindow();
        return true;
    }
    return QWidget::event(event);
}
