/*
 * Shows the bookmark lines of one document and turns keys, clicks and pointer movement over them
 * into commands and highlights. SetLines fills the widget so that each row has the same index in
 * lines_, and that is how a row finds its field handle. The document is held as a serial number
 * and looked up again at each use, so a closed one is not followed through an old pointer. Row
 * changes by the user are stored in the document's board memories, while those made under filling_
 * are not.
 */
#include "sideboard/TBookmarkPanel.h"

#include "document/DocumentFields.h"
#include "document/DocumentViewMarks.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/WordFrequencyTable.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/TemporaryHighlight.h"
#include "embedded/CommandIds.h"
#include "sideboard/BoardMemories.h"
#include "sideboard/HoverPreviews.h"

#include <QKeyEvent>

namespace {

bool IsNavigationKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
           key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

TBookmarkPanel::TBookmarkPanel(QWidget *parent) : TListBoxEx(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without tracking, Qt sends move events only while a button is held, and the hover highlight
    // needs them at other times too.
    setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this] { RememberCurrent(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (ExecuteCommand && HasBookmarks())
            ExecuteCommand(kCmdGoToBookmark);
    });
}

void TBookmarkPanel::RememberCurrent()
{
    TDoc *doc = Document();
    // Refilling the list moves the current row as well, and storing that would replace the
    // remembered bookmark before the refresh is done.
    if (filling_ || !doc || !HasBookmarks())
        return;
    TBoardMemories &memory = BoardMemoriesOf(*doc);
    memory.currentBookmark = HighlightedField();
    memory.bookmarkTop = TopIndex();
}

bool TBookmarkPanel::event(QEvent *event)
{
    // The page's own keys come before the program's hot keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of firing a shortcut. Delete is taken with any modifiers; a character must be above the
        // space and come without Ctrl or Alt, so "a" reaches the search while Ctrl+A stays a
        // shortcut.
        if (key->key() == Qt::Key_Delete ||
            (!key->text().isEmpty() && key->text()[0].unicode() > u' ' &&
             (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0)) {
            event->accept();
            return true;
        }
    }
    return TListBoxEx::event(event);
}

void TBookmarkPanel::SetDocument(TDoc &doc)
{
    docSerial_ = doc.SerialNumber();
}

TDoc *TBookmarkPanel::Document() const
{
    // Serial 0 stands for no document set yet.
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

ObjectHandle TBookmarkPanel::HighlightedField() const
{
    const int32_t row = currentRow();
    return HasBookmarks() && row >= 0 && row < int32_t(lines_.size()) ? lines_[size_t(row)].object
                                                                      : kNoHandle;
}

std::vector<ObjectHandle> TBookmarkPanel::SelectedFields() const
{
    std::vector<ObjectHandle> fields;
    // HasBookmarks in the condition gives an empty result on a disabled page, even if a row of it
    // is selected.
    for (int32_t i = 0; i < count() && HasBookmarks(); ++i)
        if (item(i)->isSelected())
            fields.push_back(lines_[size_t(i)].object);
    return fields;
}

std::vector<WideString> TBookmarkPanel::Names() const
{
    std::vector<WideString> names;
    for (const TListPageLine &line : lines_)
        names.push_back(line.text);
    return names;
}

void TBookmarkPanel::SetLines(const std::vector<TListPageLine> &lines)
{
    // clear() and the inserts can change the current row, so the flag must be up before them and
    // down only after the last one.
    filling_ = true;
    lines_ = lines;
    clear();
    for (const TListPageLine &line : lines_)
        addItem(QString::fromStdU16String(line.text));
    filling_ = false;
}

void TBookmarkPanel::SetSelected(int32_t line)
{
    // A row chosen by the refresher is not a choice of the user, so it must not reach
    // RememberCurrent.
    filling_ = true;
    setCurrentRow(line);
    filling_ = false;
}

void TBookmarkPanel::SetTop(int32_t line)
{
    if (line >= 0 && line < count())
        scrollToItem(item(line), QAbstractItemView::PositionAtTop);
}

void TBookmarkPanel::SetEnabled(bool enabled)
{
    // enabled_ holds the page's own setting, which HasBookmarks reads; Qt's isEnabled() also turns
    // false when a parent widget is disabled.
    enabled_ = enabled;
    setEnabled(enabled);
}

void TBookmarkPanel::MoveFocusAway(bool)
{
    if (TDoc *doc = Document())
        FocusDocumentWindow(*doc);
}

void TBookmarkPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        // Raised before the command runs, so that code run by the command can already read it.
        DeleteByKey = true;
        if (ExecuteCommand)
            ExecuteCommand(kCmdDeleteBookmark);
        return;
    }
    if (IsNavigationKey(event->key())) {
        // The row is about to move by other means, so the next character typed starts a new
        // prefix. The key itself still goes to the base class, which does the moving.
        search_.Clear();
        viewport()->update();
    } else if (!event->text().isEmpty() && event->text()[0].unicode() > u' ' && HasBookmarks()) {
        // Type returns the row passed in when nothing matches, so the highlight then stays put.
        // Returning without the base class keeps the list view's built-in keyboard search from
        // acting on the same character.
        const int32_t found = search_.Type(event->text()[0].unicode(), Names(), currentRow());
        if (found >= 0 && found != currentRow())
            setCurrentRow(found);
        viewport()->update();
        return;
    }
    TListBoxEx::keyPressEvent(event);
}

