/*
 * Builds and runs the small modal dialogs that insert a table, convert between text and table, and
 * split, insert or delete cells. Each Show function creates its form, runs it and turns the modal
 * result and the controls into a plain return value. Where input needs checking, ButtonClick lets
 * the base class set the result first and then takes an OK back with mrNone, which keeps the
 * dialog open. The insert form works on its own copy of a model, passing edits to it and
 * refreshing the controls from it; the other forms read their controls directly.
 */
#include "dialogs/tables/TableCellForms.h"

#include "dialogs/format/FormatDialogControls.h"
#include "document/tables/TTableRow.h"
#include "editing/tables/TableOperations.h"
#include "embedded/UITextIds.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kInsertTableHelp = 37610;
constexpr int kUpDownRoom = 24; // the arrows stand right of their edit
constexpr int kCountColumns = 3;
constexpr const char *kTemplateRestoreQuestion =
    "Do you want to revert to the built-in default properties for new tables?";
// The comma's access key differs between the two lists because C already belongs to "Number of
// &columns" in the insert dialog.
constexpr const char *kInsSeparatorCaptions[] = {"&Paragraph end marks", "&Tab characters",
                                                 "Co&mmas", "&Other:"};
constexpr const char *kToTextSeparatorCaptions[] = {"&Paragraph end marks", "&Tab characters",
                                                    "&Commas", "&Other:"};

// The value is set before a caller attaches OnValChange, so filling the edit reports no change to
// the form. The edit has no parent until a layout places it.
TUpDownEdit *CountEdit(const char *name, int32_t max, int32_t value)
{
    auto *edit = new TUpDownEdit;
    edit->setObjectName(UiText(name));
    edit->Rules().Min = 1;
    edit->Rules().Max = max;
    edit->Rules().SepDigits = 0;
    edit->SetIncrement(1);
    edit->SetValue(value);
    return edit;
}

// Starts with a hyphen and holds at most one UTF-16 unit. It can still be emptied, which is why
// the forms check for a blank on OK.
QLineEdit *CharacterEdit(const char *name)
{
    auto *edit = new QLineEdit(QStringLiteral("-"));
    edit->setObjectName(UiText(name));
    edit->setMaxLength(1);
    edit->setFixedWidth(30);
    return edit;
}

// A panel of four separator buttons, the last followed by its one-character edit.
QGroupBox *SeparatorPanel(const char *caption, const char *const (&captions)[4],
                          std::array<QRadioButton *, 4> &buttons, QLineEdit *other)
{
    // The order must follow TSeparatorButton, since the forms turn a button's index into that type
    // by a cast.
    static constexpr const char *kNames[] = {"ParRadBtn", "TabRadBtn", "CommaRadBtn",
                                             "OtherRadBtn"};
    auto *panel = new QGroupBox(UiText(caption));
    auto *layout = new QVBoxLayout(panel);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QRadioButton(UiText(captions[i]));
        buttons[i]->setObjectName(UiText(kNames[i]));
        if (i + 1 < buttons.size()) {
            layout->addWidget(buttons[i]);
            continue;
        }
        // The nested row still makes its widgets children of the panel, so the last button
        // excludes the other three like any sibling.
        auto *row = new QHBoxLayout;
        row->addWidget(buttons[i]);
        row->addWidget(other);
        row->addStretch();
        layout->addLayout(row);
    }
    return panel;
}

QGridLayout *Grid(TStdDlgForm &form)
{
    return new QGridLayout(&form);
}

// Two rows of a caption and a count edit, with room for the edits' arrows.
void PlaceCounts(QGridLayout &grid, TUpDownEdit *columns, TUpDownEdit *rows)
{
    grid.addWidget(BuddyCaption("Number of &columns:", columns), 0, 0);
    grid.addWidget(columns, 0, 1);
    grid.addWidget(BuddyCaption("Number of &rows:", rows), 1, 0);
    grid.addWidget(rows, 1, 1);
    // The third column holds no widget; its minimum width alone reserves the space for the arrows.
    grid.setColumnMinimumWidth(kCountColumns - 1, kUpDownRoom);
}

// A disabled row count, as in convert mode, is not checked: the user could not correct it.
bool ValidCounts(TUpDownEdit *columns, TUpDownEdit *rows)
{
    return columns->Validate() && (!rows->isEnabled() || rows->Validate());
}

