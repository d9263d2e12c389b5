/*
 * Shows the format palette as a list with buttons to move an item up or down. The rows hold no
 * text: filling the list only matches their number to the palette, and the delegate has the
 * palette draw each row by its index. The selected row is kept outside the widget, in
 * FormatPaletteSelectedRow, and is restored from there after each fill. Clicks depend on the
 * format brush: while it is on, a click reloads it; while it is off, a double click runs a
 * command.
 */
#include "dialogs/board/TFormatPalManager.h"

#include "dialogs/board/FormatPaletteActions.h"
#include "dialogs/board/TFormatPalette.h"
#include "dialogs/styles/StyleDescription.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BoardPendingFlags.h"
#include "sideboard/board/PalettePageDecisions.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

constexpr int kRowHeight = 30;
constexpr int kGap = 4;
constexpr int kButtonSize = 22;
constexpr int32_t kCmdApplyHighlighted = 15835;
constexpr int32_t kCmdLoadHighlighted = 15830;

// Paints each row as its item's sample; a row counts as selected only while the brush is
// off, and as loaded in the brush only while it is on.
class PaletteRowDelegate : public QStyledItemDelegate
{
public:
    // The panel is the delegate's parent and so deletes it; a Qt view does not take ownership of
    // its delegate.
    PaletteRowDelegate(TFormatPalManager &panel) : QStyledItemDelegate(&panel), panel_(panel) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        TFormatPalette &palette = GetFormatPalette();
        const bool brush = panel_.BrushOn && panel_.BrushOn();
        // The item is drawn into an image of its own whose corner is 0, 0 and then placed at the
        // row's position. A new QImage holds undefined pixels, hence the fill with the list's
        // background first.
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(option.palette.base().color());
        TFormatPaletteDrawing how;
        how.Rect = {0, 0, option.rect.width(), option.rect.height()};
        how.Selected = !brush && (option.state & QStyle::State_Selected);
        how.InBrush = brush && palette.IsItemInFormatBrush(index.row());
        palette.DrawItem(index.row(), &image, how);
        painter->drawImage(option.rect.topLeft(), image);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kRowHeight};
    }

private:
    TFormatPalManager &panel_;
};

bool PopupDescriptions()
{
    return (GetOptionsHolder().General.Flags & kFormatPalettePopupDescriptions) != 0;
}

AnsiString ItemHint(TFormatPalette &palette, int32_t row)
{
    // Styles count from 1 here and palette items from 0: row 0 is described by style 1, but its
    // hot key is that of item 0.
    AnsiString text = StyleDescription(palette.Document().Styles(), row + 1, false, nullptr);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return AppendHotKeyText(text, palette.Item(row).HotKey);
}

} // namespace

TFormatPalManager::TFormatPalManager(QWidget *parent) : QWidget(parent)
{
    setObjectName("TFormatPalManager");
    FormatsLbl = new QLabel("Formats:", this);
    FormatList = new QListWidget(this);
    FormatList->setObjectName("FormatList");
    FormatList->setItemDelegate(new PaletteRowDelegate(*this));
    FormatList->setUniformItemSizes(true);
    PopupChk = new QCheckBox("Popup descriptions", this);
    PopupChk->setObjectName("PopupChk");
    UpBtn = new QToolButton(this);
    UpBtn->setObjectName("UpBtn");
    UpBtn->setArrowType(Qt::UpArrow);
    UpBtn->setToolTip("Move highlighted format up");
    DownBtn = new QToolButton(this);
    DownBtn->setObjectName("DownBtn");
    DownBtn->setArrowType(Qt::DownArrow);
    DownBtn->setToolTip("Move highlighted format down");

    // Adding and removing rows moves the list's current row too; filling_ keeps those moves from
    // overwriting the stored row. The buttons follow the row in either case.
    connect(FormatList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            FormatPaletteSelectedRow() = row;
        UpdateButtons();
    });
    connect(FormatList, &QListWidget::itemClicked, this, [this] { ListClick(); });
    connect(FormatList, &QListWidget::itemDoubleClicked, this, [this] { ListDblClick(); });
    // Bound to clicked, which setChecked does not emit, so Refresh can set the box without writing
    // the options back.
    connect(PopupChk, &QCheckBox::clicked, this, [this] {
        int32_t &flags = GetOptionsHolder().General.Flags;
        flags = PopupChk->isChecked() ? flags | kFormatPalettePopupDescriptions
                                      : flags & ~kFormatPalettePopupDescriptions;
        UpdateHints();
        LayOut();
        FormatList->setFocus();
    });
    connect(UpBtn, &QToolButton::clicked, this, [this] { MoveBtnClick(-1); });
    connect(DownBtn, &QToolButton::clicked, this, [this] { MoveBtnClick(1); });
    LayOut();
}

