/*
 * Edits a table of tab stops through model_, with a second small dialog that asks for a single
 * position. User actions change the model first; then FillList rebuilds the rows when the stops
 * themselves may have changed, or ShowSelected refreshes the radios and buttons when only the
 * selection, alignment or leader did. record_ keeps the values it came with until OK, when
 * ButtonClick checks the default step and adds the finished table to the tab manager.
 * ShowTabsDialog passes the record back to its caller only after OK.
 */
#include "dialogs/format/TEditTabsForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "dialogs/format/TabsDialogs.h"
#include "document/TParAttrs.h"
#include "forms/TValEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/TTabManager.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTabsHelp = 11000;
constexpr int32_t kMaxTabStepTwips = 31680;
constexpr char kTooManyStops[] = "Too many tab stops.";
constexpr const char *kAlignCaptions[] = {"&left", "&center", "&right", "d&ecimal", "&bar"};
constexpr const char *kLeaderCaptions[] = {"&1 none", "&2 ..........", "&3 ----------", "&4 _____"};

// Tab positions and steps: hundredths of the unit, from 15 to 31680 twips.
void UseTabRules(TValEdit &edit)
{
    // Min and Max are in hundredths of the user's unit, whereas SetMeasure and GetMeasure carry
    // the twips that the record and the model hold. The rules are complete before Loaded is
    // called.
    edit.Rules().Min = TwipsToUnitHundredths(kMinTabPosition);
    edit.Rules().Max = TwipsToUnitHundredths(kMaxTabStepTwips);
    edit.Rules().SepDigits = 2;
    edit.SetUnitTail();
    edit.Loaded();
}

// A button's id is its index in captions, and idClicked hands that id to the model as the type or
// leader number. The caption order is therefore part of the data: "&right" is the third alignment,
// so a click on it sends 2 to SetType. N ties the number of captions to the size of the button
// array at compile time.
template <size_t N>
QGroupBox *RadioGroup(const char *title, const char *const (&captions)[N],
                      std::array<QRadioButton *, N> &buttons, QButtonGroup *&group)
{
    auto *box = new QGroupBox(UiText(title));
    auto *column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(UiText(captions[i]));
        group->addButton(buttons[i], int(i));
        column->addWidget(buttons[i]);
    }
    return box;
}

// Unchecks every button of an exclusive group, which Qt allows only while it is not
// exclusive.
void UncheckAll(QButtonGroup &group)
{
    group.setExclusive(false);
    for (QAbstractButton *button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

} // namespace

TEditTabsForm::TEditTabsForm(const TFormatTabsChange &record, int32_t selectRow, bool hideDefault,
                             QWidget *owner)
    : TStdDlgForm(owner), model_(TabManager().Table(record.TabTable)), record_(record),
      hideDefault_(hideDefault)
{
    setObjectName(QStringLiteral("TEditTabsForm"));
    setWindowTitle(UiText("Tabs"));
    SetHelpContext(kTabsHelp);
    TabStopLstBx = new QListWidget;
    TabStopLstBx->setObjectName(QStringLiteral("TabStopLstBx"));
    DefTabEdt = new TValEdit;
    DefTabEdt->setObjectName(QStringLiteral("DefTabEdt"));
    UseTabRules(*DefTabEdt);
    DefTabEdt->SetMeasure(record.DefaultInterval);
    AddTabStopBtn = new QPushButton(UiText("&Add..."));
    EditTabStopBtn = new QPushButton(UiText("&Modify..."));
    DelTabStopBtn = new QPushButton(UiText("&Delete"));
    connect(AddTabStopBtn, &QPushButton::clicked, this, [this] { AddTabStopBtnClick(); });
    connect(EditTabStopBtn, &QPushButton::clicked, this, [this] { EditTabStopBtnClick(); });
    connect(DelTabStopBtn, &QPushButton::clicked, this, [this] { DelTabStopBtnClick(); });
    connect(TabStopLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.Select(row);
        ShowSelected();
    });
    connect(TabStopLstBx, &QListWidget::itemDoubleClicked, this, [this] { EditTabStopBtnClick(); });
    // The widgets above were made without a parent; adding them to the layout installed on the
    // form makes the form their owner.
    auto *grid = new QGridLayout(this);
    grid->addWidget(BuddyCaption("&Tab positions:", TabStopLstBx), 0, 0);
    grid->addWidget(TabStopLstBx, 1, 0, 3, 1);
    grid->addWidget(MakeRadios(), 1, 1, 3, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {AddTabStopBtn, EditTabStopBtn, DelTabStopBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2, 3, 1);
    QLabel *stepCaption = BuddyCaption("Default tab &positions:", DefTabEdt);
    grid->addWidget(stepCaption, 4, 0);
    grid->addWidget(DefTabEdt, 4, 1);
    stepCaption->setVisible(!hideDefault);
    DefTabEdt->setVisible(!hideDefault);
    LeaveRoomForButtons(*grid, *this);
    // FillList ends in ShowSelected, which touches the radios and push buttons, so all of them
    // must exist by now. selectRow is applied afterwards, when there are rows to select, and a
    // change of row reaches the model through currentRowChanged. With kUnsetParAttr the model's
    // own selection stands.
    FillList();
    if (selectRow != kUnsetParAttr)
        TabStopLstBx->setCurrentRow(selectRow);
}

QWidget *TEditTabsForm::MakeRadios()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(RadioGroup("Alignment", kAlignCaptions, AlignBtns, alignGroup_));
    column->addWidget(RadioGroup("Leader", kLeaderCaptions, LeaderBtns, leaderGroup_));
    connect(alignGroup_, &QButtonGroup::idClicked, this, [this](int type) {
        model_.SetType(type);
        ShowSelected();
    });
    connect(leaderGroup_, &QButtonGroup::idClicked, this, [this](int leader) {
        model_.SetLeader(leader);
        ShowSelected();
    });
    return panel;
}

