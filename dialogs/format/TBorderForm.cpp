/*
 * Runs the paragraph borders and shading dialog and the smaller dialog for border spacing. The
 * model holds the border set, the shading and the hot line; the form passes mouse and control
 * events to it and then repaints the preview from its state. Each repaint also renews the bands
 * used to find the line under the mouse, so picture and hit test agree. Callers pass values in by
 * reference and get them changed only after OK.
 */
#include "dialogs/format/TBorderForm.h"

#include "dialogs/format/BordersDialogs.h"
#include "embedded/UITextIds.h"

#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/SampleComboBox.h"
#include "document/TParAttrs.h"
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/text/UITextCatalogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kBordersHelp = 226100;
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 150;
constexpr int kWidthRowHeight = 20;
constexpr int32_t kMaxSpacingShown = 3100; // 31.00 pt
// The edits count hundredths of a point and a twip is a twentieth of a point, hence 5 units. The
// limit of 3100 units is therefore 620 twips.
constexpr int32_t kEditUnitsPerTwip = 5;
// The position in this list and in the captions below is cast to TQuickBorders, so both must keep
// that enum's order.
constexpr const char *kQuickHints[] = {"Remove all borders", "Set inside borders",
                                       "Set outside borders", "Set all borders"};
constexpr const char *kQuickCaptions[] = {"None", "Inside", "Outside", "All"};
constexpr const char *kSpacingCaptions[] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};

// Paints the form's picture and hands the mouse to the form.
class PreviewPanel : public QWidget
{
public:
    explicit PreviewPanel(TBorderForm &form) : form_(form)
    {
        setFixedSize(kPreviewWidth, kPreviewHeight);
        // Without tracking, Qt sends move events only while a button is down, and the hot line
        // would not follow a plain hover.
        setMouseTracking(true);
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    std::function<void(QPoint)> OnMenu;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(0, 0, form_.Picture().Image);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            pressed_.start();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The timer is valid only after a left press on this panel, so a release without one is no
        // click. The time held goes along with the point, for the model to judge.
        if (event->button() == Qt::LeftButton && pressed_.isValid())
            form_.ClickPreview(event->position().toPoint(), int32_t(pressed_.elapsed()));
        pressed_.invalidate();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        form_.HoverPreview(event->position().toPoint());
    }
    // OnMenu must be set before a menu can be asked for, since calling an empty std::function
    // throws; the form sets it right after making the panel.
    void contextMenuEvent(QContextMenuEvent *event) override { OnMenu(event->pos()); }

private:
    TBorderForm &form_;
    QElapsedTimer pressed_;
};

// The first special entry stands for the automatic color under a caption of the caller's choice;
// the shading box calls it "(None)".
TColorPalComboBox *ColorBox(const char *name, const QString &specialCaption)
{
    auto *box = new TColorPalComboBox;
    box->setObjectName(UiText(name));
    box->Palette()->SpecialColor[0] = kAutomaticColor;
    box->Palette()->SpecialCaption[0] = specialCaption;
    return box;
}

} // namespace

