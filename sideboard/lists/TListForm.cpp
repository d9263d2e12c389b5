/*
 * Builds the list format dialog and keeps its controls in step with a model that holds the edited
 * list, its current level and the gallery state. A change in a control goes through ControlChange,
 * TabCtrl1Change or RunGalleryCommand into the model, and FillControls copies the model back.
 * While it does so ready_ is false, and the handlers of the tabs and the level controls ignore the
 * signals this causes. Painting a preview also records its layout, which the full-size pop-ups
 * read. ShowListFormatDialog runs the form and hands out the model's result after OK.
 */
#include "sideboard/lists/TListForm.h"

#include "document/TDoc.h"
#include "editing/lists/ListPreviewLabel.h"
#include "forms/TDlgButtons.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/ColorContrast.h"
#include "platform/Unicode.h"
#include "sideboard/board/PreviewPaintBox.h"
#include "sideboard/lists/BulletChoosers.h"
#include "sideboard/lists/FullListPreview.h"
#include "sideboard/lists/TBulPicSizeForm.h"
#include "sideboard/lists/TLevelTextEdit.h"
#include "sideboard/lists/TListGallery.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr uint32_t kHelpContext = 15010;
constexpr int32_t kPreviewWidth = 120;
constexpr int32_t kPreviewHeight = 170;
constexpr int32_t kBulletBoxSide = 69;
constexpr int32_t kLevelTextWidth = 150;
constexpr int32_t kGalleryColumns = 4;
constexpr int32_t kMaxIndentTwips = 31680;
constexpr int32_t kMaxStart = 0x7FFF;
// Picked by the placeholder's character code, which is the level's zero-based index.
constexpr uint32_t kPlaceholderColors[kListLevelCount] = {
    0xC0C0C0, 0x00FFFF, 0x00FF00, 0xFF80FF, 0xFF99CC, 0xFFCC99, 0x00A6FF, 0x00CC99, 0x99CCFF};

// In the order of TListKind, because the tab index is passed to the model as the kind and the kind
// is used as the tab index.
const char16_t *const kKindTabs[kListKindCount] = {
    u"   Simple bulleted   ", u"   Simple numbered   ", u"      Outline      "};
struct NumberStyle
{
    const char16_t *Text;
    TNumberFormat Format;
};
// The format travels as the combo item's data, so the position in this table matters only for
// display, except that the first entry also stands in for a format not listed here.
const NumberStyle kNumberStyles[] = {
    {u"(None)", nfNone},
    {u"1, 2, 3, ...", nfDecimal},
    {u"I, II, III, ...", nfUpperRoman},
    {u"i, ii, iii, ...", nfLowerRoman},
    {u"A, B, C, ...", nfUpperLetter},
    {u"a, b, c, ...", nfLowerLetter},
    {u"1st, 2nd, 3rd, ...", nfOrdinal},
    {u"One, Two, Three, ...", nfCardinalText},
    {u"First, Second, Third, ...", nfOrdinalText},
    {u"01, 02, 03, ...", nfDecimalLeadingZero},
};
// The captions and hints below are matched to these ids by position, so the three tables must be
// changed together; the same goes for the style commands and their captions.
const TCommandId kGalleryCommands[] = {
    kCmdLoadHighlightedListFormat,         kCmdAddNewListFormat,
    kCmdEditHighlightedListFormat9503,     kCmdDeleteHighlightedListFormat,
    kCmdSetHighlightedListFormatAsDefault, kCmdMoveHighlightedItemLeft,
    kCmdMoveHighlightedItemRight,          kCmdRestoreDefaultListGallery};
const TCommandId kStyleCommands[] = {kCmdAssociateStyleWithHighlightedListFormat,
                                     kCmdDissociateStyleFromItsAssociatedListFormat};
const char16_t *const kStyleCommandNames[] = {u"Associate", u"Dissociate"};
const char16_t *const kGalleryCommandNames[] = {u"Load",   u"Add new...",     u"Edit...",
                                                u"Delete", u"Set as default", u"\u2190",
                                                u"\u2192", u"Restore"};
const char16_t *const kGalleryCommandHints[] = {u"Load highlighted list format",
                                                u"Add new list format",
                                                u"Edit highlighted list format",
                                                u"Delete highlighted list format",
                                                u"Set highlighted list format as default",
                                                u"Move highlighted item left",
                                                u"Move highlighted item right",
                                                u"Restore default List Gallery"};

QString Q(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text));
}

// Catalogue line breaks are "\r".
QString Lines(const WideString &text)
{
    return Q(text).replace(QChar(u'\r'), QChar(u'\n'));
}

QComboBox *Combo(std::initializer_list<const char16_t *> items)
{
    auto *combo = new QComboBox;
    for (const char16_t *item : items)
        combo->addItem(Q(item));
    return combo;
}

// A label whose access key moves to its control.
QLabel *Label(const char *text, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    return label;
}

TUpDownEdit *IndentEdit()
{
    auto *edit = new TUpDownEdit;
    // The model works in twips and the edit in hundredths of the current unit, so the limit is
    // converted. 31680 twips are 22 inches, and negative indents down to the same size are
    // allowed.
    const int32_t limit = TwipsToUnitHundredths(kMaxIndentTwips);
    edit->Rules().Min = -limit;
    edit->Rules().Max = limit;
    edit->SetUnitTail();
    return edit;
}

