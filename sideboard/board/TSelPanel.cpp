/*
 * Shows a document's fragments as rows drawn from stored texts, and turns a pointer position or a
 * double click back into a fragment by row number. RefreshSelectionPage collects the content and
 * hands it to ShowContent, which records the document's serial and updates what differs. The list
 * box passes pointer moves to the page, which starts or ends a temporary highlight in the
 * document. While a highlight is on, refreshes are skipped, and GoToRow first puts back the caret
 * and selection saved with it.
 */
#include "sideboard/board/TSelPanel.h"

#include "document/InterfaceUpdates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/view/DocumentViewMarks.h"
#include "document/view/EditingViewStates.h"
#include "document/words/WordFrequencyTable.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/TemporaryHighlight.h"
#include "editing/ViewMarksHost.h"
#include "foundation/PanelMetrics.h"
#include "layout/ScrollToShow.h"
#include "layout/caret/CaretMoves.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/PanelText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int32_t kSmallMargin = 2;
constexpr int32_t kNumberIndent = 3;
constexpr int32_t kTextGap = 3;
// The indent and the gap together, 3 + 3: DrawRow takes this off the width left for the text.
constexpr int32_t kTextRoomLess = 6;

void SetSelectionRanges(TDoc &doc, const std::vector<TTextRange> &ranges)
{
    TCompoundFragment &selection = doc.Selection();
    // No ranges means a reset; otherwise the count is set first, because the loop writes into
    // ranges by index.
    if (ranges.empty())
        return ResetFragment(selection);
    selection.SetCount(static_cast<int32_t>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i)
        *selection.GetRange(static_cast<int32_t>(i)) = ranges[i];
}

} // namespace

// Paints through the page's private DrawRow, as its friend, because the list's own items hold
// empty strings.
class SelectionRowDelegate : public QStyledItemDelegate
{
public:
    SelectionRowDelegate(TSelPanel &page) : QStyledItemDelegate(&page), page_(page) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        page_.DrawRow(*painter, option, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height must not vary by row: the page turns on uniform item sizes, and Qt then takes
        // one row's size for all.
        return {option.rect.width(), GetListItemHeight()};
    }

private:
    TSelPanel &page_;
};

TSelListBox::TSelListBox(TSelPanel &page, QWidget *parent) : TListBoxEx(parent), page_(page)
{
    // Without tracking, Qt reports moves only while a button is held, so plain hovering would not
    // reach the page.
    setMouseTracking(true);
}

void TSelListBox::mouseMoveEvent(QMouseEvent *event)
{
    TListBoxEx::mouseMoveEvent(event);
    page_.HoverAt(static_cast<int32_t>(event->position().y()));
}

void TSelListBox::leaveEvent(QEvent *event)
{
    TListBoxEx::leaveEvent(event);
    page_.PointerLeft();
}

