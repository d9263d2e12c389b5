/*
 * Runs a colour palette whose contents come from the saved scheme. Arrange computes the layout
 * from the Palette, the special entries and CurrentColor, replaces the colour buttons and
 * positions the permanent controls; the constructor does not call it, so the owner must, once the
 * special entries are set. Picking a colour merely moves the check marks, while adding a colour or
 * choosing one in a dialog arranges everything again. CurrentColor decides which buttons are
 * checked, and the owner learns of changes through optional callbacks.
 */
#include "forms/TColorPal.h"

#include "embedded/CommandIds.h"
#include "forms/ColorDialog.h"
#include "forms/ColorHotKeyHints.h"
#include "forms/GuiPalette.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TEditColPalForm.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/QtGeometry.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace {

// The colour square leaves this much of the button around it; the special swatch and
// its caption keep this gap.
constexpr int32_t kSquareInset = 3;
constexpr int32_t kCaptionGap = 4;
constexpr int32_t kAddGlyphWidth = 7;
constexpr const char *kAddHint =
    "Permanently add the custom color to the color palette for later use";

QString NameOf(uint32_t color)
{
    return QString::fromStdString(TColorManager::GetColorName(color));
}

// A square of the colour framed in the button shadow.
void PaintFramedSquare(QPainter &painter, const QRect &square, uint32_t color, const QColor &frame)
{
    painter.setPen(frame);
    painter.setBrush(QColorFromRef(color));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle in both directions,
    // so a 14-pixel square is drawn from a 13-pixel one.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
}

// The add button's picture: a small upward triangle in the button-text colour.
QIcon AddGlyph(const QColor &ink)
{
    const int32_t w = ScaleByUIFont(kAddGlyphWidth);
    // Half the width, rounded up: an unscaled 7 gives a height of 4.
    const int32_t h = (w + 1) / 2;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygon({QPoint(0, h), QPoint(w, h), QPoint(w / 2, 0)}));
    return QIcon(pixmap);
}

} // namespace

TColorPalButton::TColorPalButton(const TColorPalButtonPlace &place, QWidget *parent)
    : QAbstractButton(parent), color_(place.Color), special_(place.Special), swatch_(place.Color)
{
    setCheckable(true);
    setChecked(place.Down);
    setFocusPolicy(Qt::NoFocus);
    // Repaints the button when the mouse enters or leaves, which the underMouse() tests in
    // paintEvent depend on.
    setAttribute(Qt::WA_Hover);
    setGeometry(RectToQt(place.Rect));
}

void TColorPalButton::SetSpecial(uint32_t swatch, const QString &caption)
{
    // This changes the square that is painted, not color_: a click and the check mark still go by
    // the colour given at construction.
    swatch_ = swatch;
    setText(caption);
}

// A flat button: raised under the mouse, sunk while down.
void TColorPalButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.features = QStyleOptionToolButton::None;
    option.subControls = QStyle::SC_ToolButton;
    option.state |= QStyle::State_AutoRaise;
    if (isChecked() || isDown())
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else if (underMouse())
        option.state |= QStyle::State_Raised;
    // The panel is drawn just for these states, so an idle button shows no border.
    if (isChecked() || isDown() || underMouse())
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    const QColor frame = palette().color(QPalette::Dark);
    const QRect inner = rect().adjusted(kSquareInset, kSquareInset, -kSquareInset, -kSquareInset);
    if (special_ < 0)
        return PaintFramedSquare(painter, inner, color_, frame);
    QRect text = inner;
    if (swatch_ != kNoSwatch) {
        // The square takes the full inner height and the caption is centred in the rest: a button
        // 20 high has a 14-pixel square from x = 3 to 16, and its text area starts at 20.
        const QRect square(inner.left(), inner.top(), inner.height(), inner.height());
        PaintFramedSquare(painter, square, swatch_, frame);
        text.setLeft(square.right() + kCaptionGap);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(text, Qt::AlignCenter, this->text());
}

TColorPal::TColorPal(QWidget *parent)
    : QWidget(parent), Frame(new QFrame(this)), Separator(new QFrame(this)),
      CustomLabel(new QLabel(QString::fromUtf8("Custom color:"), this)),
      AddBtn(new QToolButton(this)),
      MoreColorsBtn(new QPushButton(QString::fromUtf8("More Colors..."), this)),
      CustomizeBtn(new QPushButton(QString::fromUtf8("Customize..."), this))
{
    Frame->setFrameShape(QFrame::Panel);
    Frame->setFrameShadow(QFrame::Raised);
    Separator->setFrameShape(QFrame::HLine);
    Separator->setFrameShadow(QFrame::Sunken);
    AddBtn->setAutoRaise(true);
    AddBtn->setToolTip(QString::fromUtf8(kAddHint));
    AddBtn->setIcon(AddGlyph(palette().color(QPalette::ButtonText)));
    for (QWidget *button : std::initializer_list<QWidget *>{AddBtn, MoreColorsBtn, CustomizeBtn})
        button->setFocusPolicy(Qt::NoFocus);
    connect(AddBtn, &QToolButton::clicked, this, [this] { AddCustomColor(); });
    connect(MoreColorsBtn, &QPushButton::clicked, this, [this] { MoreColors(); });
    connect(CustomizeBtn, &QPushButton::clicked, this, [this] { CustomizeColors(); });
}

