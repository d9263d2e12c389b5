/*
 * Shows a document value in a toolbar combo box and hands the user's choice to the toolbar
 * manager. Refresh brings the value in, calling Fill when the list no longer fits, and Take sends
 * a choice out; filling_ marks changes made by the code itself, so that they are not taken for
 * input. In customize mode eventFilter swallows the mouse events and turns them into a drag of the
 * box or of its width, told apart by customizePress_ and resizeFrom_.
 */
#include "app/shell/toolbars/TCommandBarComboBox.h"

#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/CommandBarContext.h"
#include "app/shell/toolbars/CommandBarCustomizeDrag.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarComboPreview.h"
#include "app/shell/toolbars/ToolbarCombos.h"
#include "foundation/SystemMetrics.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

using command_bar::CommandsChangedLater;
using command_bar::Customizing;
using command_bar::RunCustomizeDrag;

TCommandBarComboBox::TCommandBarComboBox(TCommandBar &bar, TCommandId command, bool listMode)
    : TAdvComboBox(&bar), bar_(bar), command_(command)
{
    setObjectName(QStringLiteral("BarCombo%1").arg(command));
    const bool editable = !listMode && command != kComboOutlineLevel;
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // In customize mode the box is dragged like a button instead of being used.
    installEventFilter(this);
    // The edit is a widget of its own and receives the mouse events over the text, so it needs the
    // filter as well as the box.
    if (QLineEdit *edit = lineEdit())
        edit->installEventFilter(this);
    // In list mode the box shows just its command's name as its one item. No signal is connected,
    // so Take is never reached from it.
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
            // Set before Take, so that an activated signal for the same Enter is skipped. If the
            // text names no item that signal does not come, and the timer clears the flag once
            // control is back in the event loop; otherwise the next real choice would be lost.
            entered_ = true;
            Take();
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
    // Compared by count, then by text in order. A change in the items' values alone does not bring
    // a refill.
    const std::vector<TComboItem> wanted = ToolbarComboItems(command_, doc);
    if (int(wanted.size()) != count())
        return true;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).toStdU16String() != wanted[size_t(i)].Text)
            return true;
    return false;
}

void TCommandBarComboBox::Fill()
{
    filling_ = true;
    // clear() empties the edit along with the list, so the text is saved here and put back at the
    // end.
    const QString text = currentText();
    clear();
    for (const TComboItem &item : ToolbarComboItems(command_, GetCommandTargetDoc()))
        addItem(QString::fromStdU16String(item.Text), item.Value);
    // QComboBox selects the first item added to an empty box by itself; without this the box would
    // show an entry nobody chose.
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(text);
    filling_ = false;
}

void TCommandBarComboBox::Take()
{
    // The state is read completely before the focus moves: once the edit has lost the focus,
    // Refresh is free to replace the text.
    TComboState state;
    state.Command = command_;
    state.Text = currentText().toStdU16String();
    // MatchFixedString ignores case. In an editable box "arial" finds "Arial", but as the spelling
    // differs no SelectedValue is set and only the typed text goes on. An item picked from the
    // list matches exactly and brings its value.
    const int index = findText(currentText(), Qt::MatchFixedString);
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
    // The focus is given back before the command runs, so the command already finds the document
    // holding the keyboard.
    clearFocus();
    ReturnFocusToDocument();
    GetToolbarManager().ComboChange(state);
}

