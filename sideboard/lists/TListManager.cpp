/*
 * Shows one document's lists as rows of miniature previews and ties the pointer to highlights in
 * its text. RefreshListsPage gathers the lists for the stored filter and hands them to ShowLists,
 * which rebuilds the rows when the handles differ. The delegate paints a row through DrawItem,
 * which also records the preview layout that the full-size pop-up reads later. The document is
 * held by serial number and looked up at each use, so a null result has to be expected. The
 * current list and top row are written back to the document's board memories for the next refresh.
 */
#include "sideboard/lists/TListManager.h"

#include "document/InterfaceUpdates.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/TemporaryHighlight.h"
#include "embedded/CommandIds.h"
#include "foundation/PanelMetrics.h"
#include "foundation/colors/ColorContrast.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/lists/DrawListPreview.h"
#include "sideboard/lists/FullListPreview.h"
#include "sideboard/lists/ListKinds.h"
#include "sideboard/lists/ListManagerGeometry.h"
#include "sideboard/lists/ListParagraphs.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr char16_t kNoListLine[] = u"<No list in document>";
constexpr const char16_t *kFilterLines[] = {u"Show simple bulleted lists",
                                            u"Show simple numbered lists", u"Show outline lists",
                                            u"Show lists of all types"};
constexpr int32_t kSpacingUnit = 2;
constexpr int32_t kGap = 4;
constexpr int32_t kItemUnit = 150;
constexpr int32_t kInset = 4;
constexpr uint32_t kSelectedFrame = 0xFF0000;

bool HighlightShowing(TDoc &doc)
{
    return ViewMarksOf(doc).Highlight.State != 0;
}

// Whether the paragraphs are the selection already: pointing at them shows nothing new.
bool IsSelection(TDoc &doc, const TCompoundFragment &fragment)
{
    return DocSelection(doc).SameSelection(fragment, doc.Selection());
}

// The lowest byte is red and the third is blue, so 0xFF0000 gives QColor(0, 0, 255), which is
// blue.
QColor FromColorRef(uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

class ListManagerDelegate : public QStyledItemDelegate
{
public:
    // The page is also the Qt parent, since a view does not take ownership of its delegate.
    explicit ListManagerDelegate(TListManager &page) : QStyledItemDelegate(&page), page_(page) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        page_.DrawItem(*painter, option.rect, index.row(),
                       (option.state & QStyle::State_Selected) != 0);
    }

private:
    TListManager &page_;
};

TListManListBox::TListManListBox(TListManager &page, QWidget *parent)
    : TListBoxEx(parent), page_(page)
{
    // Without tracking, Qt sends move events only while a button is held, and plain pointing would
    // highlight nothing.
    setMouseTracking(true);
}

void TListManListBox::mouseMoveEvent(QMouseEvent *event)
{
    TListBoxEx::mouseMoveEvent(event);
    page_.HoverAt(static_cast<int32_t>(event->position().y()));
}

void TListManListBox::leaveEvent(QEvent *event)
{
    TListBoxEx::leaveEvent(event);
    page_.PointerLeft();
}

TListManager::TListManager(QWidget *parent)
    : QWidget(parent), filter_(new QComboBox(this)), list_(new TListManListBox(*this, this))
{
    list_->setItemDelegate(new ListManagerDelegate(*this));
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The activated signal comes only from a user's choice, so setCurrentIndex in ShowLists does
    // not return here as a filter change.
    connect(filter_, &QComboBox::activated, this, [this](int index) { FilterChanged(index); });
    connect(list_, &QListWidget::itemClicked, this,
            [] { GetInterfaceUpdates().RequestUIUpdate(); });
    // Clearing and refilling the rows in ShowLists also changes the current row; ready_ keeps
    // those passing states out of the board memories.
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        if (ready_)
            RememberCurrent();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (ExecuteCommand)
            ExecuteCommand(kCmdSelectListInDocument);
    });
    // Registered on the viewport, so the points arrive in the coordinates that indexAt and
    // visualRect use.
    AddFullPreviewSource(
        *list_->viewport(),
        {[this](QPoint point, TFullPreviewPlace &place) { return FullPreviewAt(point, place); },
         [this](QImage &image, const TFullPreviewPlace &place) {
             DrawFullPreview(image, place.Index);
         }});
}