void TColorPal::Arrange()
{
    // Sized first, because the layout works from the label's measurements.
    CustomLabel->adjustSize();
    layout_ = TColorPalLayout(GetOptionsHolder().ColorScheme.Palette, SpecialColor, ShowSpecial,
                              CurrentColor, ScaleByUIFont(kDesignCell),
                              {CustomLabel->width(), CustomLabel->height()});
    // The old buttons are destroyed at once, so this must not run from a click of one of them;
    // their clicks go to Choose instead.
    qDeleteAll(SpecialButtons);
    qDeleteAll(ColorButtons);
    SpecialButtons.clear();
    ColorButtons.clear();
    for (const TColorPalButtonPlace &place : layout_.Specials) {
        TColorPalButton *button = MakeButton(place);
        button->SetSpecial(SpecialSwatch[size_t(place.Special)],
                           SpecialCaption[size_t(place.Special)]);
        if (place.Special == 0)
            button->setToolTip(Hint(place.Color, QString()));
        SpecialButtons.push_back(button);
    }
    for (const TColorPalButtonPlace &place : layout_.Colors) {
        ColorButtons.push_back(MakeButton(place));
        ColorButtons.back()->setToolTip(Hint(place.Color, NameOf(place.Color)));
    }
    setFixedSize(layout_.Width, layout_.Height);
    Frame->setGeometry(rect());
    // Keeps the frame, which covers the whole widget, behind the controls.
    Frame->lower();
    MoreColorsBtn->setGeometry(RectToQt(layout_.MoreColors));
    CustomizeBtn->setGeometry(RectToQt(layout_.Customize));
    Separator->setGeometry(RectToQt(layout_.Separator));
    CustomLabel->move(layout_.Label.x, layout_.Label.y);
    AddBtn->setGeometry(RectToQt(layout_.AddButton));
    for (QWidget *part : std::initializer_list<QWidget *>{Separator, CustomLabel, AddBtn})
        part->setVisible(layout_.Extra);
    UpdateSelection();
    // Raised last, when size, buttons and check marks are final.
    Fire(OnArrange);
}

TColorPalButton *TColorPal::MakeButton(const TColorPalButtonPlace &place)
{
    auto *button = new TColorPalButton(place, this);
    // The click handler keeps its own copy of the colour, as the place belongs to a layout that
    // the next Arrange replaces.
    const uint32_t color = place.Color;
    connect(button, &QAbstractButton::clicked, this, [this, color] { Choose(color); });
    // A child added to a parent already on screen stays hidden until it is shown.
    button->show();
    return button;
}

// The colour's name and, for the highlight and font colour palettes, its hot key.
QString TColorPal::Hint(uint32_t color, const QString &name) const
{
    if (PaletteCommand != kCmdHighlight && PaletteCommand != kCmdFontColor)
        return name;
    return QString::fromStdString(
        ColorHotKeyHintsSlot().Get().AppendColorHotKey(PaletteCommand, color, name.toStdString()));
}

void TColorPal::UpdateSelection()
{
    layout_.UpdateSelection(CurrentColor);
    for (auto *buttons : {&SpecialButtons, &ColorButtons})
        for (TColorPalButton *button : *buttons)
            button->setChecked(button->Color() == CurrentColor);
}

void TColorPal::Choose(uint32_t color)
{
    CurrentColor = color;
    UpdateSelection();
    Fire(OnChange);
}

void TColorPal::AddCustomColor()
{
    if (!layout_.Extra)
        return;
    // The colour goes straight into the shared options; the buttons are rebuilt before
    // OnPaletteChanged, so a listener sees the new palette in place.
    GetOptionsHolder().ColorScheme.Palette.push_back(CurrentColor);
    Arrange();
    Fire(OnPaletteChanged);
}

void TColorPal::MoreColors()
{
    LeaveForDialog();
    // The last choice, kept in the options, is the dialog's starting colour and is replaced on a
    // choice alone.
    int32_t &last = GetOptionsHolder().ColorScheme.MoreCols;
    const std::optional<uint32_t> chosen = RunColorDialog(uint32_t(last), this);
    if (chosen)
        last = int32_t(*chosen);
    // Raised after a cancel too, so an owner can react to the dialog's end; the colour, the layout
    // and OnChange are left alone then.
    Fire(OnDialogClosed);
    if (!chosen)
        return;
    CurrentColor = *chosen;
    Arrange();
    Fire(OnChange);
    if (OwnerCombo)
        OwnerCombo->update();
}

void TColorPal::CustomizeColors()
{
    LeaveForDialog();
    RunCustomizeColorsDialog(this);
    // The dialog's result is not examined: the rebuild and both events follow however it ends.
    Arrange();
    Fire(OnDialogClosed);
    Fire(OnPaletteChanged);
}

// A pop-up palette gives way to the modal dialog it opens.
void TColorPal::LeaveForDialog()
{
    // A Qt pop-up holds the mouse and keyboard, which the dialog needs. A palette embedded in an
    // ordinary window stays visible, and a hidden one is not shown again here.
    if (window()->windowType() == Qt::Popup)
        window()->hide();
}

void TColorPal::Fire(const Event &event) const
{
    if (event)
        event();
}