// The gallery items: a preview each, the default entry of its kind marked.
class GalleryDelegate : public QStyledItemDelegate
{
public:
    explicit GalleryDelegate(TListForm &form) : QStyledItemDelegate(&form), form_(form) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        QImage image(r.size(), QImage::Format_RGB32);
        // The drawing fills the layout record of this row, which the pop-up later reads to see
        // whether the item was truncated. The pointer lives only for this call, as asking for a
        // later row may enlarge the vector behind it.
        form_.DrawGalleryItem(index.row(), image, &form_.GalleryLayout(index.row()));
        painter->drawImage(r.topLeft(), image);
        painter->setPen(option.state & QStyle::State_Selected ? Qt::blue : Qt::lightGray);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        // A second rectangle one pixel further in makes the frame of the selected item two pixels
        // thick.
        if (option.state & QStyle::State_Selected)
            painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {kPreviewWidth, kPreviewHeight};
    }

private:
    TListForm &form_;
};

} // namespace

TListForm::TListForm(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input,
                     const WideString &caption, QWidget *owner)
    : TStdDlgForm(owner), model_(gallery, listDoc, input)
{
    setWindowTitle(Q(caption));
    SetHelpContext(kHelpContext);
    PreviewPntBx = new TPreviewPaintBox(kPreviewWidth, kPreviewHeight, [this](QImage &image) {
        DrawPreview(image, &previewLayout_);
    });
    AddFullPreviewSource(
        *PreviewPntBx,
        {[this](QPoint point, TFullPreviewPlace &place) {
             // The pop-up is offered only when the last painting of the small preview had to leave
             // something out. Its size comes from the same layout record.
             if (!previewLayout_.Truncated || !PreviewPntBx->rect().contains(point))
                 return false;
             place.Item = PreviewPntBx->rect();
             place.FullSize = {previewLayout_.FullWidth, previewLayout_.FullHeight};
             place.Anchor = place.Item.topLeft();
             return true;
         },
         [this](QImage &image, const TFullPreviewPlace &) { DrawPreview(image, nullptr); }});
    TabCtrl1 = new QTabBar;
    for (const char16_t *tab : kKindTabs)
        TabCtrl1->addTab(Q(tab));
    // With the kind locked only the current kind's tab stays visible. The tab signal is not
    // connected yet, so a change of the current tab caused by hiding cannot select another kind in
    // the model.
    if (model_.Flags() & lfLockKind)
        for (int32_t kind = kListKindCount - 1; kind >= 0; --kind)
            TabCtrl1->setTabVisible(kind, kind == model_.Kind());

    LvlPanel = new QWidget;
    LvlLstBx = new QListWidget;
    for (int32_t level = 1; level <= kListLevelCount; ++level)
        LvlLstBx->addItem(QString::number(level));
    auto *lvlLayout = new QVBoxLayout(LvlPanel);
    lvlLayout->addWidget(Label("&Level:", LvlLstBx));
    lvlLayout->addWidget(LvlLstBx);
    LvlTypePanel = new QWidget;
    BulLvlRadBtn = new QRadioButton(QStringLiteral("&bulleted"));
    NumLvlRadBtn = new QRadioButton(QStringLiteral("&numbered"));
    auto *typeLayout = new QHBoxLayout(LvlTypePanel);
    typeLayout->addWidget(new QLabel(QStringLiteral("Level type:")));
    typeLayout->addWidget(BulLvlRadBtn);
    typeLayout->addWidget(NumLvlRadBtn);

    BulLvlPanel = MakeBulletPanel();
    NumLvlPanel = MakeNumberPanel();
    NoListPanel = new QWidget;
    NoListLbl = new QLabel;
    NoListLbl->setWordWrap(true);
    (new QVBoxLayout(NoListPanel))->addWidget(NoListLbl);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Preview:")), 0, 0);
    top->addWidget(PreviewPntBx, 1, 0, 3, 1, Qt::AlignTop);
    top->addWidget(TabCtrl1, 0, 1, 1, 2);
    top->addWidget(LvlPanel, 1, 1, 3, 1);
    top->addWidget(LvlTypePanel, 1, 2);
    // The bullet, number and no-list panels share one grid cell; FillControls shows exactly one of
    // them at a time.
    top->addWidget(BulLvlPanel, 2, 2);
    top->addWidget(NumLvlPanel, 2, 2);
    top->addWidget(NoListPanel, 2, 2);
    auto *all = new QVBoxLayout;
    all->addLayout(top);
    // The gallery widgets exist only with this flag, so code that touches them has to run under
    // the same condition, as FillControls does.
    if (model_.Flags() & lfShowGallery)
        all->addWidget(MakeGalleryHalf());
    StyleHintLbl = new QLabel(QStringLiteral(
        "Note: It is of paramount importance to specify which level of the list format is to "
        "be associated with the current style (use the Level box)."));
    StyleHintLbl->setWordWrap(true);
    all->addWidget(StyleHintLbl);
    ApplyLbl = new QLabel(QStringLiteral("&Apply changes to:"));
    ApplyCmbBx = new QComboBox;
    ApplyLbl->setBuddy(ApplyCmbBx);
    for (const WideString &item : model_.ApplyItems())
        ApplyCmbBx->addItem(Q(item));
    auto *apply = new QHBoxLayout;
    apply->addWidget(ApplyLbl);
    apply->addWidget(ApplyCmbBx);
    apply->addStretch();
    all->addLayout(apply);
    ApplyLbl->setVisible(model_.Flags() & lfShowApply);
    ApplyCmbBx->setVisible(model_.Flags() & lfShowApply);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // As the dialog buttons are not in this layout, the bottom margin keeps their height plus two
    // margins free.
    all->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                            metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(all);

    // Tab and row changes are also signalled when code makes them, so their handlers depend on
    // ready_. The combo boxes use activated and the buttons clicked, which Qt sends only for a
    // user's action.
    connect(TabCtrl1, &QTabBar::currentChanged, this, [this](int index) { TabCtrl1Change(index); });
    connect(LvlLstBx, &QListWidget::currentRowChanged, this, [this] { ControlChange(LvlLstBx); });
    for (QRadioButton *radio : {BulLvlRadBtn, NumLvlRadBtn})
        connect(radio, &QRadioButton::clicked, this, [this, radio] { ControlChange(radio); });
    for (QComboBox *combo : {FollowBulCmbBx, FollowNumCmbBx, NumStyleCmbBx, NumAlignCmbBx,
                             PrevLvlNumCmbBx, ApplyCmbBx})
        connect(combo, &QComboBox::activated, this, [this, combo] { ControlChange(combo); });
    for (QCheckBox *box : {RestartChkBx, LegalNumChkBx})
        connect(box, &QCheckBox::clicked, this, [this, box] { ControlChange(box); });
    for (TUpDownEdit *edit : {IndentBulUpDnEdt, IndentTextUpDnEdt, StartAtUpDnEdt, NumAlignUpDnEdt,
                              IndentParTextUpDnEdt})
        edit->OnValChange = [this, edit] { ControlChange(edit); };
    LevelTextEdit->Model().OnTextChange = [this] { ControlChange(LevelTextEdit); };
    // The first fill comes last, when the panels exist and the handlers are connected.
    FillControls();
}

