#pragma once
// The "Font Format" dialog: two pages ("Font", "Spacing") over the rules of
// TFontFormatModel, a sample painted as the document would paint it, and "&Default...",
// "Copy" and "Paste" beside OK and Cancel. Every change goes to the model and the whole
// form is filled again from it.
#include "dialogs/format/FontFormatModel.h"
#include "dialogs/format/TFormatDialogForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TColorPalComboBox;
class TUpDownEdit;
class TValEdit;
class UnderlineStyleBox;

class TFontFormatForm : public TFormatDialogForm
{
public:
    TFontFormatForm(const TCharAttrs &attrs, int32_t flags, int32_t helpContext,
                    QWidget *owner = nullptr);

    TFontFormatModel &Model() { return model_; }
    const QImage &PreviewImage() const { return preview_; }
    // The sample's middle text.
    const WideString &PreviewText() const { return previewText_; }

    QLineEdit *FontEdt;
    QListWidget *FontLstBx;
    TValEdit *FontSizeEdt;
    QListWidget *FontSizeLstBx;
    TColorPalComboBox *ColorCmbBx;
    TColorPalComboBox *HiliteCmbBx;
    UnderlineStyleBox *UStyleCmbBx;
    TColorPalComboBox *UColorCmbBx;
    QCheckBox *Checks[kFontCheckCount];
    TUpDownEdit *CharScaleUpDnEdt;
    QComboBox *IntervalTypeCmbBx;
    TUpDownEdit *IntervalValUpDnEdt;
    QComboBox *LocatTypeCmbBx;
    TUpDownEdit *LocatValUpDnEdt;
    QCheckBox *KernChkBx;
    TValEdit *KernEdt;
    QWidget *PreviewPnl;

    // Fills every control from the model and paints the sample again.
    void Fill() override;

protected:
    bool ValidateAll() override;
    void DefaultClick() override;
    void CopyClick() override;
    void PasteClick() override;

private:
    QWidget *MakeFontPage();
    QWidget *MakeSpacingPage();
    QWidget *MakeEffects();
    TValEdit *MakeAttrEdit(TValEdit *edit, TCharAttr attr);
    TColorPalComboBox *MakeColorBox(TCharAttr attr, const char *name);
    void OfferClear(QWidget *control, TCharAttr attr);
    void FillFontList();
    void FillSizeList();
    void FillFont();
    void FillColors();
    void FillChecks();
    void FillSpacing();
    void FillEdit(TValEdit &edit, TCharAttr attr);
    void FontTyped();
    void FontClicked();
    void SizeClicked();
    void CheckClicked(int box);
    void KerningClicked();
    void PaintPreview();

    TFontFormatModel model_;
    WideString previewText_;
    QImage preview_;
};

// The sample text a caller sets just before showing the dialog; cleared when it ends.
void SetFontPreviewText(const WideString &text);
