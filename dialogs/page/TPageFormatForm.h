#pragma once
// The Page Settings dialog: margins, paper and page options of the chosen sections with a
// thumbnail of the page, and the part of the document they apply to. The rules live in
// PageFormatModel; this view shows its controls.
#include "dialogs/page/PageFormatModel.h"
#include "forms/TFormEx.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDoc;
class TUpDownEdit;

// Two modes a caller sets around the call fix the scope: the options dialog edits the
// default template's page ("Whole document" only), the Sections panel one section ("This
// section" only). Either disables the Apply to box.
enum TPageSettingsScopeMode : uint8_t
{
    psmChoices = 0,
    psmDefaultTemplate,
    psmThisSection,
};
// Returns the previous mode.
TPageSettingsScopeMode SetPageSettingsScopeMode(TPageSettingsScopeMode mode);

class TPageFormatForm : public TFormEx
{
public:
    TPageFormatForm(TDoc &doc, const TPageSetup &setup, QWidget *owner = nullptr);
    ~TPageFormatForm() override;

    PageFormatModel &Model() { return model_; }
    int32_t ApplyToChoice() const;

    QTabWidget *PgCtrl;
    std::array<TUpDownEdit *, kPageFormatEditCount> Edits{};
    std::array<QCheckBox *, kPageFormatCheckCount> ChkBxs{};
    QLabel *LeftLbl, *RightLbl;
    QComboBox *PaperCmbBx;
    QRadioButton *PortraitBtn, *LandscapeBtn;
    QLabel *PortraitImg, *LandscapeImg;
    QPushButton *CopyBtn, *PasteBtn, *LineNumBtn;
    QComboBox *ApplyToCmbBx;
    QLabel *PreviewImg;

    void DefaultClick();
    void OKClick();

private:
    void BuildMarginsPage(QWidget *page);
    void BuildPaperPage(QWidget *page);
    void BuildLayoutPage(QWidget *page);
    void FillApplyTo();
    void ControlChange(QWidget *sender);
    void UpdateControls(QWidget *sender);
    void PaintPreview();

    TDoc &doc_;
    PageFormatModel model_;
    bool changesAllowed_ = false;
};

// Edits setup, a copy of the caller's record, which OK writes back with the chosen scope
// (0 whole document, 3 this section, 4 selected sections). Whether OK was chosen.
bool ShowPageSettingsDialog(TDoc &doc, TPageSetup &setup, int32_t &scope);
// The tab page the next dialog opens on (0 margins, 1 paper, 2 layout).
void SetPageSettingsTab(int32_t page);