TListForm::~TListForm() = default;

QWidget *TListForm::MakeBulletPanel()
{
    auto *panel = new QWidget;
    BulPntBx = new TPreviewPaintBox(kBulletBoxSide, kBulletBoxSide, [this](QImage &image) {
        if (!model_.CurrentList())
            return;
        // Draws just the label of one level, so the box shows the bullet without the rest of the
        // list. With no current list the image is left as it came.
        DrawListPreview({model_.CurrentList()}, model_.LevelIndex(), model_.ListDoc(), kWhite,
                        nullptr, PreviewOptions, lpLabelOnly, 1,
                        {0, 0, image.width(), image.height()}, image);
    });
    BulSymbolBtn = new QPushButton(QStringLiteral("&Symbol..."));
    BulFntBtn = new QPushButton(QStringLiteral("&Font Properties..."));
    BulPicBtn = new QPushButton(QStringLiteral("&Picture..."));
    BulPicSizeBtn = new QPushButton(QStringLiteral("Picture Si&ze..."));
    connect(BulSymbolBtn, &QPushButton::clicked, this, [this] { BulSymbolBtnClick(); });
    connect(BulFntBtn, &QPushButton::clicked, this, [this] { FntBtnClick(); });
    connect(BulPicBtn, &QPushButton::clicked, this, [this] { BulPicBtnClick(); });
    connect(BulPicSizeBtn, &QPushButton::clicked, this, [this] { BulPicSizeBtnClick(); });
    // The item's index is stored directly as the level's loFollow option, here and in the number
    // panel, so the order of the items is part of the data.
    FollowBulCmbBx = Combo({u"Tab", u"Space", u"Nothing"});
    IndentBulUpDnEdt = IndentEdit();
    IndentTextUpDnEdt = IndentEdit();
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Bullet:")), 0, 0);
    grid->addWidget(BulPntBx, 1, 0, 4, 1);
    grid->addWidget(BulSymbolBtn, 1, 1);
    grid->addWidget(BulFntBtn, 2, 1);
    grid->addWidget(BulPicBtn, 3, 1);
    grid->addWidget(BulPicSizeBtn, 4, 1);
    grid->addWidget(Label("Follo&w bullet with:", FollowBulCmbBx), 5, 0);
    grid->addWidget(FollowBulCmbBx, 5, 1);
    grid->addWidget(Label("&Indent bullet at:", IndentBulUpDnEdt), 6, 0);
    grid->addWidget(IndentBulUpDnEdt, 6, 1);
    grid->addWidget(Label("Indent te&xt at:", IndentTextUpDnEdt), 7, 0);
    grid->addWidget(IndentTextUpDnEdt, 7, 1);
    return panel;
}