TBorderForm::TBorderForm(int32_t setNumber, int32_t shading, bool unsetMode, QWidget *owner)
    : TStdDlgForm(owner), model_(setNumber, shading, unsetMode)
{
    setObjectName(QStringLiteral("TBorderForm"));
    setWindowTitle(UiText("Paragraph Borders & Shading"));
    SetHelpContext(kBordersHelp);
    BorderWidthCmbBx =
        new SampleComboBox(PaintBorderWidthRow, {kPreviewWidth / 2, kWidthRowHeight});
    BorderWidthCmbBx->setObjectName(QStringLiteral("BorderWidthCmbBx"));
    // The rows have no text because PaintBorderWidthRow draws them. Their number must match
    // kBorderWidths, which Chosen indexes by row.
    for (int row = 0; row < kBorderWidthCount; ++row)
        BorderWidthCmbBx->addItem(QString());
    BorderColorCmbBx = ColorBox("BorderColorCmbBx", QString::fromUtf8(GetUIText(kTextAuto)));
    ShadingCmbBox = ColorBox("ShadingCmbBox", UiText("(None)"));
    auto *preview = new PreviewPanel(*this);
    preview->OnMenu = [this](QPoint at) { ShowMenu(at); };
    PreviewBox = preview;
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    SpacingBtn = new QPushButton(UiText("Border &Spacing..."));
    connect(SpacingBtn, &QPushButton::clicked, this, [this] { SpacingClick(); });
    // Width and color are only noted for later use on a border, so the preview is not rebuilt
    // here. A change of shading, below, takes effect at once and does rebuild it.
    connect(BorderWidthCmbBx, &QComboBox::activated, this, [this] { Chosen(); });
    BorderColorCmbBx->OnChange = [this] { Chosen(); };
    ShadingCmbBox->OnChange = [this] {
        model_.SetShading(int32_t(ShadingCmbBox->Palette()->CurrentColor));
        Rebuild();
    };
    // As the form's own layout, the grid makes the form the parent of the widgets added to it, and
    // so their owner.
    auto *grid = new QGridLayout(this);
    grid->addWidget(PreviewBox, 0, 0, 4, 1);
    grid->addWidget(MakeQuickButtons(), 4, 0);
    grid->addWidget(BuddyCaption("Border &width to apply:", BorderWidthCmbBx), 0, 1);
    grid->addWidget(BorderWidthCmbBx, 1, 1);
    grid->addWidget(BuddyCaption("Border &color to apply:", BorderColorCmbBx), 2, 1);
    grid->addWidget(BorderColorCmbBx, 3, 1);
    grid->addWidget(BuddyCaption("Sha&ding:", ShadingCmbBox), 4, 1);
    grid->addWidget(ShadingCmbBox, 5, 1);
    grid->addWidget(SpacingBtn, 5, 0, Qt::AlignLeft);
    LeaveRoomForButtons(*grid, *this);
    // The controls start from the model's values, and the first Rebuild fills the picture that
    // painting and hit testing read.
    BorderWidthCmbBx->setCurrentIndex(BorderWidthRow(model_.ChosenWidth()));
    BorderColorCmbBx->Palette()->CurrentColor = uint32_t(model_.ChosenColor());
    ShadingCmbBox->Palette()->CurrentColor = uint32_t(model_.Shading());
    Rebuild();
}

QWidget *TBorderForm::MakeQuickButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(QuickBtns.size()); ++i) {
        QuickBtns[size_t(i)] = new QToolButton;
        QuickBtns[size_t(i)]->setText(UiText(kQuickCaptions[i]));
        QuickBtns[size_t(i)]->setToolTip(UiText(kQuickHints[i]));
        connect(QuickBtns[size_t(i)], &QToolButton::clicked, this, [this, i] {
            model_.Quick(TQuickBorders(i));
            Rebuild();
        });
        layout->addWidget(QuickBtns[size_t(i)]);
    }
    layout->addStretch();
    return row;
}

void TBorderForm::Chosen()
{
    // currentIndex is -1 when no row is chosen; the first width is used then, which keeps the
    // array index in range.
    const int row = std::max(0, BorderWidthCmbBx->currentIndex());
    model_.Choose(kBorderWidths[row], int32_t(BorderColorCmbBx->Palette()->CurrentColor));
}

void TBorderForm::Rebuild()
{
    // The new picture replaces image and bands together. It must follow a change of borders or
    // shading, or the mouse would be tested against old bands.
    picture_ = PaintBordersPreview(model_.Set(), model_.Shading(), PreviewBox->size(),
                                   palette().color(QPalette::Window));
    PreviewBox->update();
}

void TBorderForm::ClickPreview(QPoint point, int32_t heldMs)
{
    // Sets the hot line from the click's own point first, because Click receives no position.
    HoverPreview(point);
    model_.Click(heldMs);
    // The model's choice is shown again after the click. setCurrentIndex does not emit activated,
    // so this does not come back through Chosen.
    BorderWidthCmbBx->setCurrentIndex(BorderWidthRow(model_.ChosenWidth()));
    BorderColorCmbBx->Palette()->CurrentColor = uint32_t(model_.ChosenColor());
    BorderColorCmbBx->update();
    Rebuild();
}

// The hot line keeps its state within its band grown by a pixel; else the first band
// holding the point wins.
void TBorderForm::HoverPreview(QPoint point)
{
    // The margin stops the hot line from flickering at a band's edge or between neighbors. A hot
    // band covering x 10 to 19 holds on from 9 to 20, while another line must contain the point
    // itself.
    const int32_t hot = model_.HotLine();
    if (hot != kNoHotLine && picture_.Bands[size_t(hot)].adjusted(-1, -1, 1, 1).contains(point))
        return;
    int32_t found = kNoHotLine;
    for (int line = 0; line < kBorderSetLineCount && found == kNoHotLine; ++line)
        if (picture_.Bands[size_t(line)].contains(point))
            found = line;
    model_.SetHotLine(found);
    // An empty tip removes the hint when the point is on no line.
    PreviewBox->setToolTip(found == kNoHotLine ? QString()
                                               : QString::fromStdU16String(model_.Hint(found)));
}

