#pragma once
// The two zoom dialogs. "Default Zoom" edits the zoom newly opened documents take (0 none,
// 10-500 a percentage, -1 page width, -2 text width, -3 whole pages, -4 two pages) on a copy
// written back on OK. "Zoom" changes the current document's zoom at once through the zoom
// command and puts the old zoom back on Cancel.
#include "forms/TStdDlgForm.h"

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QRadioButton;
class TDoc;
class TValEdit;

constexpr int32_t kMinZoomPercent = 10;
constexpr int32_t kMaxZoomPercent = 500;
constexpr int32_t kZoomRadioCount = 7;
// The value of each radio button: "&200%", "&100%", "&75%", then the page arrangements.
constexpr std::array<int32_t, kZoomRadioCount> kDefaultZoomOfRadio = {200, 100, 75, -1, -2, -3, -4};

class DefaultZoomModel
{
public:
    explicit DefaultZoomModel(int32_t value) : value_(value) {}

    int32_t Value() const { return value_; }
    bool Ticked() const { return value_ != 0; }
    // Ticking sets 100, unticking 0.
    void SetTicked(bool ticked);
    void SetPercent(int32_t percent);
    void ChooseRadio(int32_t radio);
    // The radio button matching the value, or -1.
    int32_t CheckedRadio() const;
    // The edit shows a positive value, else 100 in its blank state.
    int32_t EditValue() const { return value_ > 0 ? value_ : 100; }
    bool EditBlank() const { return value_ <= 0; }

private:
    int32_t value_;
};

class TDefZoomForm : public TStdDlgForm
{
public:
    explicit TDefZoomForm(int32_t value, QWidget *owner = nullptr);

    QCheckBox *ChkBx;
    TValEdit *Edt;
    std::array<QRadioButton *, kZoomRadioCount> Radios{};

    DefaultZoomModel &Model() { return model_; }
    void ControlChange(QObject *sender);
    void ButtonClick(QObject *sender, int32_t index) override;

private:
    void Fill();

    DefaultZoomModel model_;
    bool updating_ = false;
};

// Runs "Default Zoom" on the value; OK writes it back.
void ShowDefaultZoomDialog(int32_t &defaultZoom);

// The Zoom dialog's rules over a document: every choice is applied at once through apply
// (a percentage and a zoom kind), and the controls follow the document.
class ZoomDialogModel
{
public:
    using Apply = std::function<void(int32_t percent, int32_t kind)>;
    ZoomDialogModel(TDoc &doc, Apply apply);

    int32_t Percent() const;
    int32_t Kind() const;
    // Page width, whole pages and two pages need pages; text width is the window's in the
    // wrapped draft view.
    bool RadioEnabled(int32_t radio) const;
    // The kind buttons match the kind; a percentage button only kind 0 with its percentage.
    int32_t CheckedRadio() const;
    void ChooseRadio(int32_t radio);
    void SetPercent(int32_t percent);
    // Cancel: the zoom the document had when the dialog opened.
    void Restore();

private:
    TDoc &doc_;
    Apply apply_;
    int32_t startPercent_;
    int32_t startKind_;
};

class TZoomForm : public TStdDlgForm
{
public:
    TZoomForm(TDoc &doc, ZoomDialogModel::Apply apply, QWidget *owner = nullptr);

    TValEdit *Edt;
    std::array<QRadioButton *, kZoomRadioCount> Radios{};

    ZoomDialogModel &Model() { return model_; }
    void ControlChange(QObject *sender);
    void DefBtnClick();
    void ButtonClick(QObject *sender, int32_t index) override;

    // "&Default..." edits the program's default zoom through this.
    std::function<void()> OnDefault;

private:
    void Fill();

    ZoomDialogModel model_;
    bool updating_ = false;
};

// Runs "Zoom" on the document; apply carries out the zoom command.
void ShowZoomDialog(TDoc &doc, const ZoomDialogModel::Apply &apply,
                    const std::function<void()> &editDefault);