QWidget *TListForm::MakeNumberPanel()
{
    auto *panel = new QWidget;
    NumStyleCmbBx = new QComboBox;
    for (const NumberStyle &style : kNumberStyles)
        NumStyleCmbBx->addItem(Q(style.Text), style.Format);
    NumFntBtn = new QPushButton(QStringLiteral("&Font..."));
    connect(NumFntBtn, &QPushButton::clicked, this, [this] { FntBtnClick(); });
    StartAtUpDnEdt = new TUpDownEdit;
    StartAtUpDnEdt->Rules().SepDigits = 0;
    // Only the upper limit is fixed; FillLevelControls sets the lower one for the level shown.
    StartAtUpDnEdt->Rules().Max = kMaxStart;
    StartAtUpDnEdt->SetIncrement(1);
    LvlTxtLbl = new QLabel(QStringLiteral("&Text:"));
    LevelTextEdit = new TLevelTextEdit;
    LevelTextEdit->setFixedWidth(kLevelTextWidth);
    LevelTextEdit->setMinimumHeight(StartAtUpDnEdt->sizeHint().height());
    LvlTxtLbl->setBuddy(LevelTextEdit);
    // Tells the level text editor how to show a level's placeholder. The label text is worked out
    // for the current list up to level k, and the part that belongs to k supplies the wording, so
    // the editor shows the number as formatted in the label.
    LevelTextEdit->Model().DescribePlaceholder = [this](char16_t k) {
        std::vector<TListLabelPart> parts;
        TPlaceholderLook look;
        if (model_.CurrentList()) {
            GetListLabelText(model_.ListDoc(), *model_.CurrentList(), k, &parts);
            for (const TListLabelPart &part : parts)
                if (part.Level == k)
                    look.Text = part.Text;
        }
        // Without a list or a matching part the plain level number is shown: k = 2 becomes "3".
        if (look.Text.empty())
            look.Text = platform::Utf8ToWide(std::to_string(k + 1));
        look.Color = AdaptColorToBackground(kWhite, kPlaceholderColors[k % kListLevelCount]);
        return look;
    };
    PrevLvlNumLbl = new QLabel(QStringLiteral("Insert\nlevel numb&er:"));
    PrevLvlNumCmbBx = new QComboBox;
    PrevLvlNumLbl->setBuddy(PrevLvlNumCmbBx);
    FollowNumCmbBx = Combo({u"Tab", u"Space", u"Nothing"});
    RestartChkBx = new QCheckBox(QStringLiteral("&Restart after higher level"));
    LegalNumChkBx = new QCheckBox(QStringLiteral("Le&gal style numbering"));
    // The index is stored as the loAlignment option, so left, center and right must stay in this
    // order.
    NumAlignCmbBx = Combo(
        {u"Number left-aligned at:", u"Number center-aligned at:", u"Number right-aligned at:"});
    NumAlignUpDnEdt = IndentEdit();
    IndentParTextUpDnEdt = IndentEdit();
    auto *grid = new QGridLayout(panel);
    grid->addWidget(Label("Number st&yle:", NumStyleCmbBx), 0, 0);
    grid->addWidget(NumStyleCmbBx, 0, 1);
    grid->addWidget(NumFntBtn, 0, 2);
    grid->addWidget(Label("&Start at:", StartAtUpDnEdt), 1, 0);
    grid->addWidget(StartAtUpDnEdt, 1, 1);
    grid->addWidget(LvlTxtLbl, 2, 0);
    grid->addWidget(LevelTextEdit, 2, 1);
    grid->addWidget(PrevLvlNumLbl, 3, 0);
    grid->addWidget(PrevLvlNumCmbBx, 3, 1);
    grid->addWidget(Label("Follo&w text with:", FollowNumCmbBx), 4, 0);
    grid->addWidget(FollowNumCmbBx, 4, 1);
    grid->addWidget(RestartChkBx, 5, 0, 1, 2);
    grid->addWidget(LegalNumChkBx, 6, 0, 1, 2);
    grid->addWidget(NumAlignCmbBx, 7, 0);
    grid->addWidget(NumAlignUpDnEdt, 7, 1);
    grid->addWidget(Label("Indent paragraph te&xt at:", IndentParTextUpDnEdt), 8, 0);
    grid->addWidget(IndentParTextUpDnEdt, 8, 1);
    return panel;
}

