/*
 * Runs a modal dialog of table settings that edits a model of the table's rows and hands those
 * rows back when the dialog ends with mrOk. The constructor builds the six pages and then fills
 * them from the model. Most controls report to ControlChange, which changes the model and calls
 * UpdateControls to show the new state everywhere; the border buttons and the preview call the
 * model's border editor directly and then refresh in the same way. Typed widths wait in pending_
 * and must be applied before a refresh or a change of row or column, while updating_ keeps a
 * refresh from being taken for user input.
 */
#include "dialogs/tables/TTablePropsForm.h"

#include "dialogs/format/BorderFormModel.h"
#include "dialogs/format/BordersPreview.h"
#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/SampleComboBox.h"
#include "embedded/UITextIds.h"
#include "files/DialogMemory.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TValEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/LengthUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kTablePropsHelp = 37630;
constexpr int kPreviewWidth = 200, kPreviewHeight = 150;
// The margin also leaves space outside the table for its outer lines and for pointing at them.
constexpr int kPreviewMargin = 25; // pixels round the preview's table
constexpr int kWidthRowHeight = 20;
// A press held longer than this picks up the line under the mouse instead of changing it.
constexpr int kLongPressMs = 1000;
constexpr int kPercentIndex = 0;
// The choice number the model is given for the whole table. It equals the index of "whole table"
// only when the selection scope is listed above it; BorderChoice and ShadingChoice cover the other
// case.
constexpr int kTableScopeChoice = 1;
// Percent limits in tenths: 50 is 5.0 % and 2000 is 200.0 %, so a table may be set wider than its
// surroundings.
constexpr int32_t kMinTableWidthTenths = 50, kMaxTableWidthTenths = 2000;
// Also tenths of a percent, from 1.0 % to 100.0 %; these limits serve both the column and the cell
// width.
constexpr int32_t kMinCellWidthTenths = 10, kMaxCellWidthTenths = 1000;
constexpr uint32_t kGreyFrame = 0x808080;
// Kept as two integers so that TintRect can multiply before it divides and stay in whole numbers.
constexpr int kTintNumerator = 2, kTintDenominator = 3;
// Indexed by the tp page constants, so the order here must follow theirs.
constexpr const char *kPageNames[] = {"Table", "Row", "Column", "Cell", "Borders", "Shading"};
// Indexed by the current measure unit, so the order must follow that enumeration.
constexpr const char *kUnitNames[] = {"Centimeters", "Inches", "Points", "Picas", "Millimeters"};
// Left, top, right, bottom: the loops over margins cast this same index to TCellSide, and the name
// tables below use the same order.
constexpr const char *kMarginCaptions[] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};
constexpr const char *kDefMarginNames[] = {"DefLMarginEdt", "DefTMarginEdt", "DefRMarginEdt",
                                           "DefBMarginEdt"};
constexpr const char *kCellMarginNames[] = {"CellLMarginEdt", "CellTMarginEdt", "CellRMarginEdt",
                                            "CellBMarginEdt"};
// The hints, the captions and the two masks below share one index, the position in BorderBtns. A
// button added or moved must be changed in all four tables.
constexpr const char *kBorderHints[] = {"Remove all borders", "Set inside borders",
                                        "Set outside borders", "Set all borders"};
constexpr const char *kBorderGlyphs[] = {"None", "Inside", "Outside", "All"};
// The regions a button clears, paired with those it sets in the next table. Button 1, "Inside",
// clears the outer regions and sets the inside ones; button 3, "All", clears nothing and sets
// everything.
constexpr uint8_t kBorderButtonRemove[] = {kAllRegions, kOuterRegions, kInsideRegions, 0};
constexpr uint8_t kBorderButtonSet[] = {0, kInsideRegions, kOuterRegions, kAllRegions};
constexpr const char *kDefaultQuestion =
    "Do you want the current table properties to be used to create new tables?";

QString UnitName()
{
    return UiText(kUnitNames[size_t(CurrentMeasureUnit())]);
}

// The limits are given in twips but stored in hundredths of the current measure unit, the scale in
// which the edit keeps its number. In inches, 1440 twips become 100, shown as 1.00.
TValEdit *LengthEdit(const char *name, int32_t minTwips, int32_t maxTwips)
{
    auto *edit = new TValEdit;
    edit->setObjectName(UiText(name));
    edit->Rules().Min = TwipsToUnitHundredths(minTwips);
    edit->Rules().Max = TwipsToUnitHundredths(maxTwips);
    edit->SetUnitTail();
    return edit;
}

// A width edit reads percent in tenths with one decimal, or the unit with two.
void SetWidthRules(TValEdit *edit, bool percent, int32_t minTenths, int32_t maxTenths)
{
    // Changes the scale of the edit's number as well as its limits, so callers set the rules first
    // and the value afterwards. The same stored number 505 reads 50.5 in percent and 5.05 in a
    // length unit.
    TValEditRules &rules = edit->Rules();
    rules.SepDigits = percent ? 1 : 2;
    rules.Min = percent ? minTenths : TwipsToUnitHundredths(kMinTableCellWidth);
    rules.Max = percent ? maxTenths : TwipsToUnitHundredths(kMaxTableTwips);
    // Clears the unit left from an earlier length setting, which would otherwise still follow a
    // percentage.
    rules.TailString.clear();
    if (!percent)
        edit->SetUnitTail();
}

// The order fixes the meaning of the index: 0 is percent (kPercentIndex) and 1 is the measure
// unit. The refresh code writes these indexes and the change code reads them.
QComboBox *WidthKindBox(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(UiText(name));
    box->addItem(UiText("Percent"));
    box->addItem(UnitName());
    return box;
}

QRadioButton *Radio(const char *name, const char *caption)
{
    auto *button = new QRadioButton(UiText(caption));
    button->setObjectName(UiText(name));
    return button;
}

QCheckBox *Check(const char *name, const char *caption)
{
    auto *box = new QCheckBox(UiText(caption));
    box->setObjectName(UiText(name));
    return box;
}

QPushButton *Push(const char *name, const char *caption)
{
    auto *button = new QPushButton(UiText(caption));
    button->setObjectName(UiText(name));
    return button;
}

