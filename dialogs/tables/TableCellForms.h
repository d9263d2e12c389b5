#pragma once
// The small dialogs of the table commands: Insert Table (also Convert Text to Table),
// Split Cells, Delete Cells, Insert Cells and Convert Table to Text. Their rules live in
// InsTableModel and beside it; these views show them and check OK.
#include "dialogs/tables/InsTableModel.h"
#include "forms/TStdDlgForm.h"

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QWidget;
class TUpDownEdit;

// The Insert Table dialog's outcome besides OK: "Default Properties" > "Edit".
enum class TInsTableResult
{
    Cancel,
    Ok,
    EditTemplate,
};

// The table template as Insert Table offers it.
struct TableTemplateChoices
{
    bool DefaultEnabled = true;  // not when the document is the template itself
    bool RestoreEnabled = false; // the template file exists
    // Closes the template when open and deletes its file.
    std::function<void()> Restore;
};

class TInsTableForm : public TStdDlgForm
{
public:
    TInsTableForm(InsTableModel model, TableTemplateChoices choices, QWidget *owner = nullptr);

    InsTableModel &Model() { return model_; }
    bool EditTemplateChosen() const { return editTemplate_; }

    QWidget *SeparatePanel, *SizePanel;
    std::array<QRadioButton *, 4> SeparatorBtns{}; // ParRadBtn, TabRadBtn, CommaRadBtn, OtherRadBtn
    QLineEdit *OtherEdt;
    TUpDownEdit *ColEdt, *RowEdt;
    QToolButton *DefBtn;
    QMenu *DefPopupMenu;

    void ButtonClick(QObject *sender, int32_t index) override;
    void DefMenuItem1Click();
    void DefMenuItem2Click();

private:
    void ControlChange(QObject *sender);
    void UpdateControls(QObject *sender);

    InsTableModel model_;
    TableTemplateChoices choices_;
    bool editTemplate_ = false;
    bool changesAllowed_ = false;
};

class TSplitCellsForm : public TStdDlgForm
{
public:
    TSplitCellsForm(int32_t columns, int32_t rows, std::vector<SplitRowLoad> load,
                    QWidget *owner = nullptr);
    void ButtonClick(QObject *sender, int32_t index) override;

    TUpDownEdit *ColEdt, *RowEdt;

private:
    std::vector<SplitRowLoad> load_;
};

// The form, caption and buttons of a two-choice cells dialog.
struct TwoCellChoices
{
    const char *FormName, *Caption, *First, *FirstName, *Second, *SecondName;
};
constexpr TwoCellChoices kDeleteCellsTexts{"TDelCellsForm", "Delete Cells",    "Shift cells &left",
                                           "LeftRadBtn",    "Shift cells &up", "UpRadBtn"};
constexpr TwoCellChoices kInsertCellsTexts{"TInsCellsForm",      "Insert Cells",
                                           "Shift cells &right", "RightRadBtn",
                                           "Shift cells &down",  "DnRadBtn"};

// Delete Cells and Insert Cells: two choices, the second one preselected or not.
class TTwoChoiceCellsForm : public TStdDlgForm
{
public:
    TTwoChoiceCellsForm(const TwoCellChoices &texts, bool secondChosen, QWidget *owner = nullptr);
    bool SecondChosen() const;

    QRadioButton *FirstRadBtn, *SecondRadBtn;
};

class TTableToTextForm : public TStdDlgForm
{
public:
    explicit TTableToTextForm(int32_t stored, QWidget *owner = nullptr);
    void ButtonClick(QObject *sender, int32_t index) override;
    void RadBtnClick();
    // The separator code to remember and use.
    int32_t Separator() const;

    std::array<QRadioButton *, 4> SeparatorBtns{};
    QLineEdit *Edt;

private:
    TSeparatorButton Chosen() const;
};

// Each shows its dialog modally; nothing on Cancel.
TInsTableResult ShowInsertTableDialog(InsTableModel &model, const TableTemplateChoices &choices);
std::optional<std::pair<int32_t, int32_t>> ShowSplitCellsDialog(int32_t columns, int32_t rows,
                                                                std::vector<SplitRowLoad> load);
// True for "Shift cells &left".
std::optional<bool> ShowDeleteCellsDialog(bool left);
// True for "Shift cells &down".
std::optional<bool> ShowInsertCellsDialog(bool down);
std::optional<int32_t> ShowTableToTextDialog(int32_t stored);
