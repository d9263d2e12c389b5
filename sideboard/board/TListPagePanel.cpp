/*
 * Runs a list of document fields that can be searched by typing, previewed by hovering and acted
 * on by double click or the Delete key. SetLines fills it with one row per entry of lines_, and
 * everything that turns a row into a field depends on that match. Row changes by the user are
 * stored in the document's memories through Remember, while filling_ keeps changes made by the
 * program out of them. Pointer movement drives two separate things, the highlight in the document
 * and a hint for text too wide for the list.
 */
#include "sideboard/board/TListPagePanel.h"

#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordFrequencyTable.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/TemporaryHighlight.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/HoverPreviews.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

bool IsNavigationKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
           key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_Down;
}

// An entry with a description shows it on a second line; searching and the list read blanks.
WideString OnOneLine(WideString text)
{
    // Each break becomes one blank, so a carriage return with a line feed leaves two and the
    // length stays the same.
    std::replace(text.begin(), text.end(), u'\r', u' ');
    std::replace(text.begin(), text.end(), u'\n', u' ');
    return text;
}

// Draws an item, then the part of its text that the typed prefix matches inverted.
class PrefixDelegate : public QStyledItemDelegate
{
public:
    PrefixDelegate(const TIncrementalSearch &search, QObject *parent)
        : QStyledItemDelegate(parent), search_(search)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The search is held by reference and read at each painting, so a change of prefix shows
        // only after the viewport is updated.
        const QString prefix = QString::fromStdU16String(search_.Text());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (prefix.isEmpty() || !text.startsWith(prefix, Qt::CaseInsensitive))
            return;
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget *widget = item.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        // The style's text margin, as the item's own text is drawn.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        area.adjust(margin, 0, 0, 0);
        // Takes the item's own letters, whose case may differ from the typed ones: typing "ch"
        // inverts "Ch" in "Chapter". The width is measured on them too.
        const QString shown = text.left(prefix.size());
        area.setWidth(item.fontMetrics.horizontalAdvance(shown));
        const bool selected = item.state & QStyle::State_Selected;
        const QPalette &palette = item.palette;
        // Text and background colours are swapped on purpose, separately for selected and
        // unselected rows, so the prefix stands out in both.
        const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor paper = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        painter->save();
        painter->fillRect(area, ink);
        painter->setPen(paper);
        painter->setFont(item.font);
        painter->drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), shown);
        painter->restore();
    }

private:
    const TIncrementalSearch &search_;
};

} // namespace

TListPagePanel::TListPagePanel(int32_t goToCommand, int32_t deleteCommand, QWidget *parent)
    : TListBoxEx(parent), goToCommand_(goToCommand), deleteCommand_(deleteCommand)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setMouseTracking(true);
    setItemDelegate(new PrefixDelegate(search_, this));
    connect(this, &QListWidget::currentRowChanged, this, [this] { RememberCurrent(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (ExecuteCommand && HasItems())
            ExecuteCommand(goToCommand_);
    });
}

void TListPagePanel::RememberCurrent()
{
    TDoc *doc = Document();
    // While the list is being filled, clearing it and setting the row also change the current row;
    // storing those would overwrite the position the user left.
    if (filling_ || !doc || !HasItems())
        return;
    Remember(BoardMemoriesOf(*doc), HighlightedField(), TopIndex());
}

bool TListPagePanel::event(QEvent *event)
{
    // The page's own keys come before the program's hot keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt send the key to this list as a normal key press instead
        // of running a shortcut. Delete and printable characters are claimed; blanks and anything
        // with Ctrl or Alt stay with the program.
        if (key->key() == Qt::Key_Delete ||
            (!key->text().isEmpty() && key->text()[0].unicode() > u' ' &&
             (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0)) {
            event->accept();
            return true;
        }
    }
    return TListBoxEx::event(event);
}

void TListPagePanel::SetDocument(TDoc &doc)
{
    docSerial_ = doc.SerialNumber();
}

TDoc *TListPagePanel::Document() const
{
    // Keeping a serial number instead of a pointer means a document closed in the meantime gives
    // null here, not a dangling pointer. Zero means that none was set.
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

ObjectHandle TListPagePanel::HighlightedField() const
{
    const int32_t row = currentRow();
    return HasItems() && row >= 0 && row < int32_t(lines_.size()) ? lines_[size_t(row)].object
                                                                  : kNoHandle;
}

std::vector<bool> TListPagePanel::SelectedRows() const
{
    std::vector<bool> rows;
    for (int32_t i = 0; i < count() && HasItems(); ++i)
        rows.push_back(item(i)->isSelected());
    return rows;
}

std::vector<ObjectHandle> TListPagePanel::SelectedFields() const
{
    std::vector<ObjectHandle> fields;
    const std::vector<bool> rows = SelectedRows();
    for (size_t i = 0; i < rows.size() && i < lines_.size(); ++i)
        if (rows[i])
            fields.push_back(lines_[i].object);
    return fields;
}

std::vector<WideString> TListPagePanel::Texts() const
{
    std::vector<WideString> texts;
    for (const TListPageLine &line : lines_)
        texts.push_back(OnOneLine(line.text));
    return texts;
}

void TListPagePanel::SetLines(const std::vector<TListPageLine> &lines)
{
    filling_ = true;
    // Row i must show lines_[i], because the current, selected and hovered fields are found by row
    // number. The stored text keeps its line breaks; only the displayed copy loses them.
    lines_ = lines;
    clear();
    for (const TListPageLine &line : lines_)
        addItem(QString::fromStdU16String(OnOneLine(line.text)));
    filling_ = false;
}

void TListPagePanel::SetSelected(int32_t line)
{
    // Restoring a row is not a choice by the user, so it must not be written back to the memories.
    filling_ = true;
    setCurrentRow(line);
    filling_ = false;
}

void TListPagePanel::SetTop(int32_t line)
{
    if (line >= 0 && line < count())
        scrollToItem(item(line), QAbstractItemView::PositionAtTop);
}

void TListPagePanel::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    setEnabled(enabled);
}

