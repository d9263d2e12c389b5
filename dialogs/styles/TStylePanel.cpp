/*
 * Shows one document's styles in two views, a list of painted previews and a tree, of which one is
 * visible at a time. Refresh is the entry point: it refills both views when the styles' signature
 * or the document has changed, then ShowChoice sets the current items and the scroll position. In
 * the other direction, a selection or a scroll by the user is written to the document's board
 * memories. The filling_ flag and the signal blockers keep the panel's own changes from being
 * written back as if the user had made them.
 */
#include "dialogs/styles/TStylePanel.h"

#include "dialogs/styles/StyleDescription.h"
#include "dialogs/styles/StyleDropTree.h"
#include "dialogs/styles/StylePanelActions.h"
#include "dialogs/styles/StylePreview.h"
#include "document/InterfaceUpdates.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "document/words/WordFrequencyTable.h"
#include "embedded/CommandIds.h"
#include "files/DialogMemory.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/StylesPageChoice.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

constexpr int kIndexRole = Qt::UserRole;
// Both the row height given by sizeHint and the divisor ShowChoice uses to count visible rows, so
// the two must stay the same value.
constexpr int kItemHeight = 34;
constexpr int kMargin = 4;
constexpr int kRowHeight = 22;

// Paints each list entry as its style's preview.
class StylePreviewDelegate : public QStyledItemDelegate
{
public:
    StylePreviewDelegate(TStylePanel &panel) : QStyledItemDelegate(&panel), panel_(panel) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        TDoc *doc = panel_.Document();
        const int32_t style = index.data(kIndexRole).toInt();
        // A repaint can come after the document has closed or lost styles but before the next
        // Refresh, so the stored index is checked against the current count.
        if (!doc || style < 0 || style >= doc->Styles().Count())
            return;
        // The preview is drawn into an image of the row's size with its origin at 0, 0, and then
        // placed at the row's position in the view.
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(option.palette.base().color());
        const TRect rect{0, 0, option.rect.width(), option.rect.height()};
        const bool selected = option.state & QStyle::State_Selected;
        DrawStylePreview(MakeStylePreview(doc->Styles()[style]), selected, rect, image);
        painter->drawImage(option.rect.topLeft(), image);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kItemHeight};
    }

private:
    TStylePanel &panel_;
};

} // namespace

TStylePanel::TStylePanel(QWidget *parent) : QWidget(parent)
{
    CaptionLbl = new QLabel("Styles:", this);
    TreeBtn = new QRadioButton("tree", this);
    ListBtn = new QRadioButton("list", this);
    (RememberedDialogs().Styles.PanelShowsTree ? TreeBtn : ListBtn)->setChecked(true);
    ListVw = new QListWidget(this);
    ListVw->setItemDelegate(new StylePreviewDelegate(*this));
    ListVw->setUniformItemSizes(true);
    TreeVw = new StyleDropTree(this);
    // Negative indices stand for no style and are turned away before CanSetBase sees them.
    TreeVw->CanDrop = [this](int32_t dragged, int32_t target) {
        TDoc *doc = Document();
        return doc && dragged >= 0 && target >= 0 && doc->Styles().CanSetBase(dragged, target);
    };
    // The views are not refilled here. A changed base alters the signature, so the next Refresh
    // rebuilds them.
    TreeVw->Drop = [this](int32_t dragged, int32_t target) {
        if (TDoc *doc = Document())
            RebasePanelStyle(*doc, dragged, target);
    };
    PopupChk = new QCheckBox("Popup descriptions", this);
    PopupChk->setChecked(RememberedDialogs().Styles.PanelDescribesOnHover);

    // clicked is emitted for the user's clicks and not for setChecked, so the remembered view is
    // written only on a real choice. toggled would fire for both buttons at each switch.
    connect(TreeBtn, &QRadioButton::clicked, this, [this] { ViewBtnClick(); });
    connect(ListBtn, &QRadioButton::clicked, this, [this] { ViewBtnClick(); });
    connect(PopupChk, &QCheckBox::clicked, this, [this] {
        RememberedDialogs().Styles.PanelDescribesOnHover = PopupChk->isChecked();
        UpdateHints();
    });
    connect(ListVw, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { Choose(item ? item->data(kIndexRole).toInt() : -1); });
    connect(TreeVw, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { Choose(StyleDropTree::IndexOf(item)); });
    const auto apply = [this] {
        // An empty std::function throws when called, so a double click does nothing until a
        // handler has been set.
        if (ExecuteCommand)
            ExecuteCommand(kCmdApplyStyleToDocumentSelection);
    };
    connect(ListVw, &QListWidget::itemDoubleClicked, this, apply);
    connect(TreeVw, &QTreeWidget::itemDoubleClicked, this, apply);
    // Expansion is remembered by the row's text and not by style index, so it survives a refill in
    // which the styles are renumbered. Rows with the same text share one entry.
    connect(TreeVw, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { expanded_.insert(item->text(0).toStdU16String()); });
    connect(TreeVw, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { expanded_.erase(item->text(0).toStdU16String()); });
    // The scroll bar is an object of its own, so blocking ListVw's signals does not silence it.
    // Without the filling_ test, clearing and refilling the list would overwrite the remembered
    // top row.
    connect(ListVw->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (TDoc *doc = Document(); doc && !filling_)
            BoardMemoriesOf(*doc).styleTop = top;
    });
    LayOut();
}

