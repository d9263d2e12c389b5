/*
 * Draws button and toolbar parts through the application's QStyle. ButtonPartOf and ToolbarPartOf
 * turn a control's element number into a TThemePart; DrawBackground, DrawText and GetContentRect
 * take it and first call GetTheme, which reopens the classes if the style was replaced. A handle
 * of 0 makes them draw nothing or return the bounds unchanged. The style pointer they share sits
 * in ChangeWatch, an event filter that also reports style and palette changes through
 * ApplyThemeChange. The filter is installed only if the application object exists when StartThemes
 * runs.
 */
#include "platform/TThemeServices.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace platform {

namespace {

// Element ranges of ButtonPartOf and ToolbarPartOf.
constexpr int32_t kLastPushElement = 5;
constexpr int32_t kLastRadioElement = 13;
constexpr int32_t kLastCheckElement = 21;
constexpr int32_t kLastGroupElement = 23;
constexpr int32_t kLastToolbarElement = 4;

// States shared by the push and toolbar buttons and the halves of radio and check boxes.
enum : int32_t
{
    sNormal = 1,
    sHot = 2,
    sPressed = 3,
    sDisabled = 4,
    // The value 5 depends on the part: a default push button, or a checked toolbar button.
    sPushDefault = 5,
    sToolChecked = 5,
    sToolHotChecked = 6,
    kStatesPerCheck = 4, // unchecked, checked, then mixed: normal, hot, pressed, disabled
    kGroupDisabled = 2,
};

std::unique_ptr<TThemeServices> &Instance()
{
    static std::unique_ptr<TThemeServices> services;
    return services;
}

QStyle *CurrentStyle()
{
    // Only a QApplication has a widget style. Under a plain QCoreApplication or QGuiApplication
    // this gives null, and themes stay unusable.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style()
                                                                      : nullptr;
}

// States other than hot, pressed and disabled, such as 5 for a default button, come out as enabled
// and raised.
QStyle::State ButtonState(int32_t state)
{
    QStyle::State flags = state == sDisabled ? QStyle::State_None : QStyle::State_Enabled;
    if (state == sHot)
        flags |= QStyle::State_MouseOver;
    flags |= state == sPressed ? QStyle::State_Sunken : QStyle::State_Raised;
    return flags;
}

// Radio and check box states run unchecked, checked (and for check boxes mixed), four each.
QStyle::State CheckState(int32_t state)
{
    // State 7 gives group (7 - 1) / 4 = 1, checked, and button state 6 % 4 + 1 = 3, pressed.
    const int32_t group = (state - 1) / kStatesPerCheck;
    QStyle::State flags = ButtonState((state - 1) % kStatesPerCheck + 1);
    flags |= group == 0   ? QStyle::State_Off
             : group == 1 ? QStyle::State_On
                          : QStyle::State_NoChange;
    return flags;
}

QStyle::State ToolState(int32_t state)
{
    // The checked states must be caught before ButtonState, which would show 5 and 6 as plain
    // raised buttons and lose both the check and the hover.
    if (state == sToolChecked || state == sToolHotChecked)
        return QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken |
               QStyle::State_AutoRaise |
               (state == sToolHotChecked ? QStyle::State_MouseOver : QStyle::State_None);
    return ButtonState(state) | QStyle::State_AutoRaise;
}

void FillOption(QStyleOption &option, const QRect &rect, QStyle::State state)
{
    option.rect = rect;
    option.state = state;
    option.palette = QApplication::palette();
    // Styles take greyed colours from the palette's current group, so clearing State_Enabled alone
    // would not be enough.
    if (!(state & QStyle::State_Enabled))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.direction = QApplication::layoutDirection();
}

void DrawButtonPart(QStyle &style, QPainter &painter, const TThemePart &part, const QRect &rect)
{
    switch (part.Part) {
    case bpPushButton: {
        QStyleOptionButton option;
        FillOption(option, rect, ButtonState(part.State));
        // The default look is a feature of the option, not a state flag; ButtonState treats this
        // state as normal.
        if (part.State == sPushDefault)
            option.features |= QStyleOptionButton::DefaultButton;
        // Only the bevel is drawn. The caption is a separate step through DrawText.
        style.drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
        break;
    }
    case bpRadioButton:
    case bpCheckBox: {
        QStyleOptionButton option;
        FillOption(option, rect, CheckState(part.State));
        style.drawPrimitive(part.Part == bpRadioButton ? QStyle::PE_IndicatorRadioButton
                                                       : QStyle::PE_IndicatorCheckBox,
                            &option, &painter);
        break;
    }
    case bpGroupBox: {
        QStyleOptionFrame option;
        // A group box has two states of its own, where 2 means disabled and not hot, so
        // ButtonState cannot be used.
        FillOption(option, rect,
                   part.State == kGroupDisabled ? QStyle::State_None : QStyle::State_Enabled);
        option.lineWidth = 1;
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter);
        break;
    }
    default:
        break;
    }
}

