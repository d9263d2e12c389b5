#pragma once
// The Table Properties dialog: the table, row, column, cell, borders and shading pages
// over TablePropsModel. Width edits apply late (when another control changes, the mouse
// enters another border region, or before OK), so a width typed digit by digit is not
// redistributed at every keystroke.
#include "dialogs/tables/TablePropsModel.h"
#include "forms/TStdDlgForm.h"

#include <QElapsedTimer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TColorPalComboBox;
class TValEdit;

class TTablePropsForm : public TStdDlgForm
{
public:
    // saveAsDefault: writes the working rows as the template of new tables; none disables
    // "Default...".
    TTablePropsForm(TablePropsSource source,
                    std::function<bool(const std::vector<TTableRow> &)> saveAsDefault,
                    QWidget *owner = nullptr);

    TablePropsModel &Model() { return model_; }

    QTabWidget *Pages;
    TValEdit *TableWidthEdt, *LeftIndentEdt;
    QComboBox *TableWidthCmbBx;
    std::array<QRadioButton *, 3> TableAlignBtns{}; // TableLAlignRadBtn, C, R
    std::array<TValEdit *, 4> DefMarginEdts{};      // DefLMarginEdt, T, R, B
    QPushButton *PrevRowBtn, *NextRowBtn, *PrevColBtn, *NextColBtn;
    QLabel *RowLbl, *ColLbl;
    QCheckBox *RowHeightChkBx, *CantSplitChkBx, *HeaderRowChkBx, *SameAsTableChkBx;
    QComboBox *RowHeightCmbBx, *ColWidthCmbBx, *CellWidthCmbBx;
    TValEdit *RowHeightEdt, *ColWidthEdt, *CellWidthEdt;
    std::array<QRadioButton *, 3> CellAlignBtns{}; // CellTAlignRadBtn, C, B
    std::array<TValEdit *, 4> CellMarginEdts{};    // CellLMarginEdt, T, R, B
    QComboBox *BorderCmbBx, *BorderWidthCmbBx, *ShadingCmbBx;
    TColorPalComboBox *BorderColorCmbBx, *ShadingColorCmbBx;
    QWidget *BorderPaintBox;
    std::array<QToolButton *, 4> BorderBtns{}; // remove all, inside, outside, all
    QPushButton *DefBtn;

    void ButtonClick(QObject *sender, int32_t index) override;
    void ControlChange(QObject *sender);
    void UpdateControls(QObject *sender);
    void DefBtnClick();

    // The border preview's mouse, in its own coordinates.
    void BorderPaintBoxMouseMove(QPoint point);
    void BorderPaintBoxMouseDown();
    void BorderPaintBoxClick(QPoint point);
    void BorderPaintBoxMenu(QPoint point);
    int HoveredRegion() const { return hovered_; }
    const std::array<QRect, kBorderRegionCount> &HitRects() const { return hitRects_; }
    const BorderRegions &Regions() const { return regions_; }
    QRect PreviewTable() const;

private:
    void AddWidthRow(QGridLayout &grid, const char *caption, TValEdit *edit, QComboBox *kind,
                     int row = 0);
    void AddStepper(QGridLayout &grid, const std::array<const char *, 3> &names,
                    QPushButton *&previous, QLabel *&label, QPushButton *&next);
    QGroupBox *AlignmentGroup(const char *title, const std::array<QRadioButton *, 3> &buttons);
    QGroupBox *MarginsGroup(const char *title, const char *const (&names)[4],
                            std::array<TValEdit *, 4> &edits, QCheckBox *check);
    QWidget *MakeTablePage();
    QWidget *MakeRowPage();
    QWidget *MakeColumnPage();
    QWidget *MakeCellPage();
    QWidget *MakeBordersPage();
    QWidget *MakeShadingPage();
    void ApplyPendingWidth();
    void ApplyWidth(TValEdit *edit);
    void ShowWidthEdit(TValEdit *edit, QComboBox *kind, const GatheredCells &cells);
    void UpdateTablePage(QObject *sender);
    void UpdateRowPage(QObject *sender);
    void UpdateCellPages(QObject *sender);
    void UpdateBorders();
    int BorderChoice() const;
    int ShadingChoice() const;
    TBorderLine ChosenLine() const;
    void RefillScopes();
    bool ValidateChanged();

    TablePropsModel model_;
    std::function<bool(const std::vector<TTableRow> &)> saveAsDefault_;
    TValEdit *pending_ = nullptr;
    std::vector<QObject *> changed_;
    BorderRegions regions_{};
    std::array<QRect, kBorderRegionCount> hitRects_{};
    int hovered_ = kNoRegion;
    int previewRows_ = 1, previewColumns_ = 1;
    bool widthChosen_ = false;
    QElapsedTimer pressed_;
    bool updating_ = false;
};

// Shows the dialog over source; the working rows on OK, nothing on Cancel.
std::optional<std::vector<TTableRow>>
ShowTablePropertiesDialog(TablePropsSource source,
                          std::function<bool(const std::vector<TTableRow> &)> saveAsDefault);