// The panel keeps a serial number instead of a pointer and looks the document up at each call, so
// callers must expect nullptr once it is gone. Serial 0 means no document has been shown yet.
TDoc *TStylePanel::Document() const
{
    return docSerial_ ? AliveDocumentWithSerial(docSerial_) : nullptr;
}

bool TStylePanel::TreeShown() const
{
    return TreeBtn->isChecked();
}

int32_t TStylePanel::ChosenStyle() const
{
    if (TreeShown())
        return StyleDropTree::IndexOf(TreeVw->currentItem());
    const QListWidgetItem *item = ListVw->currentItem();
    return item ? item->data(kIndexRole).toInt() : -1;
}

void TStylePanel::Refresh(TDoc &doc)
{
    // Compared before docSerial_ is overwritten. The new serial must in turn be in place before
    // Fill, because UpdateHints finds the document through it.
    const bool otherDocument = doc.SerialNumber() != docSerial_;
    docSerial_ = doc.SerialNumber();
    Signature signature;
    for (int32_t i = 0; i < doc.Styles().Count(); ++i) {
        const TStyle &style = doc.Styles()[i];
        signature.emplace_back(style.DisplayName, style.Base, style.HotKey);
    }
    // Two documents can have equal signatures, so a change of document forces a refill by itself.
    if (otherDocument || signature != shown_) {
        shown_ = std::move(signature);
        Fill(doc);
    }
    ShowChoice(doc);
    // A change of format alone leaves the signature as it was, so the previews are repainted on
    // each refresh even when the rows stay.
    ListVw->viewport()->update();
}

// Rebuilds both views from the style list, so that switching between them needs no refill. The
// rows carry style indices that hold only for the present order of the styles, and the blocked
// tree signals keep the rebuild from altering expanded_.
void TStylePanel::Fill(TDoc &doc)
{
    filling_ = true;
    const QSignalBlocker listBlocker(ListVw);
    const QSignalBlocker treeBlocker(TreeVw);
    ListVw->clear();
    for (const TStyleTreeRow &row : StyleTreeRows(doc.Styles(), true)) {
        auto *item = new QListWidgetItem(QString::fromStdU16String(row.Text), ListVw);
        item->setData(kIndexRole, row.Index);
    }
    TreeVw->Fill(StyleTreeRows(doc.Styles(), false), -1, expanded_);
    UpdateHints();
    filling_ = false;
}

