/*
 * Builds the Columns dialog and connects its controls to ColumnEditModel. A user's change goes
 * through ControlChange or PresetClick into the model, and UpdateControls then shows the model's
 * new state in every control and in the preview. The changesAllowed_ flag is off while controls
 * are being filled, so their own change notices are not taken for user input. OKClick checks the
 * visible edits, and ShowColumnsDialog applies the result once the dialog has closed.
 */
#include "docwindow/dialogs/TColumnEditForm.h"

#include "docwindow/dialogs/ApplyToBox.h"
#include "docwindow/dialogs/ThumbnailLabel.h"
#include "forms/TScrollBar95.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "platform/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kColumnsHelpContext = 15100;
constexpr uint32_t kAllApplyToChoices = 0x1F;
constexpr int kClientWidth = 396, kClientHeight = 306;
constexpr int kPresetLeft[kColumnPresetCount] = {9, 54, 99, 144, 189};
constexpr const char *kPresetLabels[kColumnPresetCount] = {"&One", "T&wo", "&Three", "&Left",
                                                           "&Right"};
constexpr int kPresetTop = 17, kPresetWidth = 38, kPresetItemHeight = 36;
constexpr int kRowTops[kColumnRows] = {36, 62, 87};
constexpr int kEditWidth = 52, kEditHeight = 21;
constexpr int kPresetGap = 3;    // between the sketched columns
constexpr int kPresetMargin = 3; // inside the frame
constexpr int32_t kMaxCount = 64;

// One preset drawn as its columns of text lines; framed while the edited columns equal it.
class PresetBox : public QWidget
{
public:
    PresetBox(TColumnEditForm &form, int preset, QWidget *parent)
        : QWidget(parent), form_(form), preset_(preset)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QRect r = rect();
        painter.fillRect(r, palette().color(QPalette::Base));
        r.adjust(1, 1, -1, -1);
        // The frame is decided at each paint from the model's current format, so a box needs only
        // a repaint after a change. The rectangle is one pixel smaller because Qt's drawRect draws
        // its right and bottom edges one pixel further out.
        if (form_.Model().Controls().PresetFramed[preset_]) {
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        r.adjust(kPresetMargin, kPresetMargin, -kPresetMargin, -kPresetMargin);
        painter.setPen(palette().color(QPalette::Text));
        // The same distance that separates the columns also separates the text lines from top to
        // bottom.
        for (const auto &[left, right] : Spans(r))
            for (int y = r.top(); y + 1 <= r.bottom(); y += kPresetGap)
                painter.drawLine(left, y, right, y);
    }
    void mousePressEvent(QMouseEvent *) override { form_.PresetClick(preset_); }
    // The second press of a double click arrives here instead of as a press, so the preset is
    // chosen again before the dialog is confirmed.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        form_.PresetClick(preset_);
        form_.OKClick();
    }

private:
    // Left and right ends of each column, both included. A box 38 wide leaves 30 pixels from 4 to
    // 33 after its borders; two columns become 4-17 and 20-33, and the narrow left layout 4-13 and
    // 16-33. The last column runs to the right end, so it takes up any rounding.
    std::vector<std::pair<int, int>> Spans(const QRect &r) const
    {
        const int left = r.left(), right = r.right(), g = kPresetGap;
        const int third = (r.width() - g) / 3;
        switch (preset_) {
        case cpOne:
            return {{left, right}};
        case cpTwo: {
            const int split = (left + right - g) / 2;
            return {{left, split}, {split + g, right}};
        }
        case cpThree: {
            const int w = (r.width() - 2 * g) / 3;
            return {
                {left, left + w}, {left + w + g, left + 2 * w + g}, {left + 2 * (w + g), right}};
        }
        case cpLeft:
            return {{left, left + third}, {left + third + g, right}};
        default:
            return {{left, right - third - g}, {right - third, right}};
        }
    }

    TColumnEditForm &form_;
    int preset_;
};

// The range starts at 0, which suits widths and spacings; the column count raises its minimum to 1
// afterwards.
TUpDownEdit *MakeEdit(QWidget *parent, int x, int y, int32_t max, int32_t increment)
{
    auto *edit = new TUpDownEdit(parent);
    edit->setGeometry(x, y, kEditWidth, kEditHeight);
    edit->Rules().Min = 0;
    edit->Rules().Max = max;
    edit->SetIncrement(increment);
    return edit;
}