// One row per stop, its position in the user's unit; the model's row selected.
void TEditTabsForm::FillList()
{
    // Clearing and refilling the list would emit currentRowChanged, and the handler would
    // overwrite the model's selection before it is restored below. With the signals blocked that
    // handler does not run, so ShowSelected is called directly.
    const QSignalBlocker quiet(TabStopLstBx);
    TabStopLstBx->clear();
    for (TTabWord word : model_.Table())
        TabStopLstBx->addItem(QString::fromUtf8(FormatMeasure(TabWordPosition(word))));
    TabStopLstBx->setCurrentRow(model_.Selected());
    ShowSelected();
}

void TEditTabsForm::ShowSelected()
{
    const bool stops = model_.HasStops();
    for (QRadioButton *button : AlignBtns)
        button->setEnabled(stops);
    for (QRadioButton *button : LeaderBtns)
        button->setEnabled(model_.LeaderEnabled());
    EditTabStopBtn->setEnabled(stops);
    DelTabStopBtn->setEnabled(stops);
    // Setting a radio from code emits no idClicked, so clearing and checking them here does not
    // write back to the model. Both groups stay clear when there are no stops, and the leader
    // group also when LeaderEnabled is false.
    UncheckAll(*alignGroup_);
    UncheckAll(*leaderGroup_);
    if (!stops)
        return;
    // Asked for only when a stop exists. Type and Leader index the button arrays directly, so they
    // must stay below 5 and 4.
    const TTabStop stop = model_.SelectedStop();
    AlignBtns[size_t(stop.Type)]->setChecked(true);
    if (model_.LeaderEnabled())
        LeaderBtns[size_t(stop.Leader)]->setChecked(true);
}

void TEditTabsForm::AddTabStopBtnClick()
{
    // Checked before the position is asked for, so that no one types a position that cannot be
    // added.
    if (model_.Full()) {
        ShowInfoMessage(kTooManyStops);
        return;
    }
    int32_t position = kUnsetParAttr;
    if (!ShowTabPositionDialog(position))
        return;
    model_.Add(position);
    FillList();
}

void TEditTabsForm::EditTabStopBtnClick()
{
    // A double click in the list also lands here and is not held back by the disabled button, so
    // the check is repeated.
    if (!model_.HasStops())
        return;
    int32_t position = model_.SelectedStop().Position;
    if (!ShowTabPositionDialog(position))
        return;
    model_.Modify(position);
    FillList();
}

void TEditTabsForm::DelTabStopBtnClick()
{
    model_.Delete();
    FillList();
}

void TEditTabsForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class deals with the button first, and the rest runs only if that left mrOk. An
    // invalid default step resets the result to mrNone, which keeps the dialog open with record_
    // unchanged; a hidden step is neither checked nor stored.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!hideDefault_) {
        if (!DefTabEdt->Validate()) {
            SetModalResult(mrNone);
            return;
        }
        record_.DefaultInterval = DefTabEdt->GetMeasure();
    }
    // Comes last, so an OK that was refused adds no table to the manager.
    record_.TabTable = TabManager().AddTable(model_.Table());
}

TEditTabStopForm::TEditTabStopForm(int32_t position, QWidget *owner) : TStdDlgForm(owner)
{
    setObjectName(QStringLiteral("TEditTabStopForm"));
    setWindowTitle(UiText("Tab position"));
    PositionEdt = new TValEdit;
    PositionEdt->setObjectName(QStringLiteral("PositionEdt"));
    UseTabRules(*PositionEdt);
    if (position == kUnsetParAttr)
        PositionEdt->SetBlank(true);
    else
        PositionEdt->SetMeasure(position);
    auto *column = new QVBoxLayout(this);
    column->addWidget(BuddyCaption("&Tab position:", PositionEdt));
    column->addWidget(PositionEdt);
    LeaveRoomForButtons(*column, *this);
}

// An empty or invalid position keeps the dialog open.
void TEditTabStopForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && !PositionEdt->Validate())
        SetModalResult(mrNone);
}

// To be read after OK, when ButtonClick has already turned away an empty or invalid edit.
int32_t TEditTabStopForm::Position() const
{
    return PositionEdt->GetMeasure();
}

bool ShowTabsDialog(TFormatTabsChange &record, int32_t selectRow, bool hideDefault)
{
    TEditTabsForm form(record, selectRow, hideDefault);
    if (form.exec() != mrOk)
        return false;
    record = form.Result();
    return true;
}

// position is both the starting value and the answer. Cancel leaves it untouched, so
// EditTabStopBtnClick can pass in a copy of the stop's present position.
bool ShowTabPositionDialog(int32_t &position)
{
    TEditTabStopForm form(position);
    if (form.exec() != mrOk)
        return false;
    position = form.Position();
    return true;
}