void DrawToolbarPart(QStyle &style, QPainter &painter, const TThemePart &part, const QRect &rect)
{
    if (part.Part != tpButton)
        return;
    QStyleOptionToolButton option;
    FillOption(option, rect, ToolState(part.State));
    style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter);
}

} // namespace

// Style and palette changes of the application reach the services through this filter.
class TThemeServices::ChangeWatch : public QObject
{
public:
    explicit ChangeWatch(TThemeServices &services) : services_(services)
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

    // The style the open handles belong to, null while there is none. UpdateThemes sets it;
    // GetTheme and the event filter compare it with the current style to notice a replacement.
    QStyle *openedStyle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application sees the events of its objects too. Asking for the
        // application itself as the receiver makes one palette change count once.
        const bool paletteChanged = event->type() == QEvent::ApplicationPaletteChange &&
                                    watched == QCoreApplication::instance();
        // A style change is sent to many widgets. After the first event UpdateThemes has stored
        // the new style, so the following ones compare equal and are passed over.
        const bool styleChanged =
            event->type() == QEvent::StyleChange && CurrentStyle() != openedStyle;
        if (paletteChanged || styleChanged)
            services_.ApplyThemeChange();
        return false;
    }

private:
    TThemeServices &services_;
};

TThemeServices::TThemeServices() : watch_(std::make_unique<ChangeWatch>(*this))
{
    // watch_ must exist by now, because UpdateThemes stores the style in it.
    UpdateThemes();
}

TThemeServices::~TThemeServices()
{
    CloseThemes();
}

void TThemeServices::UpdateThemes()
{
    CloseThemes();
    // The style is stored before GetTheme is called below. With the old one still in place
    // GetTheme would see a difference and enter ApplyThemeChange, which leads back here.
    watch_->openedStyle = CurrentStyle();
    usable_ = watch_->openedStyle != nullptr;
    if (usable_)
        usable_ = GetTheme(tcButton) != 0;
}

int32_t TThemeServices::GetTheme(int32_t themeClass)
{
    if (themeClass < 0 || themeClass >= kThemeClassCount)
        return 0;
    // Catches a style that was replaced before an event told of it. OnThemeChange can therefore
    // run in the middle of a drawing call.
    if (CurrentStyle() != watch_->openedStyle)
        ApplyThemeChange();
    if (watch_->openedStyle == nullptr)
        return 0;
    // The counter is not reset when classes close, so a reopened class gets a new number: "button"
    // opens as 1 and the toolbar as 2, and after a theme change "button" is 3.
    int32_t &handle = handles_[static_cast<size_t>(themeClass)];
    if (handle == 0)
        handle = nextHandle_++;
    return handle;
}

void TThemeServices::CloseThemes()
{
    handles_.fill(0);
}

void TThemeServices::ApplyThemeChange()
{
    // The classes are renewed before the callback, so a listener that asks for a handle gets a new
    // one.
    UpdateThemes();
    if (OnThemeChange)
        OnThemeChange();
}

TThemePart TThemeServices::ButtonPartOf(int32_t element)
{
    if (element >= 1 && element <= kLastPushElement)
        return {tcButton, bpPushButton, element};
    // Each range is shifted to start at state 1: radio element 8 becomes state 8 - 5 = 3, and
    // check box element 16 becomes 16 - 13 = 3, both unchecked and pressed.
    if (element > kLastPushElement && element <= kLastRadioElement)
        return {tcButton, bpRadioButton, element - kLastPushElement};
    if (element > kLastRadioElement && element <= kLastCheckElement)
        return {tcButton, bpCheckBox, element - kLastRadioElement};
    if (element > kLastCheckElement && element <= kLastGroupElement)
        return {tcButton, bpGroupBox, element - kLastCheckElement};
    // Part 0 matches no case when drawing, so an element outside the ranges paints nothing, and
    // GetContentRect returns its bounds whole.
    return {tcButton, 0, element + 1};
}

