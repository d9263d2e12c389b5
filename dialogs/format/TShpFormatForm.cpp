/*
 * Edits the layout of one or more pictures at once through a model, on pages for wrapping,
 * position and size. A value the pictures do not share arrives as an empty Shared and shows as a
 * blank edit, an empty box, a half-set check or a group with no button chosen. Buttons and boxes
 * go through Changed and edits through Typed; both apply the change to the model and then Refill
 * the controls. updating_ is set during a refill, and both turn back while it is. The caller's
 * properties are replaced only after OK.
 */
#include "dialogs/format/TShpFormatForm.h"

#include "files/DialogMemory.h"
#include "forms/GuiPalette.h"
#include "forms/PictureLayoutThumbnails.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/TColorManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <span>

namespace {

constexpr uint32_t kHelpContext = 19000;
// Width in pixels of the border round a wrap thumbnail; ShowWrapButtons fills it with the
// highlight colour for the current style.
constexpr int kFrame = 2;

// The position in this list is the wrap style number handed to the model, so the order must not
// change on its own.
constexpr const char *kWrapCaptions[kPictureWrapStyles] = {
    "&In line\nwith text", "S&quare",           "Ti&ght", "Thro&ugh", "T&op and\nbottom",
    "Behin&d\ntext",       "In &front\nof text"};
constexpr const char *kSideTexts[4] = {"both &sides", "&left only", "&right only", "largest onl&y"};
// The distance edits' captions, by TWrapDistance.
constexpr const char *kDistanceTexts[4] = {"&Top:", "L&eft:", "Rig&ht:", "&Bottom:"};

// A caption and the code it stands for. The code is stored as item data, because row numbers
// differ between boxes that offer different sets.
struct Reference
{
    const char *text;
    int32_t code;
};

constexpr Reference kHorizontalRefs[] = {{"Margin", kRelMargin},
                                         {"Page", kRelPage},
                                         {"Column", kRelColumn},
                                         {"Left margin", kRelLeftMarginArea},
                                         {"Right margin", kRelRightMarginArea},
                                         {"Inside margin", kRelInsideMarginArea},
                                         {"Outside margin", kRelOutsideMarginArea}};
// The codes are the same as for the horizontal axis but read along the other one: kRelColumn is
// the paragraph here, and the left and right margin areas become the top and bottom ones.
constexpr Reference kVerticalRefs[] = {{"Margin", kRelMargin},
                                       {"Page", kRelPage},
                                       {"Paragraph", kRelColumn},
                                       {"Top margin", kRelLeftMarginArea},
                                       {"Bottom margin", kRelRightMarginArea},
                                       {"Inside margin", kRelInsideMarginArea},
                                       {"Outside margin", kRelOutsideMarginArea}};

// Captions of one axis group. Both groups sit on the same page, so their access keys have to
// differ, as in "&Alignment" and "Align&ment".
struct AxisTexts
{
    const char *group, *align, *relativeTo, *absolute, *absoluteTo;
    const char *rows[3];
};

constexpr AxisTexts kAxisTexts[2] = {{"Horizontal",
                                      "&Alignment",
                                      "relati&ve to",
                                      "A&bsolute position",
                                      "to the &right of",
                                      {"Left", "Centered", "Right"}},
                                     {"Vertical",
                                      "Align&ment",
                                      "relativ&e to",
                                      "Ab&solute position",
                                      "belo&w",
                                      {"Top", "Centered", "Bottom"}}};

// Leaves "Paragraph" out of a vertical list unless asked for; the horizontal list keeps its
// "Column", which has the same code. "Top margin" is therefore row 2 without the paragraph entry
// and row 3 with it.
void FillReferences(QComboBox *box, int32_t axis, bool withParagraph)
{
    for (const Reference &ref : axis == paHorizontal ? std::span<const Reference>(kHorizontalRefs)
                                                     : std::span<const Reference>(kVerticalRefs))
        if (withParagraph || axis == paHorizontal || ref.code != kRelColumn)
            box->addItem(ref.text, ref.code);
}

// The box goes empty both when the pictures differ and when the code is not among its entries, as
// findData then returns -1 too.
void ShowChoice(QComboBox *box, const Shared<int32_t> &code)
{
    box->setCurrentIndex(code ? box->findData(*code) : -1);
}

// measure tells whether the value is a length, which the edit converts to the user's units, or a
// plain number such as a percentage.
void ShowValue(TValEdit *edit, const Shared<int32_t> &value, bool measure)
{
    if (!value) {
        edit->SetBlank(true);
        return;
    }
    if (measure)
        edit->SetMeasure(*value);
    else
        edit->SetValue(*value);
    edit->SetBlank(false);
}

void ShowCheck(QCheckBox *box, const Shared<bool> &on)
{
    // The empty case is tested first, since *on may be read only when there is a value.
    box->setCheckState(!on ? Qt::PartiallyChecked : *on ? Qt::Checked : Qt::Unchecked);
}

// The radio buttons of a choice show none while the pictures differ.
void ShowRadio(QRadioButton *button, bool on)
{
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // lifted for the moment of the change. Without this the old choice would stay lit when the
    // pictures differ.
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

// Takes its limits in twips and stores them in the hundredths of a unit that the edit's rules use,
// so callers can pass the model's constants directly.
TUpDownEdit *MeasureEdit(QWidget *parent, int32_t minTwips, int32_t maxTwips)
{
    auto *edit = new TUpDownEdit(parent);
    edit->Rules().Min = TwipsToUnitHundredths(minTwips);
    edit->Rules().Max = TwipsToUnitHundredths(maxTwips);
    edit->SetUnitTail();
    return edit;
}

} // namespace

TShpFormatForm::TShpFormatForm(const std::vector<TShape *> &shapes,
                               const std::vector<TShapeProps> &props, QWidget *owner)
    : TFormEx(owner), model_(shapes, props)
{
    setWindowTitle(QString::fromStdString(model_.Caption()));
    SetHelpContext(kHelpContext);
    setFixedSize(560, 420);
    Pages = new QTabWidget(this);
    Pages->setGeometry(8, 8, 544, 366);
    Pages->addTab(MakeWrappingPage(), "Text Wrapping");
    Pages->addTab(MakePositionPage(), "Position");
    Pages->addTab(MakeSizePage(), "Size");
    // Comes after the tabs are added, since an index without a page is ignored.
    Pages->setCurrentIndex(RememberedDialogs().ShapeFormatPage);

    OkBtn = new QPushButton("OK", this);
    OkBtn->setGeometry(376, 384, 85, 26);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setGeometry(467, 384, 85, 26);
    // Invalid text keeps the dialog open. The page is remembered only on this path, so Cancel does
    // not change where the dialog opens next time.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (!ValidateEdits())
            return;
        RememberedDialogs().ShapeFormatPage = Pages->currentIndex();
        SetModalResult(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Runs last, as it writes to controls from all three pages.
    Refill();
}

QWidget *TShpFormatForm::MakeWrappingPage()
{
    auto *page = new QWidget;
    // Room for the thumbnail, its border on both sides and 16 pixels of padding, which the button
    // placement below uses as the step along with a gap of 4.
    const int width = kPictureLayoutThumbnailSize + 2 * kFrame + 16;
    for (int i = 0; i < kPictureWrapStyles; ++i) {
        QToolButton *button = WrapBtns[i] = new QToolButton(page);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(kWrapCaptions[i]);
        button->setIconSize(QSize(kPictureLayoutThumbnailSize + 2 * kFrame,
                                  kPictureLayoutThumbnailSize + 2 * kFrame));
        button->setAutoRaise(true);
        button->setGeometry(6 + i * (width + 4), 8, width, 100);
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this,
                [this, i] { Changed([this, i] { model_.SetWrapStyle(i); }); });
    }
    auto *sides = new QGroupBox("Wrap text", page);
    sides->setGeometry(6, 120, 524, 56);
    // As with the styles, the button's index is the side code: it is passed to SetWrapSide here
    // and compared with the shown value in Refill.
    for (int i = 0; i < 4; ++i) {
        SideBtns[i] = new QRadioButton(kSideTexts[i], sides);
        SideBtns[i]->move(10 + i * 128, 24);
        connect(SideBtns[i], &QRadioButton::clicked, this,
                [this, i] { Changed([this, i] { model_.SetWrapSide(i); }); });
    }
    auto *distances = new QGroupBox("Distance from text", page);
    distances->setGeometry(6, 186, 524, 90);
    for (int i = 0; i < 4; ++i) {
        TUpDownEdit *edit = DistanceEdts[i] = MeasureEdit(distances, 0, kMaxWrapDistanceTwips);
        // Top and bottom in the first column, left and right in the second.
        const int x = i == wdTop || i == wdBottom ? 70 : 320;
        // Top and left share the upper row, so left is placed at 320, 24 and bottom at 70, 56.
        const int y = i == wdTop || i == wdLeft ? 24 : 56;
        edit->setGeometry(x, y, 90, 22);
        auto *label = new QLabel(kDistanceTexts[i], distances);
        label->move(x - 60, y + 3);
        label->setBuddy(edit);
        edit->OnValChange = [this, edit, i] {
            Typed(edit, true, [this, i](int32_t twips) { model_.SetDistance(i, twips); });
        };
    }
    return page;
}

// Builds the controls of one axis and stores them in Axes, where Refill and ValidateEdits find
// them. Each handler captures the axis number, so one function serves both directions.
void TShpFormatForm::MakeAxisGroup(QWidget *page, int32_t axis, int top)
{
    const AxisTexts &texts = kAxisTexts[axis];
    AxisControls &c = Axes[axis];
    auto *group = new QGroupBox(texts.group, page);
    group->setGeometry(6, top, 524, 150);
    c.AlignBtn = new QRadioButton(texts.align, group);
    c.AlignBtn->move(10, 26);
    c.AlignBox = new QComboBox(group);
    c.AlignBox->setGeometry(30, 50, 140, 24);
    for (const char *row : texts.rows)
        c.AlignBox->addItem(row);
    auto *relLbl = new QLabel(texts.relativeTo, group);
    relLbl->move(190, 54);
    c.AlignRelBox = new QComboBox(group);
    c.AlignRelBox->setGeometry(300, 50, 200, 24);
    relLbl->setBuddy(c.AlignRelBox);
    // The two lists differ for the vertical axis: an aligned position cannot be relative to the
    // paragraph, while an absolute one, filled below with true, can.
    FillReferences(c.AlignRelBox, axis, false);
    c.AbsoluteBtn = new QRadioButton(texts.absolute, group);
    c.AbsoluteBtn->move(10, 86);
    c.AbsoluteEdt = MeasureEdit(group, -kMaxAbsolutePositionTwips, kMaxAbsolutePositionTwips);
    c.AbsoluteEdt->setGeometry(30, 110, 100, 22);
    auto *absLbl = new QLabel(texts.absoluteTo, group);
    absLbl->move(190, 114);
    c.AbsoluteRelBox = new QComboBox(group);
    c.AbsoluteRelBox->setGeometry(300, 110, 200, 24);
    absLbl->setBuddy(c.AbsoluteRelBox);
    FillReferences(c.AbsoluteRelBox, axis, true);

    // QRadioButton::clicked comes from the user and not from setChecked, so ShowRadio does not set
    // off a change.
    connect(c.AlignBtn, &QRadioButton::clicked, this,
            [this, axis] { Changed([this, axis] { model_.ChooseAlignment(axis); }); });
    connect(c.AbsoluteBtn, &QRadioButton::clicked, this,
            [this, axis] { Changed([this, axis] { model_.ChooseAbsolute(axis); }); });
    connect(c.AlignBox, &QComboBox::activated, this, [this, axis](int row) {
        Changed([this, axis, row] { model_.SetAlignment(axis, row); });
    });
    // Both boxes set the same relation in the model; Refill then shows it in the box that belongs
    // to the current mode.
    for (QComboBox *box : {c.AlignRelBox, c.AbsoluteRelBox})
        connect(box, &QComboBox::activated, this, [this, axis, box](int row) {
            const int32_t code = box->itemData(row).toInt();
            Changed([this, axis, code] { model_.SetRelation(axis, code); });
        });
    // The pointer is copied because c is a reference local to this call, and the handler outlives
    // it.
    TUpDownEdit *edit = c.AbsoluteEdt;
    edit->OnValChange = [this, edit, axis] {
        Typed(edit, true, [this, axis](int32_t twips) { model_.SetAbsolutePosition(axis, twips); });
    };
}

QWidget *TShpFormatForm::MakePositionPage()
{
    auto *page = new QWidget;
    MakeAxisGroup(page, paHorizontal, 6);
    MakeAxisGroup(page, paVertical, 164);
    return page;
}

QWidget *TShpFormatForm::MakeSizePage()
{
    auto *page = new QWidget;
    // Raised to 1 when there is no natural size, so the upper limit does not drop to 0. A largest
    // side of 1440 twips allows up to 14400, ten inches, unless the fixed cap is lower.
    const int32_t largest = std::max(model_.LargestNaturalSide(), 1);
    auto *size = new QGroupBox("Size", page);
    size->setGeometry(6, 6, 250, 100);
    WidthEdt = MeasureEdit(size, 0, std::min(largest * 10, kMaxAbsolutePositionTwips * 10));
    HeightEdt = MeasureEdit(size, 0, std::min(largest * 10, kMaxAbsolutePositionTwips * 10));
    auto *scale = new QGroupBox("Scale", page);
    scale->setGeometry(276, 6, 254, 100);
    ScaleXEdt = new TUpDownEdit(scale);
    ScaleYEdt = new TUpDownEdit(scale);
    const char *texts[4] = {"&Width:", "&Height:", "Wi&dth:", "H&eight:"};
    TUpDownEdit *edits[4] = {WidthEdt, HeightEdt, ScaleXEdt, ScaleYEdt};
    // The remainder gives the row: items 0 and 2 are the widths at 28, items 1 and 3 the heights
    // at 62. Each label is put in the group its edit lives in, so the same positions serve both
    // groups.
    for (int i = 0; i < 4; ++i) {
        edits[i]->setGeometry(90, 28 + (i % 2) * 34, 100, 22);
        auto *label = new QLabel(texts[i], edits[i]->parentWidget());
        label->move(12, 31 + (i % 2) * 34);
        label->setBuddy(edits[i]);
    }
    // Scales are whole percentages without decimals, which is why their handlers pass false for
    // measure and get the number as typed.
    for (TUpDownEdit *edit : {ScaleXEdt, ScaleYEdt}) {
        edit->Rules().Min = kMinPictureScale;
        edit->Rules().Max = kMaxPictureScale;
        edit->Rules().SepDigits = 0;
        edit->Rules().TailString = u" %";
        edit->SetIncrement(1);
    }
    WidthEdt->OnValChange = [this] {
        Typed(WidthEdt, true, [this](int32_t twips) { model_.SetWidth(twips); });
    };
    HeightEdt->OnValChange = [this] {
        Typed(HeightEdt, true, [this](int32_t twips) { model_.SetHeight(twips); });
    };
    ScaleXEdt->OnValChange = [this] {
        Typed(ScaleXEdt, false,
              [this](int32_t percent) { model_.SetScale(paHorizontal, percent); });
    };
    ScaleYEdt->OnValChange = [this] {
        Typed(ScaleYEdt, false, [this](int32_t percent) { model_.SetScale(paVertical, percent); });
    };
    LockAspectChk = new QCheckBox("&Lock aspect ratio", page);
    LockAspectChk->move(12, 120);
    ZoomToFitChk = new QCheckBox("Zoom to &fit page", page);
    ZoomToFitChk->move(12, 146);
    connect(LockAspectChk, &QCheckBox::clicked, this,
            [this](bool on) { Changed([this, on] { model_.SetLockAspect(on); }); });
    connect(ZoomToFitChk, &QCheckBox::clicked, this,
            [this](bool on) { Changed([this, on] { model_.SetZoomToFit(on); }); });
    InfoLbl = new QLabel(page);
    InfoLbl->setGeometry(12, 180, 518, 140);
    InfoLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InfoLbl->setWordWrap(true);
    return page;
}

// Redraws the icons with the current style's border in red. The thumbnail is painted over a filled
// square, so the fill shows round its edge.
void TShpFormatForm::ShowWrapButtons(const Shared<int32_t> &style)
{
    const QColor background = palette().color(QPalette::Button);
    // Packs the colour with red in the lowest byte: red 1, green 2 and blue 3 give 0x030201.
    const uint32_t backgroundRef = uint32_t(background.red()) | uint32_t(background.green()) << 8 |
                                   uint32_t(background.blue()) << 16;
    const QColor red = QColorFromRef(ColorManager().AdjustToColor(kRed, backgroundRef));
    const std::vector<QImage> &thumbnails = BuildPictureLayoutThumbnails();
    const int side = kPictureLayoutThumbnailSize + 2 * kFrame;
    for (int i = 0; i < kPictureWrapStyles; ++i) {
        QPixmap pixmap(side, side);
        // An empty style equals no index, so nothing is highlighted while the pictures differ.
        pixmap.fill(style == i ? red : background);
        QPainter p(&pixmap);
        p.drawImage(kFrame, kFrame, thumbnails[i]);
        // The painter has to finish with the pixmap before the icon takes a copy of it.
        p.end();
        WrapBtns[i]->setIcon(QIcon(pixmap));
    }
}

// Shows the model's state in the controls. typing is the edit the user is in, or null; its text is
// left alone, as rewriting it after each key would reformat a half-typed number.
void TShpFormatForm::Refill(const QWidget *typing)
{
    // Set before the first control is touched, because writing a value to an edit can call its
    // change handler.
    updating_ = true;
    const PictureShownValues shown = model_.Shown();
    const PictureEnabledControls enabled = model_.Enabled();
    ShowWrapButtons(shown.WrapStyle);
    for (int i = 0; i < 4; ++i) {
        ShowRadio(SideBtns[i], shown.WrapSide == i);
        SideBtns[i]->setEnabled(enabled.WrapSide);
        if (DistanceEdts[i] != typing)
            ShowValue(DistanceEdts[i], shown.Distances[i], true);
        // The left and right distances are enabled together with the wrap sides, the top and
        // bottom ones by a flag of their own.
        DistanceEdts[i]->setEnabled(i == wdLeft || i == wdRight ? enabled.WrapSide
                                                                : enabled.TopBottomDistance);
    }
    for (int32_t axis : {paHorizontal, paVertical}) {
        const PictureAxisValues &v = shown.Axes[axis];
        AxisControls &c = Axes[axis];
        // Compared with false rather than negated: when the pictures differ the value is empty,
        // equals neither false nor true, and both buttons stay off.
        ShowRadio(c.AlignBtn, v.Absolute == false);
        ShowRadio(c.AbsoluteBtn, v.Absolute == true);
        c.AlignBtn->setEnabled(enabled.Position);
        c.AbsoluteBtn->setEnabled(enabled.Position);
        c.AlignBox->setCurrentIndex(v.Alignment.value_or(-1));
        // The relation is shown only in the box of the mode in force. With an absolute position
        // this box is empty and the one below has the entry; when the modes differ, both are
        // empty.
        ShowChoice(c.AlignRelBox, v.Absolute == false ? v.Relation : Shared<int32_t>());
        ShowChoice(c.AbsoluteRelBox, v.Absolute == true ? v.Relation : Shared<int32_t>());
        if (c.AbsoluteEdt != typing)
            ShowValue(c.AbsoluteEdt, v.Position, true);
        c.AlignBox->setEnabled(enabled.Alignment[axis]);
        c.AlignRelBox->setEnabled(enabled.Alignment[axis]);
        c.AbsoluteEdt->setEnabled(enabled.Absolute[axis]);
        c.AbsoluteRelBox->setEnabled(enabled.Absolute[axis]);
    }
    const std::pair<TUpDownEdit *, Shared<int32_t>> sizes[] = {{WidthEdt, shown.Width},
                                                               {HeightEdt, shown.Height}};
    for (const auto &[edit, value] : sizes)
        if (edit != typing)
            ShowValue(edit, value, true);
    const std::pair<TUpDownEdit *, Shared<int32_t>> scales[] = {{ScaleXEdt, shown.ScaleX},
                                                                {ScaleYEdt, shown.ScaleY}};
    for (const auto &[edit, value] : scales)
        if (edit != typing)
            ShowValue(edit, value, false);
    ShowCheck(LockAspectChk, shown.LockAspect);
    ShowCheck(ZoomToFitChk, shown.ZoomToFit);
    ZoomToFitChk->setEnabled(enabled.ZoomToFit);
    InfoLbl->setText(QString::fromStdString(model_.InfoText()));
    // Cleared last; a return added above this line would leave the form deaf to further changes.
    updating_ = false;
}

// Applies the text of an edit once it is usable. Blank, empty or invalid text is passed over
// without a message, since the user may still be typing; OK checks the edits again. The edit
// itself is then spared from the refill, while the others show what the model made of the change.
void TShpFormatForm::Typed(TValEdit *edit, bool measure, const std::function<void(int32_t)> &apply)
{
    if (updating_ || edit->Blank() || edit->text().isEmpty() || !edit->IsValid())
        return;
    // Lengths are read in the unit the model's setters take, twips; percentages are read as plain
    // numbers.
    apply(measure ? edit->GetMeasure() : edit->Value());
    Refill(edit);
}

// The counterpart of Typed for buttons and boxes: no text is being typed, so the refill covers all
// the edits too.
void TShpFormatForm::Changed(const std::function<void()> &change)
{
    if (updating_)
        return;
    change();
    Refill();
}

// Stops at the first edit that fails. Blank edits pass, as they stand for values the pictures do
// not share, and disabled ones are skipped because the user could not correct them.
bool TShpFormatForm::ValidateEdits()
{
    std::vector<TUpDownEdit *> edits(DistanceEdts.begin(), DistanceEdts.end());
    edits.insert(edits.end(), {Axes[0].AbsoluteEdt, Axes[1].AbsoluteEdt, WidthEdt, HeightEdt,
                               ScaleXEdt, ScaleYEdt});
    for (TUpDownEdit *edit : edits)
        if (edit->isEnabled() && !edit->ValidateOrBlank())
            return false;
    return true;
}

// Returns true and overwrites props only after OK; otherwise the caller's list is left as it was.
// The changed properties are handed back in props, so applying them to the shapes is left to the
// caller.
bool ShowPictureFormatDialog(const std::vector<TShape *> &shapes, std::vector<TShapeProps> &props)
{
    TShpFormatForm form(shapes, props);
    if (form.exec() != mrOk)
        return false;
    props = form.Model().EditedProps();
    return true;
}