void ShowBlankValue(QLineEdit *edit)
{
    ShowWarningMessage(GetUIText(kTextThisValueCannotBeBlank));
    edit->setFocus();
}

} // namespace

// The controls are created with their values, then connected, and finally synchronised with the
// model. The model is a private copy, so the caller's stays unchanged until ShowInsertTableDialog
// assigns it back.
TInsTableForm::TInsTableForm(InsTableModel model, TableTemplateChoices choices, QWidget *owner)
    : TStdDlgForm(owner), model_(std::move(model)), choices_(std::move(choices))
{
    setObjectName(QStringLiteral("TInsTableForm"));
    setWindowTitle(UiText(model_.ConvertMode() ? "Convert Text to Table" : "Insert Table"));
    SetHelpContext(kInsertTableHelp);
    OtherEdt = CharacterEdit("OtherEdt");
    SeparatePanel =
        SeparatorPanel("Separate text at:", kInsSeparatorCaptions, SeparatorBtns, OtherEdt);
    SeparatePanel->setObjectName(QStringLiteral("SeparatePanel"));
    SizePanel = new QWidget;
    SizePanel->setObjectName(QStringLiteral("SizePanel"));
    ColEdt = CountEdit("ColEdt", kMaxTableCells, model_.Columns());
    // When converting, the count comes from the model and the edit is disabled, so the limit for
    // inserted rows is not imposed on it.
    RowEdt =
        CountEdit("RowEdt", model_.ConvertMode() ? INT32_MAX : kMaxInsertTableRows, model_.Rows());
    PlaceCounts(*new QGridLayout(SizePanel), ColEdt, RowEdt);
    DefBtn = new QToolButton;
    DefBtn->setObjectName(QStringLiteral("DefBtn"));
    DefBtn->setText(UiText("Default Properties"));
    DefPopupMenu = new QMenu(this);
    DefPopupMenu->setObjectName(QStringLiteral("DefPopupMenu"));
    QAction *edit = DefPopupMenu->addAction(UiText("Edit"), this, [this] { DefMenuItem1Click(); });
    edit->setObjectName(QStringLiteral("DefMenuItem1"));
    QAction *restore =
        DefPopupMenu->addAction(UiText("Restore"), this, [this] { DefMenuItem2Click(); });
    restore->setObjectName(QStringLiteral("DefMenuItem2"));
    restore->setEnabled(choices_.RestoreEnabled);
    DefBtn->setEnabled(choices_.DefaultEnabled);
    connect(DefBtn, &QToolButton::clicked, this,
            [this] { DefPopupMenu->popup(DefBtn->mapToGlobal(QPoint(0, DefBtn->height()))); });
    auto *grid = Grid(*this);
    grid->addWidget(SeparatePanel, 0, 0);
    // Without the separator panel, which is then hidden, the counts move up into its grid cell.
    grid->addWidget(SizePanel, model_.ConvertMode() ? 1 : 0, 0, Qt::AlignCenter);
    grid->addWidget(DefBtn, 2, 0, Qt::AlignLeft);
    LeaveRoomForButtons(*grid, *this);
    SeparatePanel->setVisible(model_.ConvertMode());
    RowEdt->setEnabled(!model_.ConvertMode());
    for (QRadioButton *button : SeparatorBtns)
        connect(button, &QRadioButton::clicked, this, [this, button] { ControlChange(button); });
    // textEdited reports typing only, not text set by the program.
    connect(OtherEdt, &QLineEdit::textEdited, this, [this] { ControlChange(OtherEdt); });
    ColEdt->OnValChange = [this] { ControlChange(ColEdt); };
    RowEdt->OnValChange = [this] { ControlChange(RowEdt); };
    UpdateControls(nullptr);
}