TThemePart TThemeServices::ToolbarPartOf(int32_t element)
{
    if (element >= 1 && element <= kLastToolbarElement)
        return {tcToolbar, tpButton, element};
    return {tcToolbar, 0, element + 1};
}

void TThemeServices::DrawBackground(QPainter &painter, const TThemePart &part, const QRect &rect,
                                    const QRect &clip)
{
    if (GetTheme(part.ThemeClass) == 0)
        return;
    painter.save();
    // An empty clip, the default, means no extra clipping. Intersecting keeps a clip the caller
    // has already set on the painter.
    if (!clip.isEmpty())
        painter.setClipRect(clip, Qt::IntersectClip);
    // The other classes can be opened and get a handle, but have no drawing here.
    if (part.ThemeClass == tcButton)
        DrawButtonPart(*watch_->openedStyle, painter, part, rect);
    else if (part.ThemeClass == tcToolbar)
        DrawToolbarPart(*watch_->openedStyle, painter, part, rect);
    painter.restore();
}

QRect TThemeServices::GetContentRect(const TThemePart &part, const QRect &bounds)
{
    if (GetTheme(part.ThemeClass) == 0)
        return bounds;
    QStyle &style = *watch_->openedStyle;
    QStyleOptionButton option;
    // The content area is worked out for the normal state, whatever state the part has.
    FillOption(option, bounds, ButtonState(sNormal));
    if (part.ThemeClass == tcButton && part.Part == bpRadioButton)
        return style.subElementRect(QStyle::SE_RadioButtonContents, &option);
    if (part.ThemeClass == tcButton && part.Part == bpCheckBox)
        return style.subElementRect(QStyle::SE_CheckBoxContents, &option);
    if (part.ThemeClass == tcButton && part.Part == bpGroupBox) {
        // The frame comes off all four sides: with a width of 2, bounds of 100 × 50 leave 96 × 46.
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option);
        return bounds.adjusted(frame, frame, -frame, -frame);
    }
    if (part.Part == 0)
        return bounds;
    // Toolbar buttons end up here as well and share the content area of a push button.
    return style.subElementRect(QStyle::SE_PushButtonContents, &option);
}

void TThemeServices::DrawText(QPainter &painter, const TThemePart &part, const QString &text,
                              int flags, const QRect &rect)
{
    if (GetTheme(part.ThemeClass) == 0)
        return;
    // The remainder finds disabled in each group of four, states 4 and 8 alike. Group boxes need
    // their own test, as their disabled state is 2.
    const bool disabled = (part.ThemeClass == tcButton && part.Part == bpGroupBox)
                              ? part.State == kGroupDisabled
                              : (part.State - 1) % kStatesPerCheck + 1 == sDisabled;
    watch_->openedStyle->drawItemText(&painter, rect, flags, QApplication::palette(), !disabled,
                                      text, QPalette::ButtonText);
}

void TThemeServices::PaintParentBackground(QWidget &control, QPainter &painter, const QRect &rect,
                                           bool onlyWhenTransparent, const TThemePart *part)
{
    // Every part drawn here has rounded or open corners except none at all.
    if (onlyWhenTransparent && part != nullptr && part->Part == 0)
        return;
    // A control without a parent is filled with its own background.
    const QWidget *parent = control.parentWidget() ? control.parentWidget() : &control;
    painter.fillRect(rect, parent->palette().brush(parent->backgroundRole()));
}

TThemeServices *ThemeServices()
{
    return Instance().get();
}

void StartThemes()
{
    // A second call replaces the instance, so a pointer from ThemeServices must not be kept across
    // this or StopThemes.
    Instance() = std::make_unique<TThemeServices>();
}

void StopThemes()
{
    Instance().reset();
}

void StartDirect2D() {}

bool Direct2DAvailable()
{
    return false;
}

} // namespace platform