void TBookmarkPanel::mousePressEvent(QMouseEvent *event)
{
    search_.Clear();
    TListBoxEx::mousePressEvent(event);
}

void TBookmarkPanel::focusOutEvent(QFocusEvent *event)
{
    search_.Clear();
    TListBoxEx::focusOutEvent(event);
}

void TBookmarkPanel::mouseMoveEvent(QMouseEvent *event)
{
    TListBoxEx::mouseMoveEvent(event);
    HoverAt(static_cast<int32_t>(event->position().y()));
}

void TBookmarkPanel::leaveEvent(QEvent *event)
{
    TListBoxEx::leaveEvent(event);
    PointerLeft();
}

bool BookmarkHoverRange(TDoc &doc, ObjectHandle field, TTextRange &range)
{
    if (!GetFieldRange(doc, field, range))
        return false;
    // With a paragraph Length() of 6, an empty range at 0 becomes 0 to 1, one at 3 becomes 2 to 4,
    // and one at 5 becomes 4 to 5, because the end is not moved past Length() - 1.
    if (IsRangeEmpty(range)) {
        TPar &par = *doc.ParagraphAt(range.Start.Par);
        if (range.Start.Offset > 0)
            --range.Start.Offset;
        if (range.End.Offset < par.Length() - 1)
            ++range.End.Offset;
    }
    return true;
}

void TBookmarkPanel::HoverAt(int32_t y)
{
    TDoc *doc = Document();
    if (!doc)
        return;
    const bool allowed = HoverPreviewsAllowedNow() && isEnabled() && HasBookmarks() &&
                         doc->EditedHeaderFooter == kNoHandle;
    // With top row 10, item height 20 and y 45 the row is 10 + 2 = 12. The lower bound of 1
    // prevents a division by zero when the height is 0.
    const int32_t row = TopIndex() + y / std::max(1, ItemHeight());
    DocumentViewMarks &marks = ViewMarksOf(*doc);
    TTextRange range{};
    TTextRange bookmark{};
    if (allowed && row >= 0 && row < int32_t(lines_.size()) &&
        GetFieldRange(*doc, lines_[size_t(row)].object, bookmark) &&
        BookmarkHoverRange(*doc, lines_[size_t(row)].object, range)) {
        const bool showing = marks.Highlight.State != 0 && marks.Highlight.Fragment;
        // The pointer is still over the bookmark already shown, so further moves within its row do
        // not build the highlight again.
        if (showing && PosEqual(marks.Highlight.Fragment->GetRange(0)->Start, range.Start))
            return;
        // A bookmark that starts at the caret gets no highlight of its own accord, but one already
        // showing does move on to it. The test uses the bookmark's real start, since widening may
        // have shifted range.Start by one.
        if (showing || !PosEqual(bookmark.Start, doc->Caret))
            return ShowHighlight(*doc, nullptr, range, false);
    }
    // Reached when hovering is not allowed, when the row has no bookmark range, or when the
    // bookmark at the caret needs no highlight.
    if (marks.Highlight.State != 0)
        EndHighlightRestore(*doc);
}

void TBookmarkPanel::PointerLeft()
{
    // RefreshBookmarksPage does nothing while a highlight is active, so ending it here also lets
    // the page be refreshed again.
    if (TDoc *doc = Document(); doc && ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlightRestore(*doc);
}
