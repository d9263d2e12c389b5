/*
 * Shows the colour palette at a toolbar button and waits until it closes. ToolbarColorChoice works
 * out the automatic entry and the current colour for the command, and ShowToolbarColorPopup loads
 * them into a single shared form, places it and runs a nested event loop until the form hides. A
 * chosen colour leaves through the palette's OnChange to the toolbar manager's ColorChosen.
 * Because the form is shared between commands, what depends on the command is set again at each
 * opening.
 */
#include "app/shell/toolbars/ToolbarColorPopup.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarDropDownPlacing.h"
#include "document/TCharAttrs.h"
#include "document/tables/TouchedTableCells.h"
#include "editing/FormatBrush.h"
#include "embedded/UITextIds.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

const QString kNoneCaption = QStringLiteral("(None)");

uint32_t AutoTextColor()
{
    return ColorManager().CurrentPalette().Color(csAutoText);
}

bool Unset(int32_t value)
{
    return value == kUnsetCharAttr;
}

// Made on first use and kept for the program's life; a window of its own.
TColorPalForm &PopupForm()
{
    // The guarded pointer becomes null when the form is deleted, so a later call makes a new one
    // and does not return a dead object.
    static QPointer<TColorPalForm> form;
    if (form.isNull()) {
        form = new TColorPalForm;
        // Closing only hides the form, which keeps it for the next opening.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return *form;
}

// Ends the wait when the pop-up hides, however it hid.
class HideWatch : public QObject
{
public:
    explicit HideWatch(QEventLoop &loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Choosing a colour and clicking outside both end in a hide, so this one event covers
        // them. It is then passed on, not swallowed.
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &loop_;
};

} // namespace

bool IsToolbarColorCommand(TCommandId command)
{
    return command == kCmdHighlight || command == kCmdFontColor || command == kCmdUnderlineColor ||
           command == kCmdCellShading;
}

TToolbarColorChoice ToolbarColorChoice(TCommandId command, TDoc *doc)
{
    const bool brush = GetCommandManager().MouseMode() == mmFormatBrush;
    const TCharAttrs &brushFormat = FormatBrush().CharAttrs;
    // Without a document the format stays as cleared here, so the cases below can read it either
    // way.
    TCharAttrs format;
    ClearCharAttrs(format);
    if (doc != nullptr)
        format = GetCurrentCharFormat(*doc);
    TToolbarColorChoice choice;
    switch (command) {
    case kCmdHighlight:
        choice.AutoSwatch = kNoSwatch;
        choice.AutoCaption = kNoneCaption;
        choice.Current = uint32_t(brush ? brushFormat[caHighlight] : format[caHighlight]);
        break;
    case kCmdCellShading:
        choice.AutoSwatch = kNoSwatch;
        choice.AutoCaption = kNoneCaption;
        // Shading comes from the table cells and not from a character format, so the Format Brush
        // plays no part.
        choice.Current = uint32_t(doc != nullptr ? CommonCellShading(*doc) : kUnsetCharAttr);
        break;
    case kCmdUnderlineColor: {
        // The automatic underline follows the text's colour.
        const int32_t text = format[caColor];
        choice.AutoSwatch = Unset(text) || text == kAutoColor ? AutoTextColor() : uint32_t(text);
        choice.AutoCaption = QString::fromUtf8(GetUIText(kTextAuto));
        choice.Current = uint32_t(brush ? brushFormat[caUnderlineColor] : format[caUnderlineColor]);
        break;
    }
    // The font colour is handled here, as is any command without a case of its own.
    default:
        choice.AutoSwatch = AutoTextColor();
        choice.AutoCaption = QString::fromUtf8(GetUIText(kTextAuto));
        choice.Current = uint32_t(brush ? brushFormat[caColor] : format[caColor]);
        break;
    }
    return choice;
}

void ShowToolbarColorPopup(TCommandId command, const QRect &buttonOnScreen)
{
    TColorPalForm &form = PopupForm();
    TColorPal &pal = *form.Palette();
    const TToolbarColorChoice choice = ToolbarColorChoice(command, GetCommandTargetDoc());
    pal.SpecialColor[0] = kAutomaticColor;
    pal.SpecialSwatch[0] = choice.AutoSwatch;
    pal.SpecialCaption[0] = choice.AutoCaption;
    pal.ShowSpecial = {true, false};
    pal.CurrentColor = choice.Current;
    pal.PaletteCommand = command;
    // The form is hidden before the command runs, so the pop-up is gone by then. The hide only
    // asks the waiting loop to quit; the loop returns after this handler has finished.
    pal.OnChange = [&form, &pal, command] {
        form.hide();
        GetToolbarManager().ColorChosen(command, int32_t(pal.CurrentColor));
    };
    // Has to follow the settings above and precede the placing below, which reads the form's width
    // and height.
    pal.Arrange();
    const QScreen *screen = QGuiApplication::screenAt(buttonOnScreen.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect();
    // QRect's right and bottom are the last pixels inside, while these rectangles take the edge
    // after them: left 10 and width 20 give a right() of 29 and an edge of 30.
    const TRect button{buttonOnScreen.left(), buttonOnScreen.top(), buttonOnScreen.right() + 1,
                       buttonOnScreen.bottom() + 1};
    const TRect area{work.left(), work.top(), work.right() + 1, work.bottom() + 1};
    const TPoint at = ColorPopupPosition(button, form.width(), form.height(), area, true);
    form.move(at.x, at.y);
    // Waits here until a colour is chosen or a click outside closes the pop-up.
    QEventLoop loop;
    HideWatch watch(loop);
    // Installed before the form is shown, so that no hide can be missed.
    form.installEventFilter(&watch);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form.show();
    form.raise();
    // If the form is already hidden again, no further hide would come to end the loop.
    if (form.isVisible())
        loop.exec();
    form.removeEventFilter(&watch);
    // Drops the handler together with its captured command, so the shared palette does not keep it
    // after this call.
    pal.OnChange = nullptr;
}