QWidget *TListForm::MakeGalleryHalf()
{
    auto *half = new QWidget;
    TabCtrl2 = new QTabBar;
    TabCtrl2->addTab(QStringLiteral("   List Gallery   "));
    if (model_.HasStyleTab())
        TabCtrl2->addTab(QStringLiteral("   Style-controlled list formats  "));
    // The tab index goes straight to the model, and a full refill follows because the other tab
    // has its own items and its own set of buttons.
    connect(TabCtrl2, &QTabBar::currentChanged, this, [this](int tab) {
        if (!ready_)
            return;
        model_.SelectGalleryTab(tab);
        FillControls();
    });
    LstBx = new QListWidget;
    LstBx->setFlow(QListView::LeftToRight);
    LstBx->setWrapping(false);
    // Uniform sizes suit the delegate, which gives the same size for every row.
    LstBx->setUniformItemSizes(true);
    LstBx->setItemDelegate(new GalleryDelegate(*this));
    // The scroll bar's height is included, so that a horizontal bar does not cover the lower edge
    // of the previews.
    LstBx->setFixedHeight(kPreviewHeight + LstBx->frameWidth() * 2 +
                          LstBx->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    LstBx->setMinimumWidth(kGalleryColumns * kPreviewWidth + 2 * LstBx->frameWidth());
    AddFullPreviewSource(*LstBx->viewport(),
                         {[this](QPoint point, TFullPreviewPlace &place) {
                              const QModelIndex index = LstBx->indexAt(point);
                              // A row counts as truncated only once it has been painted, since
                              // painting is what fills its layout record.
                              if (!index.isValid() || !GalleryLayout(index.row()).Truncated)
                                  return false;
                              const TListPreviewLayout &layout = GalleryLayout(index.row());
                              place.Item = LstBx->visualRect(index);
                              place.FullSize = {layout.FullWidth, layout.FullHeight};
                              place.Anchor = place.Item.topLeft();
                              // The index is carried along so that the drawing callback below
                              // knows which item to paint at full size.
                              place.Index = index.row();
                              return true;
                          },
                          [this](QImage &image, const TFullPreviewPlace &place) {
                              DrawGalleryItem(place.Index, image, nullptr);
                          }});
    connect(LstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        // The model takes the row first because the command states read next come from the model.
        model_.Highlight(row);
        RefreshCommandStates();
    });
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click runs the main command of the open tab: load in the gallery, associate on
        // the style tab.
        RunGalleryCommand(model_.GalleryTab() == kGalleryTab
                              ? kCmdLoadHighlightedListFormat
                              : kCmdAssociateStyleWithHighlightedListFormat);
    });
    addButton_ = new QToolButton;
    addButton_->setText(QStringLiteral("Add to List Gallery"));
    addButton_->setToolTip(QStringLiteral("Add to List Gallery"));
    connect(addButton_, &QToolButton::clicked, this,
            [this] { RunGalleryCommand(kCmdAddToListGallery); });
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    for (size_t i = 0; i < std::size(kGalleryCommands); ++i) {
        auto *button = new QToolButton;
        button->setText(Q(kGalleryCommandNames[i]));
        button->setToolTip(Q(kGalleryCommandHints[i]));
        button->setMinimumWidth(button->sizeHint().width());
        const TCommandId id = kGalleryCommands[i];
        connect(button, &QToolButton::clicked, this, [this, id] { RunGalleryCommand(id); });
        buttons->addWidget(button);
        // The id is kept beside the button so that RefreshCommandStates can ask the model about
        // each one.
        galleryButtons_.emplace_back(id, button);
    }
    for (size_t i = 0; i < std::size(kStyleCommands); ++i) {
        auto *button = new QToolButton;
        button->setText(Q(kStyleCommandNames[i]));
        button->setMinimumWidth(button->sizeHint().width());
        const TCommandId id = kStyleCommands[i];
        connect(button, &QToolButton::clicked, this, [this, id] { RunGalleryCommand(id); });
        buttons->addWidget(button);
        styleButtons_.emplace_back(id, button);
    }
    auto *grid = new QGridLayout(half);
    grid->addWidget(TabCtrl2, 0, 0);
    grid->addWidget(addButton_, 0, 1, Qt::AlignRight);
    grid->addWidget(LstBx, 1, 0, 1, 2);
    grid->addLayout(buttons, 1, 2, Qt::AlignTop);
    return half;
}

void TListForm::FillControls()
{
    // Setting the controls below raises change signals. While ready_ is false they are not written
    // back into the model, which would otherwise receive half-filled values.
    ready_ = false;
    const int32_t kind = model_.Kind();
    const bool outline = kind == lkOutline;
    // The list can be missing, for example when no list is chosen. Then neither level panel is
    // shown and the explanatory text takes their place, and FillLevelControls must not run.
    const bool hasList = model_.CurrentList() != nullptr;
    const bool bulleted = hasList && model_.LevelIsBulleted();
    LvlPanel->setVisible(outline);
    LvlTypePanel->setVisible(outline);
    // These sit in the number panel but make sense only for outline lists, the kind with a choice
    // of levels.
    PrevLvlNumLbl->setVisible(outline);
    PrevLvlNumCmbBx->setVisible(outline);
    LegalNumChkBx->setVisible(outline);
    BulLvlPanel->setVisible(hasList && bulleted);
    NumLvlPanel->setVisible(hasList && !bulleted);
    NoListPanel->setVisible(!hasList);
    // The first level has no higher level after which it could restart, so the box appears from
    // the second level on.
    RestartChkBx->setVisible(outline && model_.CurrentLevel() > 0);
    StyleHintLbl->setVisible(model_.ShowsStyleLevelNote());
    if (hasList)
        FillLevelControls();
    else
        NoListLbl->setText(Lines(model_.NoListText()));
    // A list-free state has no tab of its own, so the tab last shown stays selected.
    if (kind != kNoListKind)
        TabCtrl1->setCurrentIndex(kind);
    ApplyCmbBx->setCurrentIndex(model_.ApplyIndex());
    ApplyCmbBx->setEnabled(model_.ApplyEnabled());
    // Without the gallery the OK button follows the model. With it, the gallery items and their
    // command buttons are refreshed instead.
    if (model_.Flags() & lfShowGallery)
        FillGallery();
    else
        DlgButtons()->Button(dbOK)->setEnabled(model_.OkEnabled());
    Repaint();
    ready_ = true;
}