bool TCommandBarComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!Customizing())
        return TAdvComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        customizePress_ = mouse->button() == Qt::LeftButton;
        // Kept in screen coordinates, because events arrive from both the box and its edit, whose
        // own coordinates differ.
        pressedAt_ = mouse->globalPosition().toPoint();
        // The right edge of a box on the customised toolbar changes its width; a double
        // click there gives it back its default width.
        const bool onEdge = bar_.AcceptsCustomizeDrops() &&
                            mapFromGlobal(pressedAt_).x() >= width() - ComboResizeEdge();
        // On a box 120 wide with an edge of 5, an x of 115 or more counts as the edge.
        // customizePress_ is dropped there, so the same press cannot also start a toolbar drag.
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
            // Measured from the width and pointer at the press, not from the last move, so limits
            // met on the way do not add up. Pressed at x 500 with width 120, a pointer at 530 asks
            // for 150, which is then brought into range.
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
            // Cleared before the drag runs, so that further moves do not start another.
            customizePress_ = false;
            if (bar_.HintAtPointer || bar_.AcceptsCustomizeDrops())
                RunCustomizeDrag(*this, bar_, ListIndex, command_, [](bool) {});
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        customizePress_ = false;
        if (resizeFrom_ >= 0) {
            // A plain click on the edge leaves the width alone and so does not mark the toolbars
            // as customized.
            const bool changed = width() != resizeFrom_;
            resizeFrom_ = -1;
            QToolTip::hideText();
            if (changed)
                StoreCustomizedWidth(width());
        }
        return true;
    default:
        return TAdvComboBox::eventFilter(watched, event);
    }
}

// The width goes into the settings (0: the default), the toolbar's stored width grows to
// hold the box, and the bars are built again after the mouse event.
void TCommandBarComboBox::StoreCustomizedWidth(int32_t newWidth)
{
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    // Bar and command together name the stored entry. Storing also sets Customized, even when the
    // width goes back to its default.
    SetToolbarControlWidth(settings, bar_.Tag, command_, newWidth);
    RaiseToMinimumWidth(settings, bar_.Tag, bar_.MinimumWidth());
    settings.Customized = true;
    CommandsChangedLater();
}

void TCommandBarComboBox::Refresh()
{
    const bool editing = lineEdit() != nullptr && lineEdit()->hasFocus();
    // An update must not overwrite what the user is typing or change the list while it is down.
    if (editing || IsDroppedDown())
        return;
    TDoc *doc = GetCommandTargetDoc();
    if (NeedsRefill(doc))
        Fill();
    filling_ = true;
    // Without a document the text is empty, which clears an editable box and sets a fixed one to
    // no item.
    const std::u16string text = doc ? ToolbarComboText(command_, *doc) : std::u16string();
    const QString shown = QString::fromStdU16String(text);
    if (isEditable()) {
        // Written only on a difference, so that repeated updates leave the edit's cursor and
        // selection alone.
        if (currentText() != shown) {
            setEditText(shown);
            lineEdit()->setCursorPosition(0); // a long name shows its start
        }
    } else {
        const int index = text.empty() ? -1 : findText(shown);
        if (currentIndex() != index)
            setCurrentIndex(index);
    }
    filling_ = false;
}

void TCommandBarComboBox::showPopup()
{
    bar_.HideHint();
    TAdvComboBox::showPopup();
    if (!HasComboPreview(command_))
        return;
    // Made once, so highlighted is connected a single time however often the list opens.
    if (preview_ == nullptr) {
        preview_ = new TToolbarComboPreview(*this, command_);
        connect(this, &QComboBox::highlighted, preview_,
                [this](int index) { preview_->ShowFor(index); });
    }
    // Shows the current item at once, before any highlighted signal arrives.
    preview_->ShowFor(currentIndex());
}

void TCommandBarComboBox::hidePopup()
{
    TAdvComboBox::hidePopup();
    if (preview_ != nullptr)
        preview_->hide();
    // The list's window took the activation; the main window takes it back. A box that stands in
    // another window leaves the activation alone.
    if (TMainForm *main = GetMainForm(); main != nullptr && window() == main)
        main->activateWindow();
}

void TCommandBarComboBox::enterEvent(QEnterEvent *event)
{
    TAdvComboBox::enterEvent(event);
    // No hint appears over the box while its own list or a menu is open.
    if (!IsDroppedDown() && !IsMenuOrDropDownOpen())
        bar_.NoteHover(this, command_);
}

void TCommandBarComboBox::leaveEvent(QEvent *event)
{
    TAdvComboBox::leaveEvent(event);
    if (!IsMenuOrDropDownOpen())
        bar_.HideHint();
}