// Depends on the layout DrawItem stored for the row. A row not painted since the last rebuild
// still has Truncated 0 and offers no pop-up.
bool TListManager::FullPreviewAt(QPoint point, TFullPreviewPlace &place) const
{
    const QModelIndex index = list_->indexAt(point);
    const int32_t item = index.isValid() ? index.row() : -1;
    if (item < 0 || size_t(item) >= layouts_.size() || !layouts_[size_t(item)].Truncated)
        return false;
    QFont bold = font();
    bold.setBold(true);
    const QRect row = list_->visualRect(index);
    place.Item = row;
    place.FullSize = {layouts_[size_t(item)].FullWidth, layouts_[size_t(item)].FullHeight};
    // The same corner as the preview rectangle in DrawItem: with a bold font 15 pixels high it
    // lies 4 right of and 19 below the row's corner. Change both together.
    place.Anchor = row.topLeft() + QPoint(kInset, QFontMetrics(bold).height() + kInset);
    place.Index = item;
    return true;
}

void TListManager::DrawFullPreview(QImage &image, int32_t item) const
{
    // No layout is passed, so drawing at full size leaves the row's stored record as it was.
    DrawItemPreview(image, item, {0, 0, image.width(), image.height()}, nullptr);
}

// The item's list with its style names and the indents its paragraphs use, no current
// level, as many levels as fit.
void TListManager::DrawItemPreview(QImage &image, int32_t item, const TRect &rect,
                                   TListPreviewLayout *layout) const
{
    // A handle in shown_ may no longer resolve when the row is drawn; the image then stays as the
    // caller left it.
    TDoc *doc = Document();
    if (!doc || item < 0 || size_t(item) >= shown_.size() || !doc->List(shown_[size_t(item)]))
        return;
    const ObjectHandle handle = shown_[size_t(item)];
    // This list is owned here and must live until DrawListPreview returns; the style names and
    // options.List come from the document's own list instead.
    std::unique_ptr<TAutoList> shown = ListWithUsedIndents(*doc, handle);
    TGenerateListPreviewOptions options;
    options.List = doc->List(handle);
    CollectPreviewStyleNames(*doc, *doc->List(handle), options.StyleNames);
    DrawListPreview({shown.get()}, kPreviewNoLevel, *doc,
                    ColorManager().ActivePalette().Color(csPageBackground), layout, options, 0,
                    kPreviewFitLevels, rect, image);
}

