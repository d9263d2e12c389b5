/*
 * Builds and paints the sample shown beside an open combo list. ToolbarComboPreview turns a
 * command and an item into text, font and colour, using the document's styles, current format or
 * selection. ShowFor stores that result in the widget, shortens its text to the room on the
 * screen, then sizes and places the window. paintEvent draws only from the stored preview, so the
 * document is not read again while painting. An item with nothing to show hides the window.
 */
#include "app/shell/toolbars/ToolbarComboPreview.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "document/words/WordUnits.h"
#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "forms/GuiPalette.h"
#include "forms/TComboBoxHint.h"
#include "foundation/colors/ColorContrast.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/Unicode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int32_t kFontPreviewPoints = 16;
constexpr int32_t kMaxSizePreviewPoints = 72;
constexpr int32_t kUnavailablePoints = 14;
constexpr int32_t kMaxPreviewChars = 128;
constexpr int32_t kPreviewRoom = 20;
constexpr int32_t kScreenEdgeRoom = 20;

uint32_t Background()
{
    return ColorManager().CurrentPalette().Color(csPageBackground);
}

// The format's font, size (half-points), weight, slant and underline as a Qt font.
QFont FontOf(const TCharAttrs &format)
{
    // Starts from Qt's default font, so a face that is not found or a size that is unset or not
    // positive keeps the default. A size of 21 half-points becomes 10.5 points.
    QFont font;
    const TRegFont *face =
        FontManagerExists() ? FontManager().Font(FaceOfFont(format[caFont])) : nullptr;
    if (face != nullptr)
        font.setFamily(QString::fromStdU16String(face->name));
    if (format[caSize] > 0 && format[caSize] != kUnsetCharAttr)
        font.setPointSizeF(format[caSize] / 2.0);
    // Only the value 1 turns bold or italic on, so an unset attribute shows as plain. For
    // underline, every positive value but the unset one gives the same simple line.
    font.setBold(format[caBold] == 1);
    font.setItalic(format[caItalic] == 1);
    font.setUnderline(format[caUnderline] > 0 && format[caUnderline] != kUnsetCharAttr);
    return font;
}

// The format's colour on the preview's background; the automatic colour is the
// palette's text colour.
QColor ColorOf(const TCharAttrs &format)
{
    const int32_t color = format[caColor];
    if (color == kAutoColor || color == kUnsetCharAttr)
        return QColorFromRef(ColorManager().CurrentPalette().Color(csAutoText));
    // The colour is adapted to the same background that paintEvent fills, so the two must keep
    // using Background().
    return QColorFromRef(AdaptColorToBackground(Background(), uint32_t(color)));
}

TCharAttrs CurrentFormat(TDoc *doc)
{
    TCharAttrs format;
    ClearCharAttrs(format);
    if (doc != nullptr)
        format = GetCurrentCharFormat(*doc);
    return format;
}

TComboPreview StylePreview(int32_t index, TDoc *doc)
{
    TComboPreview preview;
    // The item value is used as an index into the style list, so one outside the list yields a
    // preview that is not shown.
    if (doc == nullptr || index < 0 || index >= doc->Styles().Count())
        return preview;
    const TStyle &style = doc->Styles()[index];
    TCharAttrs format;
    ResolveStyleFormat(style, &format, nullptr, 0);
    preview.Shown = true;
    preview.Text =
        QString::fromUtf8(AppendHotKeyText(platform::WideToUtf8(style.DisplayName), style.HotKey));
    preview.Font = FontOf(format);
    preview.Color = ColorOf(format);
    return preview;
}