// Copies the current level into the controls. It needs a current list, and it runs with ready_
// false.
void TListForm::FillLevelControls()
{
    const TListLevel &level = model_.Level();
    LvlLstBx->setCurrentRow(model_.CurrentLevel());
    BulLvlRadBtn->setChecked(model_.LevelIsBulleted());
    NumLvlRadBtn->setChecked(!model_.LevelIsBulleted());
    const BulletChooserDialogs &choosers = BulletChooserDialogsSlot().Get();
    NotAvailableUnless(BulSymbolBtn, choosers.SymbolsAvailable());
    // The font of a picture bullet cannot be chosen here, while the picture size button is
    // available only for such a bullet.
    NotAvailableUnless(BulFntBtn, choosers.FontsAvailable() && level.PictureBullet == kNoHandle);
    NotAvailableUnless(NumFntBtn, choosers.FontsAvailable());
    BulPicSizeBtn->setEnabled(level.PictureBullet != kNoHandle);
    if (model_.LevelIsBulleted()) {
        FollowBulCmbBx->setCurrentIndex(level.Option(loFollow));
        IndentTextUpDnEdt->SetMeasure(model_.TextIndent());
        IndentBulUpDnEdt->SetMeasure(model_.LabelPosition());
        // The number controls are hidden for a bulleted level and keep their old values, which is
        // why ShownNumbersValid looks only at the panel in use.
        return;
    }
    // findData gives -1 for a format without an entry, and the lower bound turns that into the
    // first item, "(None)".
    NumStyleCmbBx->setCurrentIndex(std::max(0, NumStyleCmbBx->findData(level.NumberFormat)));
    // Legal numbering in an outline locks the choice of number style.
    NumStyleCmbBx->setEnabled(!(model_.Kind() == lkOutline && level.Option(loLegal)));
    // The minimum is set before the value, so the value is checked against this level's limit and
    // not the previous one's.
    StartAtUpDnEdt->Rules().Min = model_.MinimumStart();
    StartAtUpDnEdt->SetValue(std::max(model_.MinimumStart(), level.StartNumber));
    StartAtUpDnEdt->setEnabled(model_.StartEnabled());
    // The level's own number is stored in the text as the character with the level's index. For
    // index 1 and a text of level 0, dot, level 1, the caret goes to position 2, just before its
    // own number; if that number is missing, the caret goes to the end.
    const size_t caret = level.LevelText.find(char16_t(model_.LevelIndex()));
    LevelTextEdit->Model().SetText(level.LevelText, caret == WideString::npos
                                                        ? int32_t(level.LevelText.size())
                                                        : int32_t(caret));
    LevelTextEdit->update();
    PrevLvlNumCmbBx->clear();
    // Offers the current level and those above it: on the third level, index 2, the items are
    // Level 1 to Level 3.
    for (int32_t k = 1; k <= model_.CurrentLevel() + 1; ++k)
        PrevLvlNumCmbBx->addItem(QStringLiteral("Level %1").arg(k));
    // No item stays selected, because the box acts as an insert command and not as a setting.
    PrevLvlNumCmbBx->setCurrentIndex(-1);
    FollowNumCmbBx->setCurrentIndex(level.Option(loFollow));
    // The option stores the opposite of the caption: 0 means that the numbering restarts.
    RestartChkBx->setChecked(level.Option(loNoRestart) == 0);
    LegalNumChkBx->setChecked(level.Option(loLegal) != 0);
    NumAlignCmbBx->setCurrentIndex(level.Option(loAlignment));
    IndentParTextUpDnEdt->SetMeasure(model_.TextIndent());
    NumAlignUpDnEdt->SetMeasure(model_.LabelPosition());
}

void TListForm::DrawPreview(QImage &image, TListPreviewLayout *layout)
{
    TPreviewedList list{model_.CurrentList(), model_.Mixed()};
    // A null layout leaves the stored record alone. The pop-up draws that way, so that its larger
    // size does not replace the truncation state of the small preview.
    DrawListPreview(list, model_.CurrentLevel(), model_.ListDoc(), kWhite, layout, PreviewOptions,
                    0, kPreviewFitLevels, {0, 0, image.width(), image.height()}, image);
}

TListPreviewLayout &TListForm::GalleryLayout(int32_t item)
{
    // The records grow on demand, and a row not painted yet gets a default one. Growing may move
    // the records, so a reference must not be kept across a call for a higher row.
    if (size_t(item) >= galleryLayouts_.size())
        galleryLayouts_.resize(size_t(item) + 1);
    return galleryLayouts_[size_t(item)];
}

