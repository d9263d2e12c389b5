#pragma once
// The Bullets and Numbering dialog: the view of TListFormModel. Its preview, bullet box
// and gallery box draw with the list preview painter; the gallery commands are buttons
// beside the gallery box.
#include "forms/TStdDlgForm.h"
#include "sideboard/lists/DrawListPreview.h"
#include "sideboard/lists/ListGalleryCommandTarget.h"
#include "sideboard/lists/TListFormModel.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class TLevelTextEdit;
class TUpDownEdit;

// While it is open it runs the gallery's commands the command manager hands it.
class TListForm : public TStdDlgForm, private ListGalleryCommandTarget
{
public:
    TListForm(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input,
              const WideString &caption, QWidget *owner = nullptr);
    ~TListForm() override;

    TListFormModel &Model() { return model_; }
    TGenerateListPreviewOptions PreviewOptions;

    QWidget *PreviewPntBx;
    QTabBar *TabCtrl1;
    QWidget *LvlPanel;
    QListWidget *LvlLstBx;
    QWidget *LvlTypePanel;
    QRadioButton *BulLvlRadBtn;
    QRadioButton *NumLvlRadBtn;
    QWidget *BulLvlPanel;
    QWidget *BulPntBx;
    QPushButton *BulSymbolBtn;
    QPushButton *BulFntBtn;
    QPushButton *BulPicBtn;
    QPushButton *BulPicSizeBtn;
    QComboBox *FollowBulCmbBx;
    TUpDownEdit *IndentBulUpDnEdt;
    TUpDownEdit *IndentTextUpDnEdt;
    QWidget *NumLvlPanel;
    QComboBox *NumStyleCmbBx;
    QPushButton *NumFntBtn;
    TUpDownEdit *StartAtUpDnEdt;
    QLabel *LvlTxtLbl;
    TLevelTextEdit *LevelTextEdit;
    QLabel *PrevLvlNumLbl;
    QComboBox *PrevLvlNumCmbBx;
    QComboBox *FollowNumCmbBx;
    QCheckBox *RestartChkBx;
    QCheckBox *LegalNumChkBx;
    QComboBox *NumAlignCmbBx;
    TUpDownEdit *NumAlignUpDnEdt;
    TUpDownEdit *IndentParTextUpDnEdt;
    QWidget *NoListPanel;
    QLabel *NoListLbl;
    QTabBar *TabCtrl2;
    QListWidget *LstBx;
    QLabel *StyleHintLbl;
    QLabel *ApplyLbl;
    QComboBox *ApplyCmbBx;

    void ButtonClick(QObject *sender, int32_t index) override;

    // The gallery box's item, with its layout record when given.
    void DrawGalleryItem(int32_t item, QImage &image, TListPreviewLayout *layout);
    TListPreviewLayout &GalleryLayout(int32_t item);
    // What the preview box drew last.
    const TListPreviewLayout &PreviewLayout() const { return previewLayout_; }

private:
    QWidget *MakeBulletPanel();
    QWidget *MakeNumberPanel();
    QWidget *MakeGalleryHalf();
    void FillControls();
    void FillLevelControls();
    void FillGallery();
    void RefreshCommandStates();
    void ControlChange(QObject *sender);
    void TabCtrl1Change(int index);
    bool GalleryCommandEnabled(TCommandId id) override { return model_.CommandEnabled(id); }
    void RunGalleryCommand(TCommandId id) override;
    void NotAvailableUnless(QPushButton *button, bool available);
    void DrawPreview(QImage &image, TListPreviewLayout *layout);
    void BulSymbolBtnClick();
    void FntBtnClick();
    void BulPicBtnClick();
    void BulPicSizeBtnClick();
    bool ShownNumbersValid();
    void Repaint();

    TListFormModel model_;
    bool ready_ = false;
    std::vector<std::pair<TCommandId, QToolButton *>> galleryButtons_;
    std::vector<std::pair<TCommandId, QToolButton *>> styleButtons_;
    QToolButton *addButton_ = nullptr;
    TListPreviewLayout previewLayout_{};
    std::vector<TListPreviewLayout> galleryLayouts_;
    ScopedService<ListGalleryCommandTarget> commandTarget_{ListGalleryCommandTargetSlot(), *this};
};

// Runs the dialog; true on OK with the result filled.
bool ShowListFormatDialog(TListGallery &gallery, TDoc &listDoc, const TListFormInput &input,
                          const WideString &caption, TListFormResult &result,
                          const TGenerateListPreviewOptions &preview = {});
