#pragma once
// "Font Sizes": the list of sizes the font boxes offer, in half-points, ascending and
// never empty, edited on a copy that OK writes back.
#include "forms/TStdDlgForm.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;
class TValEdit;

class FontSizesModel
{
public:
    explicit FontSizesModel(std::vector<int32_t> halfPoints);

    // 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48 and 72 points.
    static const std::vector<int32_t> &DefaultSizes();

    const std::vector<int32_t> &Sizes() const { return sizes_; }
    int32_t Selected() const { return selected_; }
    void Select(int32_t index);
    // A size in tenths of a point, as half-points (cut to the half point below); one
    // already listed is only selected.
    void Add(int32_t tenths);
    // The selected entry goes, the next (or the last) is selected; false when it is the
    // only one left.
    bool Remove();
    void RestoreDefault();
    bool RestoreEnabled() const { return sizes_ != DefaultSizes(); }

private:
    std::vector<int32_t> sizes_;
    int32_t selected_ = 0;
};

class TFontSizesForm : public TStdDlgForm
{
public:
    explicit TFontSizesForm(std::vector<int32_t> halfPoints, QWidget *owner = nullptr);

    QListWidget *LstBx;
    TValEdit *UpDnEdt;
    QPushButton *AddBtn;
    QPushButton *DelBtn;
    QPushButton *RestoreBtn;

    FontSizesModel &Model() { return model_; }
    void AddBtnClick();
    void DelBtnClick();
    void RestoreBtnClick();

private:
    void Fill();

    FontSizesModel model_;
    bool updating_ = false;
};

// Runs "Font Sizes" on the list; true on OK, which replaces the list.
bool ShowFontSizesDialog(std::vector<int32_t> &halfPoints);