void TListForm::DrawGalleryItem(int32_t item, QImage &image, TListPreviewLayout *layout)
{
    TPreviewedList list{model_.ItemList(item)};
    // The options are copied because the style names differ from item to item; they are collected
    // only on the style tab.
    TGenerateListPreviewOptions options = PreviewOptions;
    options.HideStyleNames = model_.GalleryTab() == kGalleryTab;
    if (!options.HideStyleNames && list.List)
        CollectPreviewStyleNames(model_.ListDoc(), *list.List, options.StyleNames);
    // Only the default item gets the mark.
    const uint32_t flags = model_.IsDefaultItem(item) ? uint32_t{lpDefaultMark} : 0u;
    DrawListPreview(list, kPreviewNoLevel, model_.ListDoc(), kWhite, layout, options, flags,
                    kPreviewFitLevels, {0, 0, image.width(), image.height()}, image);
    if (layout)
        layout->ItemIndex = item;
}

void TListForm::NotAvailableUnless(QPushButton *button, bool available)
{
    button->setEnabled(available);
    button->setToolTip(available ? QString() : QStringLiteral("Not available"));
}

void TListForm::BulSymbolBtnClick()
{
    if (model_.CurrentList() && ChooseBulletSymbol(model_.Level()))
        FillControls();
}

void TListForm::FntBtnClick()
{
    if (model_.CurrentList() && ChooseLevelLabelFont(model_.Level()))
        FillControls();
}

void TListForm::BulPicBtnClick()
{
    // A new picture decides whether the font and picture size buttons are available, so the
    // controls are refilled. A new picture size changes no other control, and a repaint is enough
    // there.
    if (model_.CurrentList() && ChooseBulletPicture(model_.Level(), model_.ListDoc()))
        FillControls();
}

void TListForm::BulPicSizeBtnClick()
{
    if (model_.CurrentList() &&
        ShowBulletPictureSizeDialog(*model_.CurrentList(), model_.LevelIndex(), model_.ListDoc(),
                                    lpLabelOnly))
        Repaint();
}

void TListForm::FillGallery()
{
    const bool galleryTab = model_.GalleryTab() == kGalleryTab;
    addButton_->setVisible(galleryTab && model_.CurrentList() != nullptr);
    TabCtrl2->setCurrentIndex(model_.GalleryTab());
    for (auto &[id, button] : galleryButtons_)
        button->setVisible(galleryTab);
    for (auto &[id, button] : styleButtons_)
        button->setVisible(!galleryTab);
    LstBx->clear();
    // The items are empty because the delegate paints them from the model by row number; only
    // their count and order matter.
    for (size_t i = 0; i < model_.GalleryItems().size(); ++i)
        LstBx->addItem(QString());
    LstBx->setCurrentRow(model_.Highlighted());
    RefreshCommandStates();
}

void TListForm::RefreshCommandStates()
{
    addButton_->setEnabled(model_.CommandEnabled(kCmdAddToListGallery));
    for (auto &[id, button] : styleButtons_) {
        button->setEnabled(model_.CommandEnabled(id));
        button->setToolTip(Q(model_.CommandHint(id)));
    }
    for (auto &[id, button] : galleryButtons_) {
        button->setEnabled(model_.CommandEnabled(id));
        const WideString hint = model_.CommandHint(id);
        // An empty hint keeps the tooltip set when the button was made. The style buttons have no
        // such fixed tooltip and take the model's hint as it is.
        if (!hint.empty())
            button->setToolTip(Q(hint));
    }
    DlgButtons()->Button(dbCancel)->setText(model_.CancelIsClose() ? QStringLiteral("Close")
                                                                   : QStringLiteral("Cancel"));
}

void TListForm::Repaint()
{
    PreviewPntBx->update();
    BulPntBx->update();
}

void TListForm::TabCtrl1Change(int index)
{
    // The tab also changes when FillControls selects it, and handling that would start another
    // fill inside the first.
    if (!ready_)
        return;
    model_.SelectKind(index);
    FillControls();
}