void TFormatPalManager::Refresh()
{
    const TFormatPalettePageRefresh decision = DecideFormatPalettePage(
        BoardPendingFlags(), FormatPaletteSelectedRow(), FormatList->count());
    if (decision.refill) {
        // Set before the fill, because UpdateHints reads the box and not the options.
        PopupChk->setChecked(PopupDescriptions());
        FillFormatPaletteList();
    } else if (decision.invalidate) {
        FormatList->viewport()->update();
    }
    UpdateButtons();
}

void TFormatPalManager::FillFormatPaletteList()
{
    TFormatPalette &palette = GetFormatPalette();
    filling_ = true;
    const int32_t count = palette.ItemCount();
    // Rows are added and removed only at the end: a row is nothing but an index, so it does not
    // matter which one goes. takeItem hands the item over, so it must be deleted here.
    while (FormatList->count() > count)
        delete FormatList->takeItem(FormatList->count() - 1);
    while (FormatList->count() < count)
        FormatList->addItem(QString());
    int32_t &row = FormatPaletteSelectedRow();
    // The clamped value is written back through the reference. With 5 items a stored 7 becomes 4;
    // with none, both bounds are −1 and no row is selected.
    row = std::clamp(row, count > 0 ? 0 : -1, count - 1);
    FormatList->setCurrentRow(row);
    filling_ = false;
    UpdateHints();
    // The same number of rows may now stand for other items, so the visible ones are painted
    // again.
    FormatList->viewport()->update();
    UpdateButtons();
}

void TFormatPalManager::UpdateHints()
{
    TFormatPalette &palette = GetFormatPalette();
    const bool popup = PopupChk->isChecked();
    // Unticking the box has to visit the rows as well, to clear the hints they already have.
    for (int32_t row = 0; row < FormatList->count(); ++row)
        FormatList->item(row)->setToolTip(popup ? QString::fromStdString(ItemHint(palette, row))
                                                : QString());
}

void TFormatPalManager::UpdateButtons()
{
    // With 3 rows, row 0 can only go down and row 2 only up; with no current row (−1) both buttons
    // are off.
    const int32_t row = FormatList->currentRow();
    UpBtn->setEnabled(row > 0);
    DownBtn->setEnabled(row >= 0 && row < FormatList->count() - 1);
}

void TFormatPalManager::ListClick()
{
    const int32_t row = FormatList->currentRow();
    if (row < 0 || !BrushOn || !BrushOn())
        return;
    if (ReloadBrush)
        ReloadBrush(row);
    // The mark of the loaded item moves to another row, which the list cannot know by itself.
    FormatList->viewport()->update();
    if (FocusDocument)
        FocusDocument();
}

void TFormatPalManager::ListDblClick()
{
    if (FormatList->currentRow() < 0) {
        if (FocusDocument)
            FocusDocument();
        return;
    }
    // With the brush on there is nothing left to do: the first click of the pair has already gone
    // through ListClick.
    if ((BrushOn && BrushOn()) || !ExecuteCommand)
        return;
    // With DocumentSelection unset, the document counts as having no selection.
    ExecuteCommand(DocumentSelection && DocumentSelection() ? kCmdApplyHighlighted
                                                            : kCmdLoadHighlighted);
}

void TFormatPalManager::MoveBtnClick(int32_t step)
{
    // The move is told only the step, so the row it applies to has to be stored first.
    FormatPaletteSelectedRow() = FormatList->currentRow();
    if (!MoveFormatPaletteItem(GetFormatPalette(), step))
        return;
    // The list is filled again right here, so the pending flag is cleared to spare the next
    // Refresh the same work.
    BoardPendingFlags().FormatPaletteChanged = false;
    FillFormatPaletteList();
    FormatList->setFocus();
}

void TFormatPalManager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// Works downwards, each part placed from the one above. With a height of 300 and a label of 16,
// the list runs from 24 to 270 and the check box starts at 274. With a width of 200 the buttons
// stand at 148 and 174, and the box is 140 wide, ending one gap before them.
void TFormatPalManager::LayOut()
{
    const int w = width();
    const int labelHeight = FormatsLbl->sizeHint().height();
    FormatsLbl->setGeometry(kGap, kGap, w - 2 * kGap, labelHeight);
    const int listTop = kGap + labelHeight + kGap;
    // In a panel too low for everything the list shrinks to nothing instead of getting a negative
    // height.
    const int listBottom = std::max(listTop, height() - kButtonSize - 2 * kGap);
    FormatList->setGeometry(0, listTop, w, listBottom - listTop);
    const int checkTop = listBottom + kGap;
    const int checkHeight = PopupChk->sizeHint().height();
    PopupChk->setGeometry(kGap, checkTop, std::max(0, w - 2 * kButtonSize - 4 * kGap), checkHeight);
    const int buttonTop = checkTop + (checkHeight - kButtonSize) / 2;
    DownBtn->setGeometry(w - kButtonSize - kGap, buttonTop, kButtonSize, kButtonSize);
    UpBtn->setGeometry(w - 2 * kButtonSize - 2 * kGap, buttonTop, kButtonSize, kButtonSize);
}
