/*
 * Builds a small window of command buttons from a flat table of ids and shows it to the left of a
 * given point. FloatingToolbarRows splits the table into rows, and the constructor places the
 * buttons by the same size and gap that FloatingToolbarClientSize uses, so the two calculations
 * must be changed together. The window is made on first use and kept; closing or hiding it only
 * takes it off the screen.
 */
#include "app/shell/toolbars/TFloatingToolbar.h"

#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "embedded/UITextIds.h"
#include "foundation/UIFontScale.h"
#include "foundation/text/UITextCatalogue.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kSelectObjectHelp = 37900;
constexpr int kEntriesPerKind = 15;
constexpr TCommandId kRowBreak = -1;
constexpr int kFirstRowExtra = 2;
constexpr int kBaseButtonSize = 23;
constexpr int kBaseGap = 1;
constexpr int kBottomClearance = 5;

// Kind 0: the browse objects in two rows.
constexpr std::array<int16_t, kEntriesPerKind> kKindZero = {
    4230, 4232, 4236, 4238, 4240, 4242, 4234, -1, 4231, 4235, 4237, 4239, 4241, 4233, 0};

// The toolbar is a child of the main form and is deleted with it. The pointer turns null then, and
// the next request builds a new one.
QPointer<TFloatingToolbar> selectObjectToolbar;

} // namespace

std::vector<std::vector<TCommandId>> FloatingToolbarRows(int)
{
    std::vector<std::vector<TCommandId>> rows(1);
    // A -1 opens a new row and 0 ends the table, so kind 0 gives a row of seven ids and one of
    // six.
    for (int16_t entry : kKindZero) {
        if (entry == 0)
            break;
        if (entry == kRowBreak)
            rows.emplace_back();
        else
            rows.back().push_back(entry);
    }
    return rows;
}

QSize FloatingToolbarClientSize(const std::vector<std::vector<TCommandId>> &rows, int buttonSize,
                                int gap)
{
    int width = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        // With buttons of 23 and a gap of 1, seven buttons give 1 + 7 * 24 + 2 = 171 and six give
        // 145, so the width is 171. Two rows give a height of 2 * 24 + 1 + 2 = 51.
        const int rowWidth =
            gap + int(rows[row].size()) * (buttonSize + gap) + (row == 0 ? kFirstRowExtra : 0);
        width = std::max(width, rowWidth);
    }
    const int height = int(rows.size()) * (buttonSize + gap) + gap + kFirstRowExtra;
    return {width, height};
}

TFloatingToolbar::TFloatingToolbar(int kind, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FloatingToolbar"));
    setWindowTitle(QString::fromUtf8(GetUIText(kTextSelectObject)));
    setProperty("helpContext", kSelectObjectHelp);
    const int size = ScaleByUIFont(kBaseButtonSize);
    const int gap = kBaseGap;
    const std::vector<std::vector<TCommandId>> rows = FloatingToolbarRows(kind);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t i = 0; i < rows[row].size(); ++i)
            AddButton(rows[row][i], gap + int(i) * (size + gap), gap + int(row) * (size + gap),
                      size);
    setFixedSize(FloatingToolbarClientSize(rows, size, gap));
}

// The command's picture comes with the toolbar images; until then its name's first
// letters stand on the button and the whole name in its hint.
void TFloatingToolbar::AddButton(TCommandId id, int x, int y, int size)
{
    auto *button = new QToolButton(this);
    const QString name = QString::fromStdString(GetCommandName(id, 0));
    button->setText(name.left(2));
    button->setToolTip(QString::fromStdString(GetCommandName(id, kNameWithHotKey)));
    button->setGeometry(x, y, size, size);
    button->setCheckable(true);
    button->setChecked(GetCommandState(id) == 1);
    // Buttons that take no focus leave the keyboard to the dialog, whose keyPressEvent closes it
    // on any key.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, id] {
        // The window goes before the command runs, so anything the command opens does not meet
        // this stay-on-top window. close() only hides it, so the button survives its own click.
        close();
        ExecuteCommand(id);
    });
}

void TFloatingToolbar::keyPressEvent(QKeyEvent *)
{
    close();
}

bool TFloatingToolbar::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    return QDialog::event(event);
}

void ShowSelectObjectToolbar(QPoint buttonTopLeft)
{
    if (!selectObjectToolbar)
        selectObjectToolbar = new TFloatingToolbar(0, GetMainForm());
    TFloatingToolbar &toolbar = *selectObjectToolbar;
    const QScreen *screen = QGuiApplication::screenAt(buttonTopLeft);
    // Off every screen there is no work area; the large rectangle then leaves the position
    // practically unlimited.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    // Height of the title bar and borders, which height() leaves out.
    const int frame = toolbar.frameGeometry().height() - toolbar.height();
    // With a work area ending at 1039, a height of 51 and a frame of 30, y is at most 1039 - 51 -
    // 30 - 5 = 953.
    const int y =
        std::min(buttonTopLeft.y(), work.bottom() - toolbar.height() - frame - kBottomClearance);
    toolbar.move(buttonTopLeft.x() - toolbar.width(), y);
    toolbar.show();
    // The window must be active for a later WindowDeactivate to reach event() and hide it.
    toolbar.activateWindow();
}