TSelPanel::TSelPanel(QWidget *parent)
    : QWidget(parent), caption_(new QLabel(this)), list_(new TSelListBox(*this, this))
{
    // The list does not own its delegate; the delegate is freed as a child of the page.
    list_->setItemDelegate(new SelectionRowDelegate(*this));
    list_->setUniformItemSizes(true);
    connect(list_, &QListWidget::itemClicked, this,
            [] { GetInterfaceUpdates().RequestUIUpdate(); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { GoToRow(list_->row(item)); });
    SetFonts();
}

TDoc *TSelPanel::Document() const
{
    // Keeping a serial instead of a pointer lets a closed document come back as null. Serial 0
    // means that no content was shown yet. Callers look the document up anew and test for null.
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

void TSelPanel::SetFonts()
{
    // The look follows empty_: bold in the active color with content, plain in the disabled color
    // without. ShowContent therefore sets empty_ before it calls this.
    QPalette colors = caption_->palette();
    const QPalette::ColorGroup group = empty_ ? QPalette::Disabled : QPalette::Active;
    colors.setColor(QPalette::WindowText, palette().color(group, QPalette::WindowText));
    caption_->setPalette(colors);
    QFont font = caption_->font();
    font.setBold(!empty_);
    caption_->setFont(font);
    QPalette listColors = list_->palette();
    listColors.setColor(QPalette::Base, palette().color(QPalette::Window));
    list_->setPalette(listColors);
}

void TSelPanel::ArrangeControls(int32_t width, int32_t height)
{
    const int32_t margin = ScaleFrom96Dpi(kSmallMargin);
    caption_->move(margin, 0);
    caption_->adjustSize();
    const int32_t top = GetPanelTopOffset();
    // The margin is kept at the left and bottom, while the list reaches the right edge: width 200
    // with margin 2 gives x 2 and width 198.
    list_->setGeometry(margin, top, width - margin, height - top - margin);
}

void TSelPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (ArrangeOnResize && Document())
        ArrangeControls(width(), height());
}

void TSelPanel::ShowContent(TDoc &doc, const SelectionPageContent &content)
{
    docSerial_ = doc.SerialNumber();
    const QString caption = PanelText(content.Caption());
    const bool stateChanged = empty_ != content.Empty;
    empty_ = content.Empty;
    if (stateChanged)
        SetFonts();
    if (caption_->text() != caption) {
        caption_->setText(caption);
        caption_->adjustSize();
    }
    if (content.Empty) {
        // This return leaves texts_ and locked_ as they were for the former content, so they mean
        // nothing while empty_ is set.
        list_->setVisible(false);
        return;
    }
    locked_ = content.Locked;
    const auto mode =
        locked_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    if (list_->selectionMode() != mode)
        list_->setSelectionMode(mode);
    // Only the number of items is matched to the texts, since DrawRow reads texts_ by row. The
    // explicit viewport update is needed when the texts change but their number does not.
    if (texts_ != content.Texts) {
        texts_ = content.Texts;
        list_->setUpdatesEnabled(false);
        const int32_t wanted = static_cast<int32_t>(texts_.size());
        // takeItem hands the item over to the caller, so it must be deleted here.
        while (list_->count() > wanted)
            delete list_->takeItem(0);
        while (list_->count() < wanted)
            list_->addItem(QString());
        list_->setUpdatesEnabled(true);
        list_->viewport()->update();
    }
    list_->setVisible(true);
}

std::vector<int32_t> TSelPanel::HighlightedLockedRows(const TDoc &doc) const
{
    std::vector<int32_t> rows;
    // The row numbers index the locked fragments of one document, so another document, an empty
    // page or the selection list gives none.
    if (empty_ || !locked_ || Document() != &doc)
        return rows;
    for (int32_t row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

void TSelPanel::DrawRow(QPainter &painter, const QStyleOptionViewItem &option, int32_t row) const
{
    if (row < 0 || row >= static_cast<int32_t>(texts_.size()))
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &colors = list_->palette();
    const QPalette::ColorGroup group = list_->isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.fillRect(option.rect, colors.color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(colors.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QString number = QString::number(row + 1) + QStringLiteral(". ");
    QFont font = list_->font();
    painter.setFont(font);
    const QRect numberRect = option.rect.adjusted(ScaleFrom96Dpi(kNumberIndent), 0, 0, 0);
    painter.drawText(numberRect, Qt::AlignVCenter | Qt::AlignLeft, number);
    // The number is measured in the plain font it was drawn with, before the font turns bold for
    // the text.
    const int32_t numberWidth = QFontMetrics(font).horizontalAdvance(number);
    font.setBold(true);
    painter.setFont(font);
    const int32_t room = option.rect.width() - numberWidth - ScaleFrom96Dpi(kTextRoomLess);
    const QString text =
        QFontMetrics(font).elidedText(PanelText(texts_[row]), Qt::ElideRight, std::max(0, room));
    painter.drawText(numberRect.adjusted(numberWidth + ScaleFrom96Dpi(kTextGap), 0, 0, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

void TSelPanel::HoverAt(int32_t y)
{
    TDoc *doc = Document();
    if (!doc)
        return;
    // Rows of locked fragments get no preview while a header or footer is being edited.
    const bool allowed = HoverPreviewsAllowedNow() && list_->isEnabled() &&
                         !(locked_ && doc->EditedHeaderFooter != kNoHandle);
    // With top row 4 and height 20, y 50 gives 4 + 2 = row 6. The lower bound of 1 avoids a
    // division by zero.
    const int32_t row = list_->TopIndex() + y / std::max(1, list_->ItemHeight());
    const std::vector<TTextRange> ranges = SelectionPageRanges(*doc);
    if (allowed && row >= 0 && row < static_cast<int32_t>(ranges.size()))
        return ShowHighlight(*doc, nullptr, ranges[row], false);
    if (ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlightRestore(*doc);
}

void TSelPanel::PointerLeft()
{
    TDoc *doc = Document();
    if (doc && ViewMarksOf(*doc).Highlight.State != 0)
        EndHighlightRestore(*doc);
}

// The caret and selection from before the preview come back; the view stays.
void TSelPanel::EndPreviewKeepingSelection(TDoc &doc)
{
    // The saved caret and ranges are copied out while the highlight is still on; EndHighlight
    // comes after them.
    const TTemporaryHighlight &preview = ViewMarksOf(doc).Highlight;
    doc.Caret = preview.SavedCaret;
    SetSelectionRanges(doc, preview.SavedSelection);
    EndHighlight(doc, false);
    DocSelection(doc).UpdateSelectionState();
    RepaintView(doc);
    GetInterfaceUpdates().RequestUIUpdate();
}

void TSelPanel::GoToRow(int32_t row)
{
    TDoc *doc = Document();
    if (!doc)
        return;
    // The preview must end first, so that the ranges collected below come from the user's own
    // selection.
    if (ViewMarksOf(*doc).Highlight.State != 0)
        EndPreviewKeepingSelection(*doc);
    UpdateFieldPositions(*doc);
    const bool locked = !IsFragmentEmpty(&doc->FieldRegistry().LockedRanges());
    // Leaving header or footer editing is followed by a second position update, so the ranges are
    // collected from current positions.
    if (locked && doc->EditedHeaderFooter != kNoHandle) {
        GetEditingViewStates().LeaveHeaderFooterEditing(*doc);
        UpdateFieldPositions(*doc);
    }
    const std::vector<TTextRange> ranges = SelectionPageRanges(*doc);
    // The row is checked against freshly collected ranges, and before the state flags are pushed,
    // so this return leaves none behind.
    if (row < 0 || row >= static_cast<int32_t>(ranges.size()))
        return;
    doc->PushStateFlagsOn(sfNoScreenUpdate, sfPlacingCaret);
    {
        DocSelection selection(*doc);
        CaretMoveContext context{*doc, selection};
        // The selection is dropped only for locked fragments; for a multiple selection the flag is
        // left out.
        MoveCaretToLineEnd(context, ranges[row].Start, locked ? acsDropSelection : 0);
    }
    doc->PopStateFlag();
    // Scrolling runs between the two pops, after the caret has moved, and the repaint waits until
    // both are done.
    if (HasPostEditLayout() && doc->Window())
        GetPostEditLayout().ScrollCaretIntoView(*doc, smMiddle);
    doc->PopStateFlag();
    RepaintView(*doc);
    FocusDocumentWindow(*doc);
}

void RefreshSelectionPage(TSelPanel &page, TDoc &doc)
{
    // During a preview the page keeps its rows, since the user's caret and selection are then held
    // in the highlight's saved copy.
    if (ViewMarksOf(doc).Highlight.State != 0)
        return;
    // Resizing arranges the controls only from the first refresh on.
    page.ArrangeOnResize = true;
    UpdateFieldPositions(doc);
    page.ShowContent(doc, CollectSelectionPage(doc));
}