TComboPreview FontPreview(const QString &name, TDoc *doc)
{
    TComboPreview preview;
    preview.Shown = !name.isEmpty();
    if (!preview.Shown)
        return preview;
    // Without a font manager no font can be looked up, and the name is reported as unavailable.
    const bool installed =
        FontManagerExists() && FontManager().FindFont(name.toStdU16String()) != kNoHandle;
    if (!installed) {
        preview.Unavailable = true;
        preview.Text = QStringLiteral("The \"%1\" font is unavailable on this system").arg(name);
        // The note is set in the application's font, as the named one cannot be used to draw it.
        preview.Font = QApplication::font();
        preview.Font.setPointSize(kUnavailablePoints);
        preview.Color = QColorFromRef(AdaptColorToBackground(Background(), GuiColors().AlertColor));
        return preview;
    }
    const TCharAttrs format = CurrentFormat(doc);
    preview.Font = FontOf(format);
    // The current format gives weight, slant and underline; its family is then replaced by the
    // listed font, so this must follow FontOf.
    preview.Font.setFamily(name);
    double points = kFontPreviewPoints;
    // The sample is never smaller than 16 points: a current size of 21 half-points (10.5 points)
    // is raised to 16, while 48 half-points show at 24.
    if (format[caSize] != kUnsetCharAttr && format[caSize] / 2.0 > points)
        points = format[caSize] / 2.0;
    preview.Font.setPointSizeF(points);
    preview.Color = ColorOf(format);
    if (doc != nullptr && !IsFragmentEmpty(&doc->Selection())) {
        // The active range is dereferenced only after the selection is known not to be empty.
        // simplified() turns line breaks and runs of white space into single spaces, which suits
        // the single-line drawing; a selection of white space alone becomes empty and falls back
        // to the font's name.
        const TTextRange range = *doc->Selection().Active();
        preview.Text = QString::fromStdU16String(WordUnits(*doc, nullptr).GetText(range, rtPlain))
                           .simplified();
    }
    if (preview.Text.isEmpty())
        preview.Text = name;
    preview.Text.truncate(kMaxPreviewChars);
    return preview;
}

TComboPreview SizePreview(int32_t halfPoints, TDoc *doc)
{
    TComboPreview preview;
    if (halfPoints <= 0)
        return preview;
    const TCharAttrs format = CurrentFormat(doc);
    preview.Shown = true;
    preview.Font = FontOf(format);
    // Only the drawn size is capped: 200 half-points are drawn at 72 points, while the text still
    // names the full size.
    preview.Font.setPointSizeF(std::min(double(kMaxSizePreviewPoints), halfPoints / 2.0));
    preview.Color = ColorOf(format);
    preview.Text = QString::fromUtf8(HalfPointsText(halfPoints));
    return preview;
}

} // namespace

// Must name the same commands as the switch in ToolbarComboPreview, which gives an empty preview
// for others.
bool HasComboPreview(TCommandId command)
{
    return command == kCmdStyle209050 || command == kCmdFont || command == kCmdFontSize;
}

// The meaning of itemValue depends on the command: a style index for styles, half-points for
// sizes. Fonts go by itemText alone.
TComboPreview ToolbarComboPreview(TCommandId command, const QString &itemText, int32_t itemValue,
                                  TDoc *doc)
{
    switch (command) {
    case kCmdStyle209050:
        return StylePreview(itemValue, doc);
    case kCmdFont:
        return FontPreview(itemText, doc);
    case kCmdFontSize:
        return SizePreview(itemValue, doc);
    default:
        return {};
    }
}

// The combo is both parent and source of the items, so Qt destroys this window with it and combo_
// stays valid. The flags keep the window from taking the focus from the open list.
TToolbarComboPreview::TToolbarComboPreview(QComboBox &combo, TCommandId command)
    : QWidget(&combo, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      combo_(combo), command_(command)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TToolbarComboPreview::ShowFor(int index)
{
    if (index < 0 || index >= combo_.count()) {
        hide();
        return;
    }
    preview_ = ToolbarComboPreview(command_, combo_.itemText(index), combo_.itemData(index).toInt(),
                                   GetCommandTargetDoc());
    if (!preview_.Shown) {
        hide();
        return;
    }
    const QScreen *screen = combo_.screen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QWidget *list = combo_.view()->window();
    const int listWidth = list->isVisible() ? list->width() : combo_.width();
    const QRect comboOnScreen(combo_.mapToGlobal(QPoint(0, 0)), combo_.size());
    const QFontMetrics metrics(preview_.Font);
    // The room is what remains to the right of the list: with a screen ending at 1919, the combo
    // at 300 and a list 200 wide, 1919 - 300 - 200 - 20 = 1399 pixels. It never falls below 20.
    const int room =
        std::max(kPreviewRoom, area.right() - comboOnScreen.left() - listWidth - kScreenEdgeRoom);
    // The text is shortened before it is measured, so the window's width follows what will be
    // drawn.
    preview_.Text = metrics.elidedText(preview_.Text, Qt::ElideRight, room);
    const QSize size(metrics.horizontalAdvance(preview_.Text) + kPreviewRoom,
                     std::min(metrics.height() + kPreviewRoom, area.height() / 3));
    resize(size);
    move(TComboBoxHint::PreviewPosition(comboOnScreen, listWidth, size, area));
    // Needed when the window is already visible: if the next item gives the same size and place,
    // resizing and moving cause no repaint.
    update();
    show();
    raise();
}

void TToolbarComboPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(Background()));
    painter.setFont(preview_.Font);
    painter.setPen(preview_.Color);
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, preview_.Text);
}