void TListForm::ControlChange(QObject *sender)
{
    if (!ready_ || !model_.CurrentList())
        return;
    // Some branches change other controls, and the signals from those must not come back here as
    // edits of their own.
    ready_ = false;
    // A refill is asked for when the change affects which controls are shown, enabled or filled.
    // The other changes only repaint the previews, so a field is not rewritten while the user
    // types in it.
    bool refill = false;
    int32_t value = 0;
    if (sender == LvlLstBx) {
        model_.SelectLevel(LvlLstBx->currentRow());
        refill = true;
    } else if (sender == BulLvlRadBtn || sender == NumLvlRadBtn) {
        model_.SetLevelBulleted(BulLvlRadBtn->isChecked());
        refill = true;
    } else if (sender == FollowBulCmbBx || sender == FollowNumCmbBx) {
        model_.SetFollow(static_cast<QComboBox *>(sender)->currentIndex());
    } else if (sender == IndentTextUpDnEdt || sender == IndentParTextUpDnEdt) {
        auto *edit = static_cast<TUpDownEdit *>(sender);
        // A half-typed or invalid measure is skipped, and the model keeps the last valid one.
        if (edit->IsValid())
            model_.SetTextIndent(edit->GetMeasure());
    } else if (sender == IndentBulUpDnEdt || sender == NumAlignUpDnEdt) {
        auto *edit = static_cast<TUpDownEdit *>(sender);
        if (edit->IsValid())
            model_.SetLabelPosition(edit->GetMeasure());
    } else if (sender == NumStyleCmbBx) {
        model_.SetNumberStyle(NumStyleCmbBx->currentData().toInt());
        refill = true;
    } else if (sender == StartAtUpDnEdt) {
        // Starting from the stored number means that an invalid entry writes back the old value.
        value = model_.Level().StartNumber;
        StartAtUpDnEdt->GetValueIfValid(value);
        model_.SetStart(value);
    } else if (sender == LevelTextEdit) {
        model_.SetLevelText(LevelTextEdit->Model().Text());
        // Editing the text can change the number style and whether a start value applies, so those
        // two controls are updated one by one. A full refill would set the text again and move the
        // caret away from where the user is typing.
        NumStyleCmbBx->setCurrentIndex(
            std::max(0, NumStyleCmbBx->findData(model_.Level().NumberFormat)));
        StartAtUpDnEdt->setEnabled(model_.StartEnabled());
    } else if (sender == PrevLvlNumCmbBx && PrevLvlNumCmbBx->currentIndex() >= 0) {
        // The combo index is the zero-based level, which is also the character that stands for it
        // in the text: "Level 1" inserts character 0.
        const char16_t k = char16_t(PrevLvlNumCmbBx->currentIndex());
        TLevelTextModel &text = LevelTextEdit->Model();
        // Removing the number before inserting it moves a level already in the text to the caret
        // instead of adding it a second time.
        text.RemoveChar(k);
        text.InsertAtCaret(k);
        // The text's own change signal is blocked by ready_ during these two steps, so the model
        // learns of them here, once and with the finished text.
        model_.LevelNumberInserted(text.Text());
        refill = true;
    } else if (sender == RestartChkBx) {
        model_.SetRestart(RestartChkBx->isChecked());
    } else if (sender == LegalNumChkBx) {
        model_.SetLegal(LegalNumChkBx->isChecked());
        refill = true;
    } else if (sender == NumAlignCmbBx) {
        model_.SetAlignment(NumAlignCmbBx->currentIndex());
    } else if (sender == ApplyCmbBx) {
        model_.SetApplyIndex(ApplyCmbBx->currentIndex());
    }
    // Released before the refill, which sets and clears the flag itself.
    ready_ = true;
    if (refill)
        FillControls();
    else
        Repaint();
}

void TListForm::RunGalleryCommand(TCommandId id)
{
    // The model carries out the command and asks for what it needs through these callbacks, so the
    // message boxes and the nested dialog stay on the form's side.
    TListFormAsk ask;
    ask.Confirm = [](const WideString &text) {
        return ShowMessageBox(platform::WideToUtf8(text), mtConfirmation, mbSetYesNo) == mrYes;
    };
    ask.Inform = [](const WideString &text) { ShowInfoMessage(platform::WideToUtf8(text)); };
    ask.InformOnce = [](const WideString &text, int32_t entry) {
        ShowMessageBoxOnce(platform::WideToUtf8(text), mtInformation, entry);
    };
    ask.EditList = [this](TAutoList &list, const WideString &caption, uint32_t flags) {
        TListFormInput nested;
        nested.List = &list;
        nested.Flags = flags;
        TListFormResult result;
        TGenerateListPreviewOptions options;
        // The nested form edits a gallery entry, whose previews are drawn without style names.
        options.HideStyleNames = true;
        options.UseInitialLevel = true;
        TListGallery &gallery = model_.Gallery();
        // The nested form works on the gallery's own document, not on the one this form edits.
        // Cancel, or OK with no list chosen, counts as no edit.
        if (!ShowListFormatDialog(gallery, gallery.Document(), nested, caption, result, options) ||
            !result.List)
            return false;
        // The entry is overwritten only after the nested form was accepted, so a cancelled edit
        // leaves it as it was.
        list.Assign(*result.List);
        return true;
    };
    // When the command reports no change, the command states alone are brought up to date, and the
    // fields keep their contents and the caret.
    if (model_.RunGalleryCommand(id, ask))
        FillControls();
    else
        RefreshCommandStates();
}

// Checks only the fields of the panel in view, since the others may hold values of another level.
// The checks stop at the first field that fails.
bool TListForm::ShownNumbersValid()
{
    if (!model_.CurrentList())
        return true;
    if (model_.LevelIsBulleted())
        return IndentBulUpDnEdt->Validate() && IndentTextUpDnEdt->Validate();
    // A disabled start field is passed over, because the user could not correct it.
    return (!StartAtUpDnEdt->isEnabled() || StartAtUpDnEdt->Validate()) &&
           NumAlignUpDnEdt->Validate() && IndentParTextUpDnEdt->Validate();
}

void TListForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class sets the modal result and so must run first. Invalid numbers then reset it to
    // 0, which withdraws the OK.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && !ShownNumbersValid())
        SetModalResult(0);
}

bool ShowListFormatDialog(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input,
                          const WideString &caption, TListFormResult &result,
                          const TGenerateListPreviewOptions &preview)
{
    TListForm form(gallery, listDoc, input, caption);
    // Set after construction but still in time: the constructor only schedules painting, and the
    // previews are drawn once the form is shown.
    form.PreviewOptions = preview;
    // On anything but OK the caller's result is left untouched.
    if (form.exec() != mrOk)
        return false;
    result = form.Model().Result();
    return true;
}