// Qt refuses to uncheck the checked button of an auto-exclusive group. Exclusiveness is lifted for
// the call so that a whole group can be shown empty, as when no single alignment fits the cells,
// and is then restored for the user's clicks.
void CheckRadio(QRadioButton *button, bool on)
{
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

// An empty value blanks the edit rather than showing 0, which would look like a real length.
void ShowLength(TValEdit *edit, const std::optional<int32_t> &twips)
{
    edit->SetBlank(!twips);
    if (twips)
        edit->SetMeasure(*twips);
}

// With inverse set, the box says the opposite of the flag. A "can't split" flag of 1 gives true !=
// true, so "Allow row to break" shows unchecked; a flag of 0 shows it checked. No flag gives grey
// in both cases.
TCheckState StateOf(const std::optional<uint8_t> &flag, bool inverse)
{
    if (!flag)
        return TCheckState::Grey;
    return (*flag != 0) != inverse ? TCheckState::Checked : TCheckState::Unchecked;
}

// Red is in the lowest byte and blue in the third, so 0x0000FF is red and not blue. The automatic
// value is tested first because it is a marker, not a colour to be split into channels.
QColor ColorOf(int32_t color, const QColor &automatic)
{
    if (uint32_t(color) == kAutomaticColor)
        return automatic;
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Draws the preview's line for a region: its width and colour; none or mixed as a light
// gridline, so the region is still seen.
void DrawRegionLine(QPainter &painter, QLine line, const TBorderLine &region, const QColor &ink)
{
    if (region.Type < 0 || region.Type == kNoBorderLine) {
        painter.setPen(QPen(QColor(Qt::lightGray), 1, Qt::DotLine));
        painter.drawLine(line);
        return;
    }
    // The division drops fractions, so a line thinner than one pixel would come to 0; the lower
    // bound keeps it at 1.
    painter.setPen(
        QPen(ColorOf(region.Color, ink), std::max(1, region.Width / kTwipsPerStandardPixel)));
    painter.drawLine(line);
}

// Each channel of the pixels in area becomes max(0, H - (255 - old) * 2 / 3), H the
// highlight's channel: the hovered region shows in the highlight colour.
void TintRect(QImage &image, const QRect &area, const QColor &highlight)
{
    // For a highlight channel of 200, a white pixel (255) becomes 200 and a black one (0) becomes
    // 200 - 170 = 30. For a channel of 120, black would give -50 and is held at 0. The borders
    // thus stay visible as darker lines within the tint.
    const auto tint = [](int high, int old) {
        return std::max(0, high - (255 - old) * kTintNumerator / kTintDenominator);
    };
    // Clipping keeps the pixel calls inside the image when a hit area reaches beyond it; an empty
    // intersection leaves the loops with nothing to do.
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor old = image.pixelColor(x, y);
            image.setPixelColor(x, y,
                                QColor(tint(highlight.red(), old.red()),
                                       tint(highlight.green(), old.green()),
                                       tint(highlight.blue(), old.blue())));
        }
}

// Paints the form's preview and hands it the mouse.
class BorderPreviewBox : public QWidget
{
public:
    explicit BorderPreviewBox(TTablePropsForm &form) : form_(form)
    {
        setObjectName(QStringLiteral("BorderPaintBox"));
        setFixedSize(kPreviewWidth, kPreviewHeight);
        // Without tracking, Qt sends move events only while a button is held, and regions would
        // not light up as the mouse passes over them.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override
    {
        // The press only starts the clock; the work is done on release, when the length of the
        // press is known.
        if (event->button() == Qt::LeftButton)
            form_.BorderPaintBoxMouseDown();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            form_.BorderPaintBoxClick(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        form_.BorderPaintBoxMouseMove(event->position().toPoint());
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        form_.BorderPaintBoxMenu(event->pos());
    }

private:
    TTablePropsForm &form_;
};

// The picture is built in an image and not on the widget because the tint must read back the
// pixels already drawn.
void BorderPreviewBox::paintEvent(QPaintEvent *)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    {
        // This painter lives in its own block so that it has finished with the image before
        // TintRect changes pixels and before the image is drawn on the widget.
        QPainter painter(&image);
        const QRect table = form_.PreviewTable();
        const BorderRegions &regions = form_.Regions();
        const QColor ink = palette().color(QPalette::Text);
        const int midX = table.center().x(), midY = table.center().y();
        // An inside line is drawn only if its region has a valid hit area, so what is shown
        // matches what can be clicked.
        if (form_.HitRects()[brInsideVertical].isValid())
            DrawRegionLine(painter, QLine(midX, table.top(), midX, table.bottom()),
                           regions[brInsideVertical], ink);
        if (form_.HitRects()[brInsideHorizontal].isValid())
            DrawRegionLine(painter, QLine(table.left(), midY, table.right(), midY),
                           regions[brInsideHorizontal], ink);
        // The outer lines come after the inside ones and so cover their ends where they meet.
        DrawRegionLine(painter, QLine(table.topLeft(), table.bottomLeft()), regions[brOuterLeft],
                       ink);
        DrawRegionLine(painter, QLine(table.topLeft(), table.topRight()), regions[brOuterTop], ink);
        DrawRegionLine(painter, QLine(table.topRight(), table.bottomRight()), regions[brOuterRight],
                       ink);
        DrawRegionLine(painter, QLine(table.bottomLeft(), table.bottomRight()),
                       regions[brOuterBottom], ink);
    }
    // The region number serves as an index into the hit areas, so kNoRegion must be ruled out
    // first.
    if (form_.HoveredRegion() != kNoRegion)
        TintRect(image, form_.HitRects()[size_t(form_.HoveredRegion())],
                 palette().color(QPalette::Highlight));
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    painter.setPen(QColor(QRgb(kGreyFrame)));
    // Qt's drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
    // height; without the -1 the right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace

TTablePropsForm::TTablePropsForm(TablePropsSource source,
                                 std::function<bool(const std::vector<TTableRow> &)> saveAsDefault,
                                 QWidget *owner)
    : TStdDlgForm(owner), model_(std::move(source)), saveAsDefault_(std::move(saveAsDefault))
{
    setObjectName(QStringLiteral("TTablePropsForm"));
    setWindowTitle(UiText("Table Properties"));
    SetHelpContext(kTablePropsHelp);
    Pages = new QTabWidget;
    // Tabs are added in the order of the tp constants, since the tab index is what is remembered
    // on OK and given to OpeningPage at the next start.
    Pages->addTab(MakeTablePage(), UiText(kPageNames[tpTable]));
    Pages->addTab(MakeRowPage(), UiText(kPageNames[tpRow]));
    Pages->addTab(MakeColumnPage(), UiText(kPageNames[tpColumn]));
    Pages->addTab(MakeCellPage(), UiText(kPageNames[tpCell]));
    Pages->addTab(MakeBordersPage(), UiText(kPageNames[tpBorders]));
    Pages->addTab(MakeShadingPage(), UiText(kPageNames[tpShading]));
    DefBtn = Push("DefBtn", "Default...");
    // Without a function to store defaults the button is shown but can't be used.
    DefBtn->setEnabled(bool(saveAsDefault_));
    connect(DefBtn, &QPushButton::clicked, this, [this] { DefBtnClick(); });
    auto *grid = new QGridLayout(this);
    grid->addWidget(Pages, 0, 0);
    grid->addWidget(DefBtn, 1, 0, Qt::AlignLeft);
    LeaveRoomForButtons(*grid, *this);
    // The pages must exist before this, and the scope boxes must be filled before UpdateControls,
    // which reads their indexes to choose the cells for borders and shading.
    RefillScopes();
    Pages->setCurrentIndex(model_.OpeningPage(RememberedDialogs().TableProperties.Page));
    // No control is the sender here, so no edit is left out of the first fill.
    UpdateControls(nullptr);
}

void TTablePropsForm::AddWidthRow(QGridLayout &grid, const char *caption, TValEdit *edit,
                                  QComboBox *kind, int row)
{
    grid.addWidget(BuddyCaption(caption, edit), row, 0);
    grid.addWidget(edit, row, 1);
    grid.addWidget(kind, row, 2);
    edit->OnValChange = [this, edit] { ControlChange(edit); };
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the box during a refresh does not come back as a change. The edit's callback relies on
    // updating_ for that.
    connect(kind, &QComboBox::activated, this, [this, kind] { ControlChange(kind); });
}

// "<< &Previous", the label and "&Next >>" in the grid's first row.
void TTablePropsForm::AddStepper(QGridLayout &grid, const std::array<const char *, 3> &names,
                                 QPushButton *&previous, QLabel *&label, QPushButton *&next)
{
    // The widgets are returned through references to the form's own pointers, which the refresh
    // code and ControlChange compare and use later.
    previous = Push(names[0], "<< &Previous");
    label = new QLabel;
    label->setObjectName(UiText(names[1]));
    label->setAlignment(Qt::AlignCenter);
    next = Push(names[2], "&Next >>");
    grid.addWidget(previous, 0, 0);
    grid.addWidget(label, 0, 1);
    grid.addWidget(next, 0, 2);
    for (QPushButton *button : {previous, next})
        connect(button, &QPushButton::clicked, this, [this, button] { ControlChange(button); });
}

QGroupBox *TTablePropsForm::AlignmentGroup(const char *title,
                                           const std::array<QRadioButton *, 3> &buttons)
{
    auto *group = new QGroupBox(UiText(title));
    auto *row = new QHBoxLayout(group);
    for (QRadioButton *button : buttons) {
        row->addWidget(button);
        // Uses clicked and not toggled, because CheckRadio changes the state from code and that
        // must not reach ControlChange.
        connect(button, &QRadioButton::clicked, this, [this, button] { ControlChange(button); });
    }
    return group;
}

// The four margin edits left, top, right and bottom, under check when one is given.
QGroupBox *TTablePropsForm::MarginsGroup(const char *title, const char *const (&names)[4],
                                         std::array<TValEdit *, 4> &edits, QCheckBox *check)
{
    auto *group = new QGroupBox(UiText(title));
    auto *grid = new QGridLayout(group);
    // The check box, if there is one, takes the first grid row and moves the edits down by one.
    const int first = check ? 1 : 0;
    if (check)
        grid->addWidget(check, 0, 0, 1, 4);
    // Lays out two captioned edits to a row: left and top, then right and bottom. Side 3, for
    // example, goes to row first + 1, with its caption in column 2 and its edit in column 3.
    for (int side = 0; side < 4; ++side) {
        TValEdit *edit = edits[size_t(side)] = LengthEdit(names[side], 0, kMaxTableTwips);
        grid->addWidget(BuddyCaption(kMarginCaptions[side], edit), first + side / 2,
                        (side % 2) * 2);
        grid->addWidget(edit, first + side / 2, (side % 2) * 2 + 1);
        edit->OnValChange = [this, edit] { ControlChange(edit); };
    }
    return group;
}

QWidget *TTablePropsForm::MakeTablePage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    TableWidthEdt = LengthEdit("TableWidthEdt", kMinTableCellWidth, kMaxTableTwips);
    TableWidthCmbBx = WidthKindBox("TableWidthCmbBx");
    AddWidthRow(*grid, "Table &width:", TableWidthEdt, TableWidthCmbBx);
    TableAlignBtns = {Radio("TableLAlignRadBtn", "&Left"), Radio("TableCAlignRadBtn", "&Center"),
                      Radio("TableRAlignRadBtn", "&Right")};
    grid->addWidget(AlignmentGroup("Alignment", TableAlignBtns), 1, 0, 1, 3);
    // The indent may be negative, which moves the table out to the left of the margin.
    LeftIndentEdt = LengthEdit("LeftIndentEdt", -kMaxTableTwips, kMaxTableTwips);
    grid->addWidget(BuddyCaption("&Indent from left:", LeftIndentEdt), 2, 0);
    grid->addWidget(LeftIndentEdt, 2, 1);
    grid->addWidget(MarginsGroup("Default cell margins", kDefMarginNames, DefMarginEdts, nullptr),
                    3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    LeftIndentEdt->OnValChange = [this] { ControlChange(LeftIndentEdt); };
    return page;
}

QWidget *TTablePropsForm::MakeRowPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    AddStepper(*grid, {"PrevRowBtn", "RowLbl", "NextRowBtn"}, PrevRowBtn, RowLbl, NextRowBtn);
    RowHeightChkBx = Check("RowHeightChkBx", "Specify &height:");
    // Index 1 must stay "exactly": ControlChange and UpdateRowPage both test or set it by number.
    RowHeightCmbBx = ChoiceBox("RowHeightCmbBx", {"at least", "exactly"});
    RowHeightEdt = LengthEdit("RowHeightEdt", 0, kMaxTableTwips);
    grid->addWidget(RowHeightChkBx, 1, 0);
    grid->addWidget(RowHeightCmbBx, 1, 1);
    grid->addWidget(RowHeightEdt, 1, 2);
    // The caption is positive while the model's flag is the negative "can't split". UpdateRowPage
    // therefore inverts the flag for display, and ControlChange passes the box state to
    // SetAllowBreak.
    CantSplitChkBx = Check("CantSplitChkBx", "Allow row to &break across pages");
    HeaderRowChkBx = Check("HeaderRowChkBx", "&Repeat as header row at the top of each page");
    grid->addWidget(CantSplitChkBx, 2, 0, 1, 3);
    grid->addWidget(HeaderRowChkBx, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    for (QCheckBox *box : {RowHeightChkBx, CantSplitChkBx, HeaderRowChkBx})
        connect(box, &QCheckBox::clicked, this, [this, box] { ControlChange(box); });
    connect(RowHeightCmbBx, &QComboBox::activated, this, [this] { ControlChange(RowHeightCmbBx); });
    RowHeightEdt->OnValChange = [this] { ControlChange(RowHeightEdt); };
    return page;
}

QWidget *TTablePropsForm::MakeColumnPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    AddStepper(*grid, {"PrevColBtn", "ColLbl", "NextColBtn"}, PrevColBtn, ColLbl, NextColBtn);
    ColWidthEdt = LengthEdit("ColWidthEdt", kMinTableCellWidth, kMaxTableTwips);
    ColWidthCmbBx = WidthKindBox("ColWidthCmbBx");
    // Row 0 already holds the stepper, so the width goes in row 1.
    AddWidthRow(*grid, "Column &width:", ColWidthEdt, ColWidthCmbBx, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *TTablePropsForm::MakeCellPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    CellWidthEdt = LengthEdit("CellWidthEdt", kMinTableCellWidth, kMaxTableTwips);
    CellWidthCmbBx = WidthKindBox("CellWidthCmbBx");
    AddWidthRow(*grid, "Cell &width:", CellWidthEdt, CellWidthCmbBx);
    CellAlignBtns = {Radio("CellTAlignRadBtn", "&Top"), Radio("CellCAlignRadBtn", "&Center"),
                     Radio("CellBAlignRadBtn", "&Bottom")};
    grid->addWidget(AlignmentGroup("Vertical alignment", CellAlignBtns), 1, 0, 1, 3);
    SameAsTableChkBx = Check("SameAsTableChkBx", "&Same as the whole table");
    grid->addWidget(
        MarginsGroup("Cell margins", kCellMarginNames, CellMarginEdts, SameAsTableChkBx), 2, 0, 1,
        3);
    grid->setRowStretch(3, 1);
    connect(SameAsTableChkBx, &QCheckBox::clicked, this,
            [this] { ControlChange(SameAsTableChkBx); });
    return page;
}

QWidget *TTablePropsForm::MakeBordersPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    BorderCmbBx = new QComboBox;
    BorderCmbBx->setObjectName(QStringLiteral("BorderCmbBx"));
    BorderWidthCmbBx = new SampleComboBox(PaintBorderWidthRow, {kPreviewWidth, kWidthRowHeight});
    BorderWidthCmbBx->setObjectName(QStringLiteral("BorderWidthCmbBx"));
    // The items have no text because PaintBorderWidthRow draws them; only their number matters,
    // and it must match kBorderWidths, which ChosenLine indexes by row.
    for (int row = 0; row < kBorderWidthCount; ++row)
        BorderWidthCmbBx->addItem(QString());
    // No row is selected until UpdateBorders has looked at the table's lines.
    BorderWidthCmbBx->setCurrentIndex(-1);
    BorderColorCmbBx = new TColorPalComboBox;
    BorderColorCmbBx->setObjectName(QStringLiteral("BorderColorCmbBx"));
    BorderColorCmbBx->Palette()->SpecialColor[0] = kAutomaticColor;
    BorderColorCmbBx->Palette()->SpecialCaption[0] = QString::fromUtf8(GetUIText(kTextAuto));
    BorderColorCmbBx->Palette()->CurrentColor = kAutomaticColor;
    BorderPaintBox = new BorderPreviewBox(*this);
    grid->addWidget(BuddyCaption("&Modify borders of:", BorderCmbBx), 0, 0);
    grid->addWidget(BorderCmbBx, 1, 0);
    grid->addWidget(BuddyCaption("Border &width to apply:", BorderWidthCmbBx), 2, 0);
    grid->addWidget(BorderWidthCmbBx, 3, 0);
    grid->addWidget(BuddyCaption("Border &color to apply:", BorderColorCmbBx), 4, 0);
    grid->addWidget(BorderColorCmbBx, 5, 0);
    grid->addWidget(new QLabel(UiText("Click below to apply borders:")), 0, 1);
    grid->addWidget(BorderPaintBox, 1, 1, 5, 1);
    auto *buttons = new QHBoxLayout;
    for (size_t i = 0; i < BorderBtns.size(); ++i) {
        BorderBtns[i] = new QToolButton;
        BorderBtns[i]->setText(UiText(kBorderGlyphs[i]));
        BorderBtns[i]->setToolTip(UiText(kBorderHints[i]));
        buttons->addWidget(BorderBtns[i]);
        // These buttons bypass ControlChange, so the handler applies a waiting width itself before
        // the refresh would overwrite the typed text. The loop index is captured by value, as the
        // loop has ended by the time of a click.
        connect(BorderBtns[i], &QToolButton::clicked, this, [this, i] {
            ApplyPendingWidth();
            model_.Borders().Apply(kBorderButtonRemove[i], kBorderButtonSet[i], false,
                                   ChosenLine());
            UpdateControls(BorderBtns[i]);
        });
    }
    buttons->addStretch();
    grid->addLayout(buttons, 6, 1);
    grid->setRowStretch(7, 1);
    connect(BorderCmbBx, &QComboBox::activated, this, [this] { ControlChange(BorderCmbBx); });
    // From the first pick on, UpdateBorders leaves the width and colour boxes alone instead of
    // showing the table's present line.
    connect(BorderWidthCmbBx, &QComboBox::activated, this, [this] { widthChosen_ = true; });
    return page;
}

QWidget *TTablePropsForm::MakeShadingPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    ShadingCmbBx = new QComboBox;
    ShadingCmbBx->setObjectName(QStringLiteral("ShadingCmbBx"));
    ShadingColorCmbBx = new TColorPalComboBox;
    ShadingColorCmbBx->setObjectName(QStringLiteral("ShadingColorCmbBx"));
    ShadingColorCmbBx->Palette()->SpecialColor[0] = kAutomaticColor;
    ShadingColorCmbBx->Palette()->SpecialCaption[0] = UiText("(None)");
    grid->addWidget(BuddyCaption("&Modify shading of:", ShadingCmbBx), 0, 0);
    grid->addWidget(ShadingCmbBx, 1, 0);
    grid->addWidget(BuddyCaption("&Color:", ShadingColorCmbBx), 2, 0);
    grid->addWidget(ShadingColorCmbBx, 3, 0);
    grid->setRowStretch(4, 1);
    connect(ShadingCmbBx, &QComboBox::activated, this, [this] { ControlChange(ShadingCmbBx); });
    // Unlike the border colour, which is read when a line is applied, a shading colour goes to the
    // model as soon as it is picked.
    ShadingColorCmbBx->OnChange = [this] { ControlChange(ShadingColorCmbBx); };
    return page;
}

// Fills both boxes with the selection scope, if offered, and then the whole table, and restores
// the remembered choice.
void TTablePropsForm::RefillScopes()
{
    for (QComboBox *box : {BorderCmbBx, ShadingCmbBx}) {
        const TablePropertiesMemory &memory = RememberedDialogs().TableProperties;
        const int remembered = box == BorderCmbBx ? memory.BorderScope : memory.ShadingScope;
        box->clear();
        if (model_.SelectionScopeOffered())
            box->addItem(QString::fromStdString(model_.SelectionScopeText()));
        box->addItem(UiText("whole table"));
        // The remembered index may come from a longer list: 1 with only "whole table" present
        // becomes 0. The upper limit is never below 0, because that item is always added.
        box->setCurrentIndex(std::clamp(remembered, 0, box->count() - 1));
    }
}

// When the selection scope is not offered, "whole table" sits at index 0, but the model still
// expects choice 1 for it. The raw index is therefore used only when both items are listed.
int TTablePropsForm::BorderChoice() const
{
    return model_.SelectionScopeOffered() ? BorderCmbBx->currentIndex() : kTableScopeChoice;
}

int TTablePropsForm::ShadingChoice() const
{
    return model_.SelectionScopeOffered() ? ShadingCmbBx->currentIndex() : kTableScopeChoice;
}

TBorderLine TTablePropsForm::ChosenLine() const
{
    // With no row selected the index is -1; the first width is used then rather than reading
    // before the array.
    const int row = std::max(0, BorderWidthCmbBx->currentIndex());
    return SingleBorderLine(kBorderWidths[row], int32_t(BorderColorCmbBx->Palette()->CurrentColor));
}

// Writes a typed width to the model in the scale of its kind: tenths of a percent from Value, or
// twips from GetMeasure. A number that is not valid leaves the model as it was.
void TTablePropsForm::ApplyWidth(TValEdit *edit)
{
    if (!edit->IsValid())
        return;
    if (edit == TableWidthEdt) {
        // The kind comes from the model and not from the box. If the user has just switched the
        // box, the waiting number is still read in the kind it was typed in, because the model
        // changes kind only after the flush.
        model_.SetTableWidth(model_.WidthInPercent() ? edit->Value() : edit->GetMeasure());
        return;
    }
    const bool column = edit == ColWidthEdt;
    // The cells are looked up now, at the time of applying, so this must run before the current
    // column or the cell scope changes.
    const std::vector<TableCellRef> cells = column ? model_.ColumnCells() : model_.CellScope();
    const bool percent = (column ? ColWidthCmbBx : CellWidthCmbBx)->currentIndex() == kPercentIndex;
    model_.SetCellWidth(cells, percent ? edit->Value() : edit->GetMeasure(), percent);
}

// Applies the width edit that is waiting, if there is one, and empties the slot first so that the
// same text is not applied twice. Calling it with nothing waiting does nothing, so callers need
// not check.
void TTablePropsForm::ApplyPendingWidth()
{
    TValEdit *pending = pending_;
    pending_ = nullptr;
    if (pending)
        ApplyWidth(pending);
}

// The common entry for user changes: notes the sender, finds by pointer which control it is,
// passes the new value to the model and refreshes the form. Width edits are the exception and are
// only marked as waiting.
void TTablePropsForm::ControlChange(QObject *sender)
{
    // Values set by UpdateControls can raise the same callbacks; without this they would be
    // written back to the model and listed as changed by the user.
    if (updating_)
        return;
    // Lists a control once, however often it changes. ValidateChanged later checks only the edits
    // found here.
    if (std::find(changed_.begin(), changed_.end(), sender) == changed_.end())
        changed_.push_back(sender);
    // A width is held back while it is being typed, so on the way to 12.5 the table is not first
    // resized to 1. Typing in another width edit applies the one before it.
    if (sender == TableWidthEdt || sender == ColWidthEdt || sender == CellWidthEdt) {
        if (pending_ != sender)
            ApplyPendingWidth();
        pending_ = static_cast<TValEdit *>(sender);
        return;
    }
    // Must come before the dispatch below: after a step to the next column, ColumnCells would name
    // other cells and the typed width would land on them.
    ApplyPendingWidth();
    const std::vector<TableCellRef> cells = model_.CellScope();
    const auto checkState = [](QCheckBox *box) { return ModelCheckState(box->checkState()); };
    // The button's position is the alignment value itself: 0, 1 and 2 stand for left, centre and
    // right in the table, and for top, centre and bottom in a cell.
    for (int i = 0; i < 3; ++i) {
        if (sender == TableAlignBtns[size_t(i)])
            model_.SetAlignment(i);
        if (sender == CellAlignBtns[size_t(i)])
            model_.SetCellAlignment(cells, i);
    }
    for (int side = 0; side < 4; ++side) {
        TValEdit *def = DefMarginEdts[size_t(side)], *cell = CellMarginEdts[size_t(side)];
        // Text that is not valid yet changes nothing in the model, and the refresh does not
        // rewrite the sending edit, so the user can go on typing.
        if (sender == def && def->IsValid())
            model_.SetDefaultMargin(TCellSide(side), def->GetMeasure());
        if (sender == cell && cell->IsValid())
            model_.SetCellMargin(cells, TCellSide(side), cell->GetMeasure());
    }
    // At most one branch applies. An edit with invalid text matches none of them and goes straight
    // on to the refresh.
    if (sender == TableWidthCmbBx)
        model_.SetTableWidthKind(TableWidthCmbBx->currentIndex() == kPercentIndex);
    else if (sender == LeftIndentEdt && LeftIndentEdt->IsValid())
        model_.SetLeftIndent(LeftIndentEdt->GetMeasure());
    else if (sender == PrevRowBtn || sender == NextRowBtn)
        model_.StepRow(sender == PrevRowBtn ? -1 : 1);
    else if (sender == PrevColBtn || sender == NextColBtn)
        model_.StepColumn(sender == PrevColBtn ? -1 : 1);
    else if (sender == RowHeightChkBx)
        model_.SetRowHeightCheck(checkState(RowHeightChkBx));
    else if (sender == RowHeightCmbBx)
        model_.SetRowHeightExactly(RowHeightCmbBx->currentIndex() == 1);
    else if (sender == RowHeightEdt && RowHeightEdt->IsValid())
        model_.SetRowHeight(RowHeightEdt->GetMeasure(), RowHeightCmbBx->currentIndex() == 1);
    else if (sender == CantSplitChkBx)
        model_.SetAllowBreak(checkState(CantSplitChkBx));
    else if (sender == HeaderRowChkBx)
        model_.SetHeaderRow(checkState(HeaderRowChkBx));
    else if (sender == ColWidthCmbBx)
        model_.SetCellWidthKind(model_.ColumnCells(),
                                ColWidthCmbBx->currentIndex() == kPercentIndex);
    else if (sender == CellWidthCmbBx)
        model_.SetCellWidthKind(cells, CellWidthCmbBx->currentIndex() == kPercentIndex);
    else if (sender == SameAsTableChkBx)
        model_.SetSameAsTable(cells, SameAsTableChkBx->checkState() == Qt::Checked);
    else if (sender == ShadingColorCmbBx)
        model_.SetShading(ShadingChoice(), int32_t(ShadingColorCmbBx->Palette()->CurrentColor));
    UpdateControls(sender);
}

// Shows the model's state on all pages, since one change can alter several of them. The sender is
// passed on so that the edit being typed in keeps its text and is not reformatted under the user.
void TTablePropsForm::UpdateControls(QObject *sender)
{
    updating_ = true;
    UpdateTablePage(sender);
    UpdateRowPage(sender);
    UpdateCellPages(sender);
    UpdateBorders();
    const std::optional<int32_t> shading = model_.Shading(ShadingChoice());
    // An empty result can't be shown as a colour, so the box falls back to the automatic one,
    // captioned "(None)" here.
    ShadingColorCmbBx->Palette()->CurrentColor = shading ? uint32_t(*shading) : kAutomaticColor;
    ShadingColorCmbBx->update();
    updating_ = false;
}

void TTablePropsForm::UpdateTablePage(QObject *sender)
{
    const bool percent = model_.WidthInPercent();
    TableWidthCmbBx->setCurrentIndex(percent ? kPercentIndex : 1);
    // The rules come before the value because they set its scale, decimals and limits.
    SetWidthRules(TableWidthEdt, percent, kMinTableWidthTenths, kMaxTableWidthTenths);
    if (sender != TableWidthEdt) {
        if (percent)
            TableWidthEdt->SetValue(model_.TableWidthShown());
        else
            TableWidthEdt->SetMeasure(model_.TableWidth());
        TableWidthEdt->Loaded();
    }
    // The first row speaks for the whole table in alignment and default margins, so the model must
    // hold at least one row.
    const TTableRow &first = model_.Rows().front();
    for (int i = 0; i < 3; ++i)
        CheckRadio(TableAlignBtns[size_t(i)], first.Alignment == i);
    // The indent can be edited only for a left-aligned table, alignment 0.
    LeftIndentEdt->setEnabled(first.Alignment == 0);
    if (sender != LeftIndentEdt)
        LeftIndentEdt->SetMeasure(model_.TableIndent());
    // A margin that is not set in the row is shown blank, not as the marker number.
    for (int side = 0; side < 4; ++side)
        if (sender != DefMarginEdts[size_t(side)])
            ShowLength(DefMarginEdts[size_t(side)],
                       first.CellMargins[side] == kUnsetTableValue
                           ? std::nullopt
                           : std::optional<int32_t>(first.CellMargins[side]));
}

void TTablePropsForm::UpdateRowPage(QObject *sender)
{
    RowLbl->setText(QString::fromStdString(model_.RowLabel()));
    PrevRowBtn->setEnabled(model_.RowButtonsEnabled());
    NextRowBtn->setEnabled(model_.RowButtonsEnabled());
    // One number carries the whole setting: empty means no common height, 0 means none specified,
    // a positive value is "at least" and a negative one "exactly". So -400 shows a checked box,
    // "exactly" and a height of 400 twips.
    const std::optional<int32_t> height = model_.RowHeight();
    RowHeightChkBx->setTristate(model_.RowHeightMayBeGrey());
    RowHeightChkBx->setCheckState(!height        ? Qt::PartiallyChecked
                                  : *height != 0 ? Qt::Checked
                                                 : Qt::Unchecked);
    const bool specified = height && *height != 0;
    RowHeightCmbBx->setEnabled(specified);
    RowHeightEdt->setEnabled(specified);
    RowHeightCmbBx->setCurrentIndex(specified && *height < 0 ? 1 : 0);
    // The sign is already shown by the box beside it, so the edit gets the size only, or 0 when no
    // height is specified.
    if (sender != RowHeightEdt)
        RowHeightEdt->SetMeasure(specified ? std::abs(*height) : 0);
    CantSplitChkBx->setTristate(model_.CantSplitMayBeGrey());
    CantSplitChkBx->setCheckState(QtCheckState(StateOf(model_.CantSplit(), true)));
    HeaderRowChkBx->setTristate(model_.HeaderRowMayBeGrey());
    HeaderRowChkBx->setCheckState(QtCheckState(StateOf(model_.HeaderRow(), false)));
    HeaderRowChkBx->setEnabled(model_.HeaderRowEnabled());
}

// Shows a width gathered from several cells. Without a common kind the box is empty and the edit
// disabled, as a number would have no unit; with a common kind but no common width the edit is
// blank yet usable, so one width can be typed for all those cells.
void TTablePropsForm::ShowWidthEdit(TValEdit *edit, QComboBox *kind, const GatheredCells &cells)
{
    const bool knownKind = cells.WidthKind.has_value();
    const bool percent = knownKind && *cells.WidthKind != 0;
    kind->setCurrentIndex(knownKind ? (percent ? kPercentIndex : 1) : -1);
    edit->setEnabled(knownKind);
    SetWidthRules(edit, percent, kMinCellWidthTenths, kMaxCellWidthTenths);
    // The blank state is cleared here before a value is set, and the return below keeps a missing
    // width from being read.
    edit->SetBlank(!knownKind || !cells.Width);
    if (!knownKind || !cells.Width)
        return;
    if (percent)
        edit->SetValue(model_.CellWidthShown(*cells.Width, true));
    else
        edit->SetMeasure(*cells.Width);
    edit->Loaded();
}

void TTablePropsForm::UpdateCellPages(QObject *sender)
{
    ColLbl->setText(QString::fromStdString(model_.ColumnLabel()));
    PrevColBtn->setEnabled(model_.ColumnButtonsEnabled());
    NextColBtn->setEnabled(model_.ColumnButtonsEnabled());
    // The column page gathers the cells of the current column, while the cell page below uses the
    // cell scope, so the two can show different widths.
    if (sender != ColWidthEdt)
        ShowWidthEdit(ColWidthEdt, ColWidthCmbBx, model_.Gather(model_.ColumnCells()));
    const GatheredCells cells = model_.Gather(model_.CellScope());
    if (sender != CellWidthEdt)
        ShowWidthEdit(CellWidthEdt, CellWidthCmbBx, cells);
    // If no button matches the gathered alignment, all three are left unchecked.
    for (int i = 0; i < 3; ++i)
        CheckRadio(CellAlignBtns[size_t(i)], cells.Alignment == i);
    const TCheckState same = model_.SameAsTableState(cells);
    // The third state is allowed only while the cells differ. A click on the grey box then leads
    // to checked in Qt, and afterwards the box switches between two states.
    SameAsTableChkBx->setTristate(same == TCheckState::Grey);
    SameAsTableChkBx->setCheckState(QtCheckState(same));
    for (int side = 0; side < 4; ++side) {
        TValEdit *edit = CellMarginEdts[size_t(side)];
        // The cells' own margins can be edited only when the box is plainly unchecked; checked or
        // grey disables the edits and shows them blank.
        edit->setEnabled(same == TCheckState::Unchecked);
        if (sender == edit)
            continue;
        const std::optional<int32_t> &margin = cells.Margins[side];
        ShowLength(edit, same == TCheckState::Unchecked && margin && *margin != kUnsetTableValue
                             ? margin
                             : std::nullopt);
    }
}

// Gives the table's place in the preview: 25 pixels in from each side, so 150 by 100 in a box of
// 200 by 150. Drawing and hit testing both use it and so stay in line.
QRect TTablePropsForm::PreviewTable() const
{
    return QRect(kPreviewMargin, kPreviewMargin, kPreviewWidth - 2 * kPreviewMargin,
                 kPreviewHeight - 2 * kPreviewMargin);
}

void TTablePropsForm::UpdateBorders()
{
    const int choice = BorderChoice();
    // The scope must be set first, because the regions, the preview's rows and columns and,
    // through them, the hit areas are all gathered for it.
    model_.Borders().SetScope(model_.EditScope(choice), model_.EditScopeIsTable(choice));
    regions_ = model_.Borders().Gather();
    previewRows_ = model_.Borders().PreviewRows();
    previewColumns_ = model_.Borders().PreviewColumns();
    hitRects_ = BorderHitRects(PreviewTable(), previewRows_, previewColumns_);
    // A single cell has no inside lines, so "Inside" and "Outside" are hidden and only "None" and
    // "All" remain.
    const bool oneCell = previewRows_ == 1 && previewColumns_ == 1;
    BorderBtns[1]->setVisible(!oneCell);
    BorderBtns[2]->setVisible(!oneCell);
    // Until the user has chosen a line, the boxes show the first real line among the regions, or
    // the default width in the automatic colour if there is none. Mixed regions have a negative
    // type and are passed over.
    if (!widthChosen_) {
        TBorderLine shown = SingleBorderLine(kDefaultBorderWidth, int32_t(kAutomaticColor));
        for (const TBorderLine &region : regions_)
            if (region.Type > 0 && region.Type != kNoBorderLine) {
                shown = region;
                break;
            }
        BorderWidthCmbBx->setCurrentIndex(BorderWidthRow(shown.Width));
        BorderColorCmbBx->Palette()->CurrentColor = uint32_t(shown.Color);
        BorderColorCmbBx->update();
    }
    // A refresh cancels the press being timed. If the mouse moves to another region with the
    // button down, the release counts as a plain click, however long the button was held.
    pressed_.invalidate();
    // The hint separates its lines with carriage returns, which are turned into line feeds for the
    // tooltip.
    BorderPaintBox->setToolTip(
        hovered_ == kNoRegion ? QString()
                              : QString::fromStdString(BorderRegionHint(regions_[size_t(hovered_)]))
                                    .replace('\r', '\n'));
    BorderPaintBox->update();
}

void TTablePropsForm::BorderPaintBoxMouseMove(QPoint point)
{
    const int hovered = HoveredBorderRegion(hitRects_, point, hovered_);
    // Most moves stay within one region; returning here avoids a full refresh for each of them and
    // keeps a running press alive.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    // The refresh would reload the width edits from the model, so a width still waiting has to be
    // applied before it.
    ApplyPendingWidth();
    UpdateControls(BorderPaintBox);
}

void TTablePropsForm::BorderPaintBoxMouseDown()
{
    pressed_.start();
}

void TTablePropsForm::BorderPaintBoxClick(QPoint point)
{
    // Brings the hovered region up to the point of release. If that changes the region, the
    // refresh also clears the timer, which makes the branch below a plain click.
    BorderPaintBoxMouseMove(point);
    if (hovered_ == kNoRegion)
        return;
    ApplyPendingWidth();
    // The time must exceed the limit: 1000 ms is still a click, 1001 ms a long press. A long press
    // changes no border; it copies the region's width and colour into the boxes, and does nothing
    // on a region with no line or a mixed one.
    if (pressed_.isValid() && pressed_.elapsed() > kLongPressMs) {
        const TBorderLine &region = regions_[size_t(hovered_)];
        if (region.Type > 0 && region.Type != kNoBorderLine) {
            BorderWidthCmbBx->setCurrentIndex(BorderWidthRow(region.Width));
            BorderColorCmbBx->Palette()->CurrentColor = uint32_t(region.Color);
            widthChosen_ = true;
            BorderColorCmbBx->setFocus();
        }
    } else {
        // Set before the refresh, so that UpdateBorders keeps the line just applied in the boxes
        // instead of replacing it with the first line it finds.
        widthChosen_ = true;
        model_.Borders().Toggle(hovered_, ChosenLine());
    }
    UpdateControls(BorderPaintBox);
}

void TTablePropsForm::BorderPaintBoxMenu(QPoint point)
{
    BorderPaintBoxMouseMove(point);
    TableBorderEditor &borders = model_.Borders();
    // A copy, so the actions keep to the region that was right-clicked even if hovered_ changes
    // while the menu is open. The handlers may capture locals by reference because exec does not
    // return until the menu has closed.
    const int hovered = hovered_;
    QMenu menu;
    menu.addAction(UiText("Copy Border"), this, [&] { borders.CopyBorder(hovered); })
        ->setEnabled(borders.CanCopyBorder(hovered));
    menu.addAction(UiText("Copy All Borders"), this, [&] { borders.CopyAllBorders(); });
    menu.addSeparator();
    menu.addAction(UiText("Paste Border"), this,
                   [&] { borders.PasteBorder(hovered, ChosenLine()); })
        ->setEnabled(borders.CanPasteBorder(hovered));
    menu.addAction(UiText("Paste All Borders"), this,
                   [&] { borders.PasteAllBorders(ChosenLine()); })
        ->setEnabled(borders.CanPasteAllBorders());
    menu.exec(BorderPaintBox->mapToGlobal(point));
    // Runs whether or not an action was chosen; the waiting width goes first, as the refresh would
    // overwrite it.
    ApplyPendingWidth();
    UpdateControls(BorderPaintBox);
}

// Checks the edits the user has touched and stops at the first that fails. Untouched, blank or
// disabled edits are passed over: a margin typed before "Same as the whole table" was checked, for
// example, no longer counts.
bool TTablePropsForm::ValidateChanged()
{
    // Applies a valid waiting width, so that the model is complete when the caller takes its rows.
    ApplyPendingWidth();
    std::vector<TValEdit *> edits = {TableWidthEdt, LeftIndentEdt, RowHeightEdt, ColWidthEdt,
                                     CellWidthEdt};
    edits.insert(edits.end(), DefMarginEdts.begin(), DefMarginEdts.end());
    edits.insert(edits.end(), CellMarginEdts.begin(), CellMarginEdts.end());
    for (TValEdit *edit : edits) {
        const bool changed = std::find(changed_.begin(), changed_.end(), edit) != changed_.end();
        if (changed && edit->isEnabled() && !edit->Blank() && !edit->Validate())
            return false;
    }
    return true;
}

void TTablePropsForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class runs first because it sets the modal result tested next; with a result other
    // than mrOk, nothing is validated or remembered.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!ValidateChanged()) {
        // Takes back the OK, so a wrong number does not end the dialog with a result to apply.
        SetModalResult(mrNone);
        return;
    }
    TablePropertiesMemory &memory = RememberedDialogs().TableProperties;
    memory.Page = Pages->currentIndex();
    memory.BorderScope = BorderCmbBx->currentIndex();
    memory.ShadingScope = ShadingCmbBx->currentIndex();
}

// Validates before asking, so the question appears only when the values could be stored. It hands
// over the rows as edited so far and leaves the dialog open, whatever the user later does with it.
void TTablePropsForm::DefBtnClick()
{
    if (!ValidateChanged() || !saveAsDefault_ || !AskYesNo(kDefaultQuestion))
        return;
    saveAsDefault_(model_.Rows());
}

std::optional<std::vector<TTableRow>>
ShowTablePropertiesDialog(TablePropsSource source,
                          std::function<bool(const std::vector<TTableRow> &)> saveAsDefault)
{
    // The edits live in the form's model. Any result but mrOk gives an empty optional and the
    // edited rows go with the form; on mrOk they are copied into the result before the form is
    // destroyed.
    TTablePropsForm form(std::move(source), std::move(saveAsDefault));
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.Model().Rows();
}