// Takes the sender's value into the model, then refreshes the other controls from it. Calls raised
// by that refresh return at once because changesAllowed_ is down.
void TInsTableForm::ControlChange(QObject *sender)
{
    if (!changesAllowed_)
        return;
    for (size_t i = 0; i < SeparatorBtns.size(); ++i)
        if (sender == SeparatorBtns[i])
            model_.ChooseButton(TSeparatorButton(i));
    if (sender == OtherEdt)
        model_.SetOtherText(OtherEdt->text().toStdU16String());
    // A half-typed or empty count never reaches the model, which keeps its last valid number; OK
    // validates the edit itself.
    if (sender == ColEdt && ColEdt->IsValid())
        model_.SetColumns(ColEdt->Value());
    if (sender == RowEdt && RowEdt->IsValid())
        model_.SetRows(RowEdt->Value());
    UpdateControls(sender);
    // Has to follow UpdateControls, which enables the edit: a disabled widget cannot take the
    // focus.
    if (sender == SeparatorBtns[sbOther])
        OtherEdt->setFocus();
}

void TInsTableForm::UpdateControls(QObject *sender)
{
    changesAllowed_ = false;
    SeparatorBtns[model_.Button()]->setChecked(true);
    OtherEdt->setEnabled(model_.OtherEditEnabled());
    // The edit that is being changed is left alone, or typing would be overwritten by the model's
    // number. A null sender refreshes both.
    if (sender != ColEdt)
        ColEdt->SetValue(model_.Columns());
    if (sender != RowEdt)
        RowEdt->SetValue(model_.Rows());
    changesAllowed_ = true;
}

// The base call comes first because it sets the modal result examined here. Cancel and other
// results pass without validation.
void TInsTableForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!ValidCounts(ColEdt, RowEdt)) {
        SetModalResult(mrNone);
    } else if (model_.OtherMissing()) {
        SetModalResult(mrNone);
        ShowBlankValue(OtherEdt);
    }
}

// Closes as a cancel, with editTemplate_ telling the two apart; ShowInsertTableDialog therefore
// asks for the flag before it looks at the result.
void TInsTableForm::DefMenuItem1Click()
{
    editTemplate_ = true;
    SetModalResult(mrCancel);
}

void TInsTableForm::DefMenuItem2Click()
{
    if (!AskYesNo(kTemplateRestoreQuestion))
        return;
    // Calling an empty std::function would throw.
    if (choices_.Restore)
        choices_.Restore();
    // Index 1 is the second action added in the constructor, so a new menu item placed before it
    // would shift this.
    DefPopupMenu->actions().at(1)->setEnabled(false);
}

// load is kept for the check on OK, where the chosen column count is tested against the rows to be
// split.
TSplitCellsForm::TSplitCellsForm(int32_t columns, int32_t rows, std::vector<SplitRowLoad> load,
                                 QWidget *owner)
    : TStdDlgForm(owner), load_(std::move(load))
{
    setObjectName(QStringLiteral("TSplitCellsForm"));
    setWindowTitle(UiText("Split Cells"));
    ColEdt = CountEdit("ColEdt", kMaxTableCells, columns);
    RowEdt = CountEdit("RowEdt", kMaxTableCells, rows);
    auto *grid = Grid(*this);
    PlaceCounts(*grid, ColEdt, RowEdt);
    LeaveRoomForButtons(*grid, *this);
}

void TSplitCellsForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!ValidCounts(ColEdt, RowEdt)) {
        // The count is tested against the rows only once it has passed validation, so
        // SplitFitsRows never receives a rejected value.
        SetModalResult(mrNone);
    } else if (!SplitFitsRows(load_, ColEdt->Value())) {
        SetModalResult(mrNone);
        ShowWarningMessage(GetUIText(kTextThisOperationWouldExceedTheMaximum));
    }
}

// One form serves both the delete and the insert dialog; texts supplies the captions and even the
// object names. One button is checked from the start and the two exclude each other, so the second
// one's state tells the whole choice.
TTwoChoiceCellsForm::TTwoChoiceCellsForm(const TwoCellChoices &texts, bool secondChosen,
                                         QWidget *owner)
    : TStdDlgForm(owner)
{
    setObjectName(UiText(texts.FormName));
    setWindowTitle(UiText(texts.Caption));
    FirstRadBtn = new QRadioButton(UiText(texts.First));
    FirstRadBtn->setObjectName(UiText(texts.FirstName));
    SecondRadBtn = new QRadioButton(UiText(texts.Second));
    SecondRadBtn->setObjectName(UiText(texts.SecondName));
    (secondChosen ? SecondRadBtn : FirstRadBtn)->setChecked(true);
    auto *grid = Grid(*this);
    grid->addWidget(FirstRadBtn, 0, 0);
    grid->addWidget(SecondRadBtn, 1, 0);
    LeaveRoomForButtons(*grid, *this);
}