TDoc *TListManager::Document() const
{
    // Serial 0 means that ShowLists has not yet been given a document.
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

void TListManager::LayOutListManager(int32_t width, int32_t height)
{
    if (filter_->count() == 0) {
        for (const char16_t *line : kFilterLines)
            filter_->addItem(QString::fromStdU16String(line));
        GetInterfaceUpdates().RequestUIUpdate();
    }
    filter_->setGeometry(0, 0, width, filter_->sizeHint().height());
    // The leading :: is needed because the member function of the same name hides the free one.
    const TListManagerGeometry g =
        ::LayOutListManager(height, filter_->height(), ScaleFrom96Dpi(kSpacingUnit),
                            ScaleFrom96Dpi(kGap), ScaleFrom96Dpi(kItemUnit));
    // The frame is added on both sides so that the viewport keeps the computed height: 300 with a
    // frame of 1 makes the box 302 high.
    list_->setGeometry(0, g.ListTop, width, g.ListHeight() + 2 * list_->frameWidth());
    for (int32_t i = 0; i < list_->count(); ++i)
        list_->item(i)->setSizeHint(QSize(list_->viewport()->width(), g.ItemHeight));
    // Lays the rows out at once, so that the scrolling in ShowLists already works with the new row
    // heights.
    list_->doItemsLayout();
    update();
}

void TListManager::resizeEvent(QResizeEvent *)
{
    LayOutListManager(width(), height());
}

void TListManager::FilterChanged(int index)
{
    if (!ready_)
        return;
    // The setting is stored before the update, because RefreshListsPage reads the filter from
    // there and not from the combo.
    GetOptionsHolder().View.LstManType = index;
    GetInterfaceUpdates().UpdateUINow();
    list_->setFocus();
}

// The values current and top are row indices into lists. A negative current leaves both the
// current row and the scroll position alone.
void TListManager::ShowLists(TDoc &doc, const std::vector<TPageList> &lists, int32_t current,
                             int32_t top, int32_t filter)
{
    ready_ = false;
    docSerial_ = doc.SerialNumber();
    filterShown_ = filter;
    if (filter_->count() > 0 && filter_->currentIndex() != filter)
        filter_->setCurrentIndex(filter);
    std::vector<ObjectHandle> shown;
    for (const TPageList &list : lists)
        shown.push_back(list.list);
    // With the same handles in the same order the rows and their layouts are kept, which avoids a
    // needless rebuild; the repaint below still picks up changed formatting.
    if (shown != shown_ || list_->count() == 0) {
        shown_ = shown;
        layouts_.assign(shown_.size(), TListPreviewLayout{});
        list_->clear();
        // At least one row is added even without lists, so that DrawItem has a place to paint the
        // "no list" line.
        for (size_t i = 0; i < std::max<size_t>(1, shown_.size()); ++i)
            list_->addItem(QString());
        LayOutListManager(width(), height());
    }
    list_->setEnabled(!shown_.empty());
    if (!shown_.empty() && current >= 0) {
        list_->setCurrentRow(current);
        list_->scrollToItem(list_->item(top), QAbstractItemView::PositionAtTop);
    }
    list_->viewport()->update();
    ready_ = true;
}

WideString TListManager::ItemTitle(int32_t item) const
{
    // Titles count from 1 while items count from 0. DrawItem splits the title at " (", so the kind
    // must keep following in that form.
    WideString title = platform::Utf8ToWide("List " + std::to_string(item + 1));
    TDoc *doc = Document();
    if (filterShown_ == kAllListTypes && doc && item < int32_t(shown_.size()) &&
        doc->List(shown_[size_t(item)]))
        title += u" (" + ListKindName(doc->List(shown_[size_t(item)])->Kind()) + u")";
    return title;
}

ObjectHandle TListManager::HighlightedList() const
{
    const int32_t row = list_->currentRow();
    // The row check matters for the placeholder: row 0 exists then, but shown_ is empty and the
    // result is kNoHandle.
    return row >= 0 && row < int32_t(shown_.size()) ? shown_[size_t(row)] : kNoHandle;
}

void TListManager::DrawItem(QPainter &painter, const QRect &rect, int32_t item, bool selected)
{
    TDoc *doc = Document();
    const QColor panel = palette().color(QPalette::Window);
    if (!doc)
        return;
    if (shown_.empty()) {
        painter.fillRect(rect, panel);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdU16String(kNoListLine));
        return;
    }
    if (item >= int32_t(shown_.size()) || !doc->List(shown_[size_t(item)]))
        return;
    // The row is composed in an image with its own origin at 0, 0 and copied to the painter in one
    // step at the end.
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(panel);
    QPainter p(&image);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    const WideString title = ItemTitle(item);
    // "List 3 (X)" splits at 6 into a bold "List 3" and a plain " (X)". Without a kind the
    // position is npos and the whole title is bold.
    const size_t kindAt = title.find(u" (");
    const QString number = QString::fromStdU16String(title.substr(0, kindAt));
    const int32_t titleHeight = QFontMetrics(bold).height();
    p.drawText(kInset, 2 + QFontMetrics(bold).ascent(), number);
    if (kindAt != WideString::npos) {
        p.setFont(font());
        p.drawText(kInset + QFontMetrics(bold).horizontalAdvance(number),
                   2 + QFontMetrics(bold).ascent(),
                   QString::fromStdU16String(title.substr(kindAt)));
    }
    // An image takes one active painter at a time, so this one ends before the preview and the
    // frame are drawn.
    p.end();
    const TRect preview{kInset, titleHeight + kInset, rect.width() - kInset,
                        rect.height() - kInset};
    TListPreviewLayout &layout = layouts_[size_t(item)];
    DrawItemPreview(image, item, preview, &layout);
    layout.ItemIndex = item;
    QPainter frame(&image);
    frame.setPen(palette().color(QPalette::Button));
    // A one-pixel outline covers one pixel more than the size given, hence the -1. A row of 200 by
    // 150 with a title height of 15 has its preview from 4, 19 to 196, 146, and the outline is
    // drawn with 191 by 126.
    frame.drawRect(preview.left, preview.top, preview.Width() - 1, preview.Height() - 1);
    if (selected) {
        frame.setPen(FromColorRef(AdaptColorToBackground(0xFFFFFF, kSelectedFrame)));
        frame.drawRect(1, 1, rect.width() - 3, rect.height() - 3);
    } else {
        // Rows after the first start their outline at -1, outside the image, so the bottom line of
        // the row above serves as the divider and no double line appears.
        frame.drawRect(0, item == 0 ? 0 : -1, rect.width() - 1,
                       rect.height() - (item == 0 ? 1 : 0));
    }
    frame.end();
    painter.drawImage(rect.topLeft(), image);
    // Scrolling does not change the current row and sends no signal for it, but it repaints rows,
    // so the top row is remembered from here.
    RememberCurrent();
}