void TListPagePanel::MoveFocusAway(bool)
{
    if (TDoc *doc = Document())
        FocusDocumentWindow(*doc);
}

void TListPagePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        // Set before the command runs, so that code run by it can tell that the key asked for the
        // deletion.
        DeleteByKey = true;
        if (ExecuteCommand && HasItems())
            ExecuteCommand(deleteCommand_);
        return;
    }
    if (IsNavigationKey(event->key())) {
        // Moving by key ends the typed prefix; the event still goes on to the base class, which
        // does the moving.
        search_.Clear();
        viewport()->update();
    } else if (!event->text().isEmpty() && event->text()[0].unicode() > u' ' && HasItems()) {
        // The search gets the one-line texts, as the rows show them, and the current row; a
        // negative result means no match and leaves the row alone.
        const int32_t found = search_.Type(event->text()[0].unicode(), Texts(), currentRow());
        if (found >= 0 && found != currentRow())
            setCurrentRow(found);
        // The inverted prefix can change even when the row does not. Returning here keeps the
        // character from the base class, whose own keyboard search would also move the row.
        viewport()->update();
        return;
    }
    TListBoxEx::keyPressEvent(event);
}

void TListPagePanel::mousePressEvent(QMouseEvent *event)
{
    search_.Clear();
    TListBoxEx::mousePressEvent(event);
}

void TListPagePanel::focusOutEvent(QFocusEvent *event)
{
    search_.Clear();
    TListBoxEx::focusOutEvent(event);
}

void TListPagePanel::mouseMoveEvent(QMouseEvent *event)
{
    TListBoxEx::mouseMoveEvent(event);
    HoverAt(static_cast<int32_t>(event->position().y()));
    HintAt(static_cast<int32_t>(event->position().y()));
}

void TListPagePanel::leaveEvent(QEvent *event)
{
    TListBoxEx::leaveEvent(event);
    PointerLeft();
    DropHintCache();
}

void TListPagePanel::HoverAt(int32_t y)
{
    TDoc *doc = Document();
    if (!doc)
        return;
    const bool allowed = HoverPreviewsAllowedNow() && isEnabled() && HasItems() &&
                         doc->EditedHeaderFooter == kNoHandle;
    // Assumes rows of equal height: with row 10 on top, a height of 16 and y at 40, the row is 10
    // + 2 = 12. The lower limit of 1 avoids dividing by zero.
    const int32_t row = TopIndex() + y / std::max(1, ItemHeight());
    DocumentViewMarks &marks = ViewMarksOf(*doc);
    TTextRange range{};
    if (allowed && row >= 0 && row < int32_t(lines_.size()) &&
        HoverRange(*doc, lines_[size_t(row)].object, range)) {
        const bool showing = marks.Highlight.State != 0 && marks.Highlight.Fragment;
        // The pointer moves many times within one row; a highlight that already starts there is
        // left alone instead of being drawn again.
        if (showing && PosEqual(marks.Highlight.Fragment->GetRange(0)->Start, range.Start))
            return;
        if (HoverShows(*doc, lines_[size_t(row)].object, showing))
            return ShowHighlight(*doc, nullptr, range, false);
    }
    // Reached when previews are not allowed, the pointer is below the last row, the field has no
    // range or HoverShows declines; an earlier row's highlight must not stay.
    if (marks.Highlight.State != 0)
        EndHighlightRestore(*doc);
}

void TListPagePanel::PointerLeft()
{
    if (TDoc *doc = Document(); doc && ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlightRestore(*doc);
}

void TListPagePanel::HintAt(int32_t y)
{
    const int32_t row = TopIndex() + y / std::max(1, ItemHeight());
    QListWidgetItem *under = row >= 0 && row < count() ? item(row) : nullptr;
    const QRect rect = under ? visualItemRect(under) : QRect();
    const QString text = under ? under->text() : QString();
    const int textWidth = fontMetrics().horizontalAdvance(text) + 2 * frameWidth() + 4;
    // Text that fits needs no hint, and the hint of a previous row has to go as well.
    if (!under || !isEnabled() || textWidth <= viewport()->width()) {
        DropHintCache();
        return;
    }
    // Made on first need and then reused; as a child of the list it is deleted with it.
    if (!hint_) {
        hint_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        hint_->setAutoFillBackground(true);
        QPalette colours = hint_->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
        hint_->setPalette(colours);
        hint_->setFont(font());
        // The hint covers the row it describes. Without this it would take the pointer from the
        // list, whose leaveEvent would hide it again.
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    hint_->setText(text);
    const QPoint corner = viewport()->mapToGlobal(rect.topLeft());
    hint_->setGeometry(corner.x(), corner.y(), textWidth, rect.height());
    hint_->show();
}

void TListPagePanel::DropHintCache()
{
    if (hint_)
        hint_->hide();
}

void TListPagePanel::hideEvent(QHideEvent *event)
{
    // The hint is a window of its own and would stay on the screen after the list is hidden.
    DropHintCache();
    TListBoxEx::hideEvent(event);
}