bool TTwoChoiceCellsForm::SecondChosen() const
{
    return SecondRadBtn->isChecked();
}

TTableToTextForm::TTableToTextForm(int32_t stored, QWidget *owner) : TStdDlgForm(owner)
{
    setObjectName(QStringLiteral("TTableToTextForm"));
    setWindowTitle(UiText("Convert Table to Text"));
    Edt = CharacterEdit("Edt");
    auto *panel =
        SeparatorPanel("Separate cell text with:", kToTextSeparatorCaptions, SeparatorBtns, Edt);
    const TSeparatorButton chosen = TableToTextButton(stored);
    SeparatorBtns[chosen]->setChecked(true);
    if (chosen == sbOther)
        Edt->setText(QString(QChar(char16_t(stored))));
    for (QRadioButton *button : SeparatorBtns)
        connect(button, &QRadioButton::clicked, this, [this] { RadBtnClick(); });
    auto *grid = Grid(*this);
    grid->addWidget(panel, 0, 0);
    LeaveRoomForButtons(*grid, *this);
    Edt->setEnabled(chosen == sbOther);
}

TSeparatorButton TTableToTextForm::Chosen() const
{
    for (size_t i = 0; i < SeparatorBtns.size(); ++i)
        if (SeparatorBtns[i]->isChecked())
            return TSeparatorButton(i);
    // Reached only if no button is checked, which the constructor prevents by checking one.
    return sbTabs;
}

void TTableToTextForm::RadBtnClick()
{
    // Enabled before the focus moves, and disabled again when another separator is clicked; its
    // text is kept for a return to "Other".
    Edt->setEnabled(Chosen() == sbOther);
    if (Edt->isEnabled())
        Edt->setFocus();
}

int32_t TTableToTextForm::Separator() const
{
    return TableToTextCode(Chosen(), Edt->text().toStdU16String());
}

// A blank character matters only while "Other" is chosen; with another button the edit may be
// empty.
void TTableToTextForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk && Chosen() == sbOther && Edt->text().isEmpty()) {
        SetModalResult(mrNone);
        ShowBlankValue(Edt);
    }
}

// The model is written only on Ok. Choosing to edit the template drops the counts typed so far,
// just as Cancel does.
TInsTableResult ShowInsertTableDialog(InsTableModel &model, const TableTemplateChoices &choices)
{
    TInsTableForm form(model, choices);
    const int result = form.exec();
    if (form.EditTemplateChosen())
        return TInsTableResult::EditTemplate;
    if (result != mrOk)
        return TInsTableResult::Cancel;
    model = form.Model();
    return TInsTableResult::Ok;
}

// The pair holds columns first, then rows.
std::optional<std::pair<int32_t, int32_t>> ShowSplitCellsDialog(int32_t columns, int32_t rows,
                                                                std::vector<SplitRowLoad> load)
{
    TSplitCellsForm form(columns, rows, std::move(load));
    if (form.exec() != mrOk)
        return std::nullopt;
    return std::pair{form.ColEdt->Value(), form.RowEdt->Value()};
}

// "Left" is the first button, so the flag is inverted on the way in and again on the way out: true
// leaves the second button unchecked and comes back as true.
std::optional<bool> ShowDeleteCellsDialog(bool left)
{
    TTwoChoiceCellsForm form(kDeleteCellsTexts, !left);
    if (form.exec() != mrOk)
        return std::nullopt;
    return !form.SecondChosen();
}

// Here "down" is the second button, so nothing is inverted, unlike in the delete dialog.
std::optional<bool> ShowInsertCellsDialog(bool down)
{
    TTwoChoiceCellsForm form(kInsertCellsTexts, down);
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.SecondChosen();
}

// An empty result means cancelled and is distinct from every separator code. The form outlives
// exec, so its controls can still be read afterwards.
std::optional<int32_t> ShowTableToTextDialog(int32_t stored)
{
    TTableToTextForm form(stored);
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.Separator();
}
