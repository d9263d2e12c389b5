/*
 * Lets the user edit the palette list in a dialog and writes it back to the options on OK. The
 * model holds the working copy and the selection, while the list widget only mirrors them. Each
 * edit changes the model first, then LoadList refills the widget and UpdateButtons sets what is
 * possible next. In the other direction, a row picked in the widget goes to the model through
 * Select.
 */
#include "forms/TEditColPalForm.h"

#include "forms/ColorDialog.h"
#include "forms/GuiPalette.h"
#include "forms/TDlgButtons.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/fonts/FontFaces.h"
#include "platform/fonts/SymbolEncoding.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr int32_t kNameGap = 7;
constexpr int32_t kListWidth = 220;
constexpr int32_t kListRows = 14;
constexpr char32_t kSymbolArrowUp = 0xAD;
constexpr char32_t kSymbolArrowDown = 0xAF;
constexpr int kColorRole = Qt::UserRole;

// A square swatch a pixel inside the item, framed in black, and the colour's name after it.
class ColorItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect item = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(item,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const uint32_t color = index.data(kColorRole).toUInt();
        // In an item 18 high the swatch is 16 pixels square and covers pixels 1 to 16 from the
        // left; the name starts at 16 + 1 + 7 = 24.
        const QRect swatch(item.left() + 1, item.top() + 1, item.height() - 2, item.height() - 2);
        painter->setPen(Qt::black);
        painter->setBrush(QColorFromRef(SwatchColor(color)));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.adjusted(swatch.width() + 1 + kNameGap, 0, 0, 0),
                          Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width follows the name, but the height is the same for every row, which the list's
        // uniform item sizes and minimum height rely on.
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                ScaleByUIFont(TEditColPalForm::kItemHeight)};
    }

private:
    // The automatic colour shows the current palette's first colour.
    static uint32_t SwatchColor(uint32_t color)
    {
        return color == kAutomaticColor ? ColorManager().CurrentPalette().Color(TColorSchemeSlot(0))
                                        : color;
    }
};

QPushButton *ArrowButton(char32_t symbolCode)
{
    // The arrow is given as a code of the Symbol font, so it is converted to Unicode and the
    // button takes the first candidate face for that font.
    const char32_t arrow = platform::SymbolToUnicode(symbolCode);
    auto *button = new QPushButton(QString::fromUcs4(&arrow, 1));
    QFont font = button->font();
    font.setFamily(QString::fromStdU16String(
        platform::FaceCandidates(u"Symbol", 0, platform::kSymbolCharSet).front()));
    button->setFont(font);
    return button;
}

} // namespace

TEditColPalForm::TEditColPalForm(const std::vector<uint32_t> &paletteList, QWidget *owner)
    : TStdDlgForm(owner), LstBx(new QListWidget), B(new QPushButton(QString::fromUtf8("&New..."))),
      EditBtn(new QPushButton(QString::fromUtf8("C&hange..."))),
      DelBtn(new QPushButton(QString::fromUtf8("&Delete"))), UpBtn(ArrowButton(kSymbolArrowUp)),
      DownBtn(ArrowButton(kSymbolArrowDown)),
      RestoreBtn(new QPushButton(QString::fromUtf8("&Restore Default"))), model_(paletteList)
{
    setWindowTitle(QString::fromUtf8("Customize Colors"));
    LstBx->setItemDelegate(new ColorItemDelegate(LstBx));
    LstBx->setUniformItemSizes(true);
    // The row height is scaled before it is multiplied, so rounding matches the rows the delegate
    // reports. Unscaled, this is 14 * 18 = 252 pixels.
    LstBx->setMinimumSize(ScaleByUIFont(kListWidth), kListRows * ScaleByUIFont(kItemHeight));
    auto *label = new QLabel(QString::fromUtf8("&Colors:"));
    label->setBuddy(LstBx);
    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    // The list spans rows 1 to 6, the buttons only 1 to 5. Row 6 alone stretches, so spare height
    // goes below the buttons instead of between them.
    grid->addWidget(LstBx, 1, 0, 6, 1);
    grid->addWidget(B, 1, 1, 1, 2);
    grid->addWidget(EditBtn, 2, 1, 1, 2);
    grid->addWidget(DelBtn, 3, 1, 1, 2);
    grid->addWidget(UpBtn, 4, 1);
    grid->addWidget(DownBtn, 4, 2);
    grid->addWidget(RestoreBtn, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The OK and Cancel row is placed by TDlgButtons outside this layout, so the bottom margin
    // keeps room for it: a button 25 high with a margin of 8 reserves 25 + 16 = 41. The values are
    // read once, so later changes to the metrics do not reach the grid.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    // Gives the list, the label and the buttons their parent; they were made without one, and the
    // form owns them from here on.
    setLayout(grid);
    connect(B, &QPushButton::clicked, this, [this] { NewColor(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { ChangeColor(); });
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { ChangeColor(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { Act(&TEditColPalModel::Delete); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { Act(&TEditColPalModel::MoveUp); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Act(&TEditColPalModel::MoveDown); });
    connect(RestoreBtn, &QPushButton::clicked, this,
            [this] { Act(&TEditColPalModel::RestoreDefault); });
    connect(LstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling the list also reports row changes, such as -1 when it is cleared. Passing
        // those on would overwrite the model's selection before LoadList can restore it.
        if (loading_)
            return;
        model_.Select(row);
        UpdateButtons();
    });
    LoadList();
}

void TEditColPalForm::NewColor()
{
    // No value means that no colour was picked, and the model and the list then stay as they are.
    if (const std::optional<uint32_t> color = RunColorDialog(0, this)) {
        model_.Add(*color);
        LoadList();
    }
}

void TEditColPalForm::ChangeColor()
{
    // A double-click arrives here even while the Change button is disabled, so the check is
    // repeated before the selection is used as an index.
    if (!model_.CanChange())
        return;
    const uint32_t selected = model_.Colors()[size_t(model_.Selection())];
    if (const std::optional<uint32_t> color = RunColorDialog(selected, this)) {
        model_.Change(*color);
        LoadList();
    }
}

// Makes no check of its own whether the operation is possible; UpdateButtons keeps the Delete and
// move buttons disabled when it is not.
void TEditColPalForm::Act(void (TEditColPalModel::*operation)())
{
    (model_.*operation)();
    LoadList();
}

void TEditColPalForm::LoadList()
{
    loading_ = true;
    LstBx->clear();
    for (uint32_t color : model_.Colors()) {
        auto *item =
            new QListWidgetItem(QString::fromStdString(TColorManager::GetColorName(color)));
        // The delegate paints the swatch from this value and takes only the name from the item's
        // text.
        item->setData(kColorRole, color);
        LstBx->addItem(item);
    }
    // The selection comes from the model, so the highlight follows a colour that was moved or
    // added to wherever the model now selects.
    LstBx->setCurrentRow(model_.Selection());
    loading_ = false;
    UpdateButtons();
}

void TEditColPalForm::UpdateButtons()
{
    EditBtn->setEnabled(model_.CanChange());
    DelBtn->setEnabled(model_.CanDelete());
    UpBtn->setEnabled(model_.CanMoveUp());
    DownBtn->setEnabled(model_.CanMoveDown());
}

bool RunCustomizeColorsDialog(QWidget *owner)
{
    std::vector<uint32_t> &palette = GetOptionsHolder().ColorScheme.Palette;
    TEditColPalForm form(palette, owner);
    if (form.exec() != mrOk)
        return false;
    // The reference leads to the options' own list, so this assignment is the change itself. True
    // means OK was pressed, not that the list differs.
    palette = form.Model().PaletteList();
    return true;
}