void TBorderForm::ShowMenu(QPoint at)
{
    // Must come before the entries are made: it moves the hot line to the menu's point, and the
    // model is then asked which entries to enable.
    HoverPreview(at);
    QMenu menu;
    // Copying leaves the borders as they are, so unlike the paste entries it needs no Rebuild.
    menu.addAction(UiText("Copy Border"), this, [this] { model_.CopyBorder(); })
        ->setEnabled(model_.CanCopyBorder());
    menu.addAction(UiText("Copy All Borders"), this, [this] { model_.CopyAllBorders(); });
    menu.addSeparator();
    menu.addAction(UiText("Paste Border"), this,
                   [this] {
                       model_.PasteBorder();
                       Rebuild();
                   })
        ->setEnabled(model_.CanPasteBorder());
    menu.addAction(UiText("Paste All Borders"), this,
                   [this] {
                       model_.PasteAllBorders();
                       Rebuild();
                   })
        ->setEnabled(model_.CanPasteAllBorders());
    // exec returns only once the menu has closed, so the local menu outlives its use.
    menu.exec(PreviewBox->mapToGlobal(at));
}

void TBorderForm::SpacingClick()
{
    int32_t spacings[4];
    // The spacings are indexed by line number, and the spacing dialog shows element i beside
    // caption i, so the captions must follow the order of the lines.
    for (int line = bsLeft; line <= bsBottom; ++line)
        spacings[line] = model_.Line(line).Spacing;
    if (ShowBorderSpacingDialog(spacings)) {
        model_.SetSpacings(spacings);
        Rebuild();
    }
}

TBorderSpaceForm::TBorderSpaceForm(const int32_t (&spacings)[4], QWidget *owner)
    : TStdDlgForm(owner)
{
    setObjectName(QStringLiteral("TBorderSpaceForm"));
    setWindowTitle(UiText("Border Spacing"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(BuddyCaption("Distance from text:", nullptr), 0, 0, 1, 2);
    for (int i = 0; i < int(Edits.size()); ++i) {
        auto *edit = new TValEdit;
        edit->Rules().Min = 0;
        edit->Rules().Max = kMaxSpacingShown;
        edit->Rules().SepDigits = 2;
        edit->Rules().TailString = u" pt";
        edit->Loaded();
        // Twips become hundredths of a point: 20 twips give 100, shown with two decimals as 1.00
        // pt.
        edit->SetValue(spacings[i] * kEditUnitsPerTwip);
        Edits[size_t(i)] = edit;
        grid->addWidget(BuddyCaption(kSpacingCaptions[i], edit), i + 1, 0);
        grid->addWidget(edit, i + 1, 1);
    }
    LeaveRoomForButtons(*grid, *this);
}

void TBorderSpaceForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class runs first because it settles the modal result tested next. If OK meets an
    // edit that fails validation, the result is cleared and the dialog stays open.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && !ValidateEdits())
        SetModalResult(mrNone);
}

void TBorderSpaceForm::Spacings(int32_t (&spacings)[4]) const
{
    // Integer division drops what is finer than a twip: 1.03 pt is 103 units and gives 20 twips,
    // which is 1.00 pt.
    for (size_t i = 0; i < Edits.size(); ++i)
        spacings[i] = Edits[i]->Value() / kEditUnitsPerTwip;
}

bool ShowBordersDialog(int32_t &setNumber, int32_t &shading, bool unsetMode)
{
    TBorderForm form(setNumber, shading, unsetMode);
    // Result is asked only after OK, so cancelling leaves both arguments untouched. The return
    // value also depends on what Result reports.
    return form.exec() == mrOk && form.Model().Result(setNumber, shading);
}

bool ChooseParBorders(const TParAttrs &from, bool unsetMode,
                      const std::function<void(int field, int32_t value)> &store)
{
    int32_t set = GetParAttr(from, pfBorderSet);
    int32_t shading = GetParAttr(from, pfShading);
    // The dialog uses the word-sized unset value for the border set, so the attribute's own unset
    // value is translated on the way in.
    if (set == kUnsetParAttr)
        set = kUnsetParWord;
    if (!ShowBordersDialog(set, shading, unsetMode))
        return false;
    // A set that is still unset is not stored, which leaves the paragraphs their differing
    // borders. Shading is stored either way.
    if (set != kUnsetParWord)
        store(pfBorderSet, set);
    store(pfShading, shading);
    return true;
}

bool ShowBorderSpacingDialog(int32_t (&spacings)[4])
{
    TBorderSpaceForm form(spacings);
    // After a cancel the caller's spacings keep their old values, as the edits are read back only
    // on OK.
    if (form.exec() != mrOk)
        return false;
    form.Spacings(spacings);
    return true;
}