void TStylePanel::ShowChoice(TDoc &doc)
{
    filling_ = true;
    const QSignalBlocker listBlocker(ListVw);
    const QSignalBlocker treeBlocker(TreeVw);
    // Whole rows that fit the viewport: a height of 200 gives 200 / 34 = 5. A viewport lower than
    // one row still counts as 1.
    const int32_t rows = std::max(1, ListVw->viewport()->height() / kItemHeight);
    const TStylesPageChoice choice =
        ChooseStylesPageItems(doc, BoardMemoriesOf(doc).styleTop, rows);
    // choice.current is a position in choice.lines, not a style index; the line found there gives
    // the style, which is then looked up in both views.
    const int32_t style = choice.current >= 0 ? choice.lines[size_t(choice.current)].style : -1;
    QListWidgetItem *listItem = nullptr;
    for (int i = 0; i < ListVw->count() && !listItem; ++i)
        if (ListVw->item(i)->data(kIndexRole).toInt() == style)
            listItem = ListVw->item(i);
    ListVw->setCurrentItem(listItem);
    if (!listItem)
        ListVw->clearSelection();
    // Set after setCurrentItem, which may scroll to bring the item into view; the chosen top row
    // has to win.
    ListVw->verticalScrollBar()->setValue(choice.top);
    QTreeWidgetItem *treeItem = nullptr;
    for (QTreeWidgetItemIterator it(TreeVw); *it && !treeItem; ++it)
        if (StyleDropTree::IndexOf(*it) == style)
            treeItem = *it;
    TreeVw->setCurrentItem(treeItem);
    if (!treeItem)
        TreeVw->clearSelection();
    filling_ = false;
}

// Called when the current item changes in either view. The style is stored by name, which stays
// right when indices shift, and an index outside the list stores an empty name.
void TStylePanel::Choose(int32_t style)
{
    TDoc *doc = Document();
    if (!doc || filling_)
        return;
    const bool known = style >= 0 && style < doc->Styles().Count();
    BoardMemoriesOf(*doc).styleName = known ? doc->Styles()[style].Name : WideString();
    GetInterfaceUpdates().RequestUIUpdate();
}

// Writes the tooltips of all rows in advance. An empty string removes a tooltip, so the same loops
// serve for switching the descriptions off.
void TStylePanel::UpdateHints()
{
    TDoc *doc = Document();
    const auto hint = [&](int32_t style) {
        if (!PopupChk->isChecked() || !doc || style < 0 || style >= doc->Styles().Count())
            return QString();
        return QString::fromStdString(StyleDescription(doc->Styles(), style, true, doc));
    };
    for (int i = 0; i < ListVw->count(); ++i)
        ListVw->item(i)->setToolTip(hint(ListVw->item(i)->data(kIndexRole).toInt()));
    for (QTreeWidgetItemIterator it(TreeVw); *it; ++it)
        (*it)->setToolTip(0, hint(StyleDropTree::IndexOf(*it)));
}

void TStylePanel::ViewBtnClick()
{
    RememberedDialogs().Styles.PanelShowsTree = TreeBtn->isChecked();
    // LayOut makes the chosen view visible before the focus goes to it.
    LayOut();
    (TreeShown() ? static_cast<QWidget *>(TreeVw) : ListVw)->setFocus();
}

void TStylePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// Both views get the same rectangle and visibility decides which one is seen. With a panel 300
// high, top is 30 and bottom 274, which leaves 274 - 4 - 30 = 240 for the view; a panel too low
// for that gives 0 instead of a negative height.
void TStylePanel::LayOut()
{
    const int w = width() - 2 * kMargin;
    CaptionLbl->setGeometry(kMargin, kMargin, w / 2, kRowHeight);
    TreeBtn->setGeometry(kMargin + w / 2, kMargin, w / 4, kRowHeight);
    ListBtn->setGeometry(kMargin + w * 3 / 4, kMargin, w / 4, kRowHeight);
    const int top = kMargin + kRowHeight + kMargin;
    const int bottom = height() - kMargin - kRowHeight;
    for (QWidget *view : {static_cast<QWidget *>(ListVw), static_cast<QWidget *>(TreeVw)})
        view->setGeometry(kMargin, top, w, std::max(0, bottom - kMargin - top));
    ListVw->setVisible(!TreeShown());
    TreeVw->setVisible(TreeShown());
    PopupChk->setGeometry(kMargin, bottom, w, kRowHeight);
}

void RefreshStylesPage(TStylePanel &panel, TDoc &doc)
{
    panel.Refresh(doc);
}