void TListManager::RememberCurrent()
{
    TDoc *doc = Document();
    // An empty page records nothing, so the earlier memory outlasts a filter that matches no list.
    if (!doc || shown_.empty())
        return;
    TBoardMemories &memory = BoardMemoriesOf(*doc);
    memory.list = doc->List(HighlightedList());
    memory.listTop = list_->TopIndex();
}

void TListManager::HoverAt(int32_t y)
{
    TDoc *doc = Document();
    if (!doc)
        return;
    const bool allowed =
        HoverPreviewsAllowedNow() && list_->isEnabled() && doc->EditedHeaderFooter == kNoHandle;
    // With top row 3, rows 150 high and y at 310 this gives row 5. The lower bound of 1 prevents a
    // division by zero.
    const int32_t row = list_->TopIndex() + y / std::max(1, list_->ItemHeight());
    TCompoundFragment fragment;
    // The selection test counts only while no highlight is showing; once one is, moving to the row
    // of the selected paragraphs still switches the highlight to them.
    if (allowed && row >= 0 && row < int32_t(shown_.size()) &&
        CollectListParagraphs(*doc, shown_[size_t(row)], fragment) &&
        !(!HighlightShowing(*doc) && IsSelection(*doc, fragment)))
        return ShowHighlight(*doc, &fragment, *fragment.GetRange(0), false);
    // Reached when the pointer is on no usable row or previews are not allowed, so an earlier
    // highlight does not linger.
    if (HighlightShowing(*doc))
        EndHighlightRestore(*doc);
}

void TListManager::PointerLeft()
{
    if (TDoc *doc = Document(); doc && HighlightShowing(*doc))
        EndHighlightRestore(*doc);
}

void RefreshListsPage(TListManager &page, TDoc &doc)
{
    // The page is left as it is while a hover preview is active.
    if (HoverPreviewActive(doc))
        return;
    const int32_t filter = GetOptionsHolder().View.LstManType;
    const std::vector<TPageList> lists = CollectPageLists(doc, filter);
    TBoardMemories &memory = BoardMemoriesOf(doc);
    // Starts from the remembered top row; whatever ChooseListsPageCurrent leaves in it is both
    // remembered and shown.
    int32_t top = memory.listTop;
    const int32_t rows = std::max(1, page.List().VisibleCount());
    const int32_t current = ChooseListsPageCurrent(doc, lists, top, rows, 1);
    memory.listTop = top;
    page.ShowLists(doc, lists, current, top, filter);
}
