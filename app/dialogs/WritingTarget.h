#pragma once
// The Writing Target dialog (TTargetForm): an amount of text to add to the document, in
// characters without or with spaces or in words, tracked by the status bar. The model
// holds the rules: the edit and the list only while the box is checked, the amount
// within its range, and the base from which progress counts, which starts afresh for a
// new target or another kind but stays when only the amount changes.
#include "forms/TStdDlgForm.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class TDoc;
class TUpDownEdit;

constexpr int32_t kMinWritingTarget = 10;
constexpr int32_t kMaxWritingTarget = 1000000;

struct TWritingTargetFields
{
    int32_t amount = 0; // 0: no target
    int32_t kind = 0;
    int32_t base = 0;
    bool operator==(const TWritingTargetFields &) const = default;
};

class TWritingTargetModel
{
public:
    // The document's target, or the defaults for the next one when it has none.
    TWritingTargetModel(const TWritingTargetFields &current, int32_t defaultAmount,
                        int32_t defaultKind);

    bool Checked = false;
    int32_t Amount = 0;
    int32_t Kind = 0;

    bool EditEnabled() const { return Checked; }
    bool AmountValid() const;
    // Progress counts from a new base for a new target or another kind.
    bool RestartsProgress() const;
    // The fields to store; countNow gives the document's count of a kind now.
    TWritingTargetFields Result(const std::function<int32_t(int32_t kind)> &countNow) const;

private:
    TWritingTargetFields current_;
};

class TTargetForm : public TStdDlgForm
{
public:
    explicit TTargetForm(TWritingTargetModel &model, QWidget *owner = nullptr);

    QCheckBox *ChkBx;
    TUpDownEdit *Edt;
    QComboBox *CmbBx;
    QLabel *A;

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    void ChkBxClick();

    TWritingTargetModel &model_;
};

// Panel 13's dialog for the document; a reached target is cleared first. On OK the
// target and its kind are stored in the document and as the defaults.
void RunWritingTargetDialog(TDoc &doc);