QLabel *MakeLabel(const char *text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    return label;
}

Qt::CheckState CheckOf(int state)
{
    return state == kCheckGrey ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked;
}

} // namespace

TColumnEditForm::TColumnEditForm(TDoc &doc, bool thisSectionOnly, QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Columns");
    SetHelpContext(kColumnsHelpContext);
    setFixedSize(kClientWidth, kClientHeight);
    TSectionFormat format{};
    TPageSetup setup{};
    doc.GetSelectionSectionFormat(format);
    doc.GetCaretPageSetup(setup);
    // The model must be ready before the controls are filled. Init also refits the shared unequal
    // presets to this page, so opening the dialog updates them even if it is cancelled.
    model_.Init(format, setup);
    // The edits take their upper limit in hundredths of the display unit, so the text width is
    // converted first.
    const int32_t maxMeasure = TwipsToUnitHundredths(setup.TextWidth);

    auto *patterns = new QGroupBox("Patterns", this);
    patterns->setGeometry(8, 5, 237, 80);
    const int boxHeight = ScaleByUIFont(kPresetItemHeight) + 2;
    for (int i = 0; i < kColumnPresetCount; ++i) {
        PresetBoxes[i] = new PresetBox(*this, i, patterns);
        PresetBoxes[i]->setGeometry(kPresetLeft[i], kPresetTop, kPresetWidth, boxHeight);
        auto *label = new QLabel(QString::fromUtf8(kPresetLabels[i]), patterns);
        label->setGeometry(kPresetLeft[i], kPresetTop + boxHeight + 1, kPresetWidth, 14);
        label->setAlignment(Qt::AlignHCenter);
        label->setBuddy(PresetBoxes[i]);
        PresetBoxes[i]->setFocusPolicy(Qt::NoFocus);
    }
    auto *countLabel = MakeLabel("&Number of columns:", this, 8, 99);
    ColCountEdt = MakeEdit(this, 163, 95, kMaxCount, 1);
    ColCountEdt->Rules().Min = 1;
    ColCountEdt->Rules().SepDigits = 0;
    countLabel->setBuddy(ColCountEdt);
    LineBetweenChkBx = new QCheckBox("Line &between", this);
    LineBetweenChkBx->move(260, 97);

    WidthBox = new QGroupBox("Width and spacing", this);
    WidthBox->setGeometry(8, 125, 237, 139);
    ScrlBar = new TScrollBar95(Qt::Vertical, WidthBox);
    ScrlBar->setGeometry(10, 36, 16, 70);
    ColNoLbl = MakeLabel("Col #:", WidthBox, 29, 19);
    ColWidthLbl = MakeLabel("W&idth:", WidthBox, 78, 19);
    ColSpacingLbl = MakeLabel("&Spacing:", WidthBox, 155, 19);
    for (int i = 0; i < kColumnRows; ++i) {
        ColLbls[i] = new QLabel(WidthBox);
        ColLbls[i]->setGeometry(29, kRowTops[i], 42, 20);
        ColLbls[i]->setAlignment(Qt::AlignCenter);
        ColLbls[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        WidthEdts[i] =
            MakeEdit(WidthBox, 78, kRowTops[i], maxMeasure, TUpDownEdit::kDefaultIncrement);
        SpacingEdts[i] =
            MakeEdit(WidthBox, 155, kRowTops[i], maxMeasure, TUpDownEdit::kDefaultIncrement);
    }
    ColWidthLbl->setBuddy(WidthEdts[0]);
    ColSpacingLbl->setBuddy(SpacingEdts[0]);
    EqualWidthChkBx = new QCheckBox("&Equal column width", WidthBox);
    EqualWidthChkBx->move(10, 114);

    auto *applyLabel = MakeLabel("&Apply to:", this, 8, 278);
    ApplyToCmbBx = new QComboBox(this);
    ApplyToCmbBx->setGeometry(60, 274, 153, 22);
    applyLabel->setBuddy(ApplyToCmbBx);
    // The list is filled before its signal is connected below; otherwise adding entries would
    // already run UpdateControls, while the preview label does not exist yet.
    FillApplyTo(doc, thisSectionOnly);

    auto *ok = new QPushButton("OK", this);
    ok->setGeometry(270, 12, 110, 23);
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(270, 38, 110, 23);
    auto *preview = new QGroupBox("Preview", this);
    preview->setGeometry(257, 125, 130, 139);
    PreviewImg = new QLabel(preview);
    PreviewImg->setGeometry(2, 16, 126, 121);

    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    ColCountEdt->OnValChange = [this] { ControlChange(ColCountEdt); };
    // The check boxes use clicked, which Qt sends for user actions and not when UpdateControls
    // sets their state.
    connect(LineBetweenChkBx, &QCheckBox::clicked, this,
            [this] { ControlChange(LineBetweenChkBx); });
    connect(EqualWidthChkBx, &QCheckBox::clicked, this, [this] { ControlChange(EqualWidthChkBx); });
    connect(ScrlBar, &QScrollBar::valueChanged, this, [this] { ControlChange(ScrlBar); });
    // The choice does not touch the model, but the preview is drawn for it and has to be renewed.
    connect(ApplyToCmbBx, &QComboBox::currentIndexChanged, this,
            [this] { UpdateControls(nullptr); });
    for (int i = 0; i < kColumnRows; ++i) {
        WidthEdts[i]->OnValChange = [this, i] { ControlChange(WidthEdts[i]); };
        SpacingEdts[i]->OnValChange = [this, i] { ControlChange(SpacingEdts[i]); };
    }
    UpdateControls(nullptr);
}

TColumnEditForm::~TColumnEditForm() = default;

// For a single section the list holds one fixed entry and is disabled, yet ApplyMode reads it like
// any other.
void TColumnEditForm::FillApplyTo(TDoc &doc, bool thisSectionOnly)
{
    if (thisSectionOnly) {
        ApplyToCmbBx->addItem("This section", int(atThisSection));
        ApplyToCmbBx->setEnabled(false);
        return;
    }
    FillApplyToBox(*ApplyToCmbBx, doc, kAllApplyToChoices);
}

// The value comes from the entry's data and not its position, so the list may offer fewer choices
// or another order.
TApplyTo TColumnEditForm::ApplyMode() const
{
    return static_cast<TApplyTo>(ApplyToCmbBx->currentData().toInt());
}

// The box passed as sender is no edit field, so UpdateControls rewrites all the edits with the
// preset's values.
void TColumnEditForm::PresetClick(int preset)
{
    if (!changesAllowed_)
        return;
    model_.PresetChosen(preset);
    UpdateControls(PresetBoxes[preset]);
}

// Passes one control's new value to the model. Text that is not valid leaves the model unchanged,
// and the field keeps what was typed so that it can be completed.
void TColumnEditForm::ControlChange(QWidget *sender)
{
    if (!changesAllowed_)
        return;
    // UpdateControls at the end switches this on again. A return between the two would leave the
    // dialog ignoring every later change.
    changesAllowed_ = false;
    if (sender == ColCountEdt) {
        if (ColCountEdt->IsValid())
            model_.CountTyped(ColCountEdt->Value());
    } else if (sender == LineBetweenChkBx) {
        // A click on a grey box makes it checked, so sections that differed all get the line; the
        // equal width box works the same way.
        model_.LineBetweenSet(LineBetweenChkBx->isChecked());
    } else if (sender == EqualWidthChkBx) {
        model_.EqualWidthSet(EqualWidthChkBx->isChecked());
    } else if (sender == ScrlBar) {
        model_.Scrolled(ScrlBar->value());
    }
    // The row number is the position on screen; the model adds the scroll offset to find the
    // column.
    for (int i = 0; i < kColumnRows; ++i) {
        if (sender == WidthEdts[i] && WidthEdts[i]->IsValid())
            model_.WidthTyped(i, WidthEdts[i]->GetMeasure());
        if (sender == SpacingEdts[i] && SpacingEdts[i]->IsValid())
            model_.SpacingTyped(i, SpacingEdts[i]->GetMeasure());
    }
    UpdateControls(sender);
}

// Shows the model's state in all controls. The sender is the control the user is working in, or
// null when everything is to be rewritten.
void TColumnEditForm::UpdateControls(QWidget *sender)
{
    changesAllowed_ = false;
    const ColumnControls c = model_.Controls();
    for (QWidget *box : PresetBoxes)
        box->update();
    // Rewriting the field being typed in would disturb the text and cursor, so the sender is left
    // out here and in the rows below. An unknown count is shown as blank.
    if (sender != ColCountEdt) {
        if (c.CountKnown)
            ColCountEdt->SetValue(c.Count);
        else
            ColCountEdt->SetBlank(true);
    }
    LineBetweenChkBx->setTristate(c.LineBetween == kCheckGrey);
    LineBetweenChkBx->setCheckState(CheckOf(c.LineBetween));
    LineBetweenChkBx->setVisible(c.LineBetweenShown);
    WidthBox->setVisible(c.WidthAreaShown);
    ScrlBar->setVisible(c.ScrollShown);
    ScrlBar->setEnabled(c.ScrollEnabled);
    // The range must be set before the value, since Qt limits a scroll bar's value to its current
    // range: position 2 would be cut to 0 while the range was still 0 to 0.
    ScrlBar->setRange(0, c.ScrollRange);
    ScrlBar->setValue(c.ScrollPosition);
    for (int i = 0; i < kColumnRows; ++i) {
        const ColumnRowControls &row = c.Rows[i];
        ColLbls[i]->setVisible(row.Shown);
        WidthEdts[i]->setVisible(row.Shown);
        SpacingEdts[i]->setVisible(row.Shown && row.SpacingShown);
        ColLbls[i]->setText(QString::number(row.Column));
        WidthEdts[i]->setEnabled(row.WidthEnabled);
        SpacingEdts[i]->setEnabled(row.SpacingEnabled);
        // The other fields do follow the one being typed in: with equal columns a new width
        // changes the gap, and so the spacing shown beside it.
        if (sender != WidthEdts[i])
            WidthEdts[i]->SetMeasure(row.Width);
        if (sender != SpacingEdts[i])
            SpacingEdts[i]->SetMeasure(row.Spacing);
    }
    EqualWidthChkBx->setTristate(c.EqualWidth == kCheckGrey);
    EqualWidthChkBx->setCheckState(CheckOf(c.EqualWidth));
    EqualWidthChkBx->setVisible(c.EqualWidthShown);
    PaintPreview();
    changesAllowed_ = true;
}

// Draws the format as edited, before the fitting that Result does. The request holds only a
// pointer to the section, so the local copy has to live until the thumbnail call returns.
void TColumnEditForm::PaintPreview()
{
    TThumbnailRequest request;
    request.Setup = model_.PageSetup;
    request.Flags = kThumbnailFrame;
    request.LayoutKind = static_cast<uint8_t>(ApplyMode());
    const TSectionFormat section = model_.EditFormat;
    request.Section = &section;
    ShowPageSetupThumbnail(*PreviewImg, request);
}

// Checks the fields the model says are shown; hidden ones count as valid, so a value the user
// cannot see does not block OK. Results are gathered for all rows first, so each visible field is
// validated even after one has failed. If anything is invalid, the dialog stays open.
void TColumnEditForm::OKClick()
{
    const ColumnControls c = model_.Controls();
    std::array<bool, kColumnRows> widths{}, spacings{};
    for (int i = 0; i < kColumnRows; ++i) {
        widths[i] = !(c.WidthAreaShown && c.Rows[i].Shown) || WidthEdts[i]->Validate();
        spacings[i] = !(c.Rows[i].Shown && c.Rows[i].SpacingShown) || SpacingEdts[i]->Validate();
    }
    if (ColumnEditsValid(c, ColCountEdt->Validate(), widths, spacings))
        SetModalResult(mrOk);
}

// The document is changed only after OK, with the format and the range read from the form, which
// still exists at that point. False means that nothing was applied.
bool ShowColumnsDialog(TDoc &doc, bool thisSectionOnly)
{
    TColumnEditForm form(doc, thisSectionOnly);
    if (form.exec() != mrOk)
        return false;
    ApplyColumnsDialog(doc, form.Model().Result(), form.ApplyMode());
    return true;
}
