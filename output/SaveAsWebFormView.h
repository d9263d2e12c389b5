#pragma once
// The "Save As Web Page" form on screen: the controls of TSaveAsWebForm, each handler
// passing straight to the model.
#include "forms/TFormEx.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSaveAsWebForm;

class TSaveAsWebFormView : public TFormEx
{
public:
    TSaveAsWebFormView(TSaveAsWebForm &model, QWidget *owner);

    QLineEdit *TitleEdt = nullptr;
    QLineEdit *KeywordsEdt = nullptr;
    QLineEdit *AuthorEdt = nullptr;
    QCheckBox *SepFldrChkBx = nullptr;
    QLabel *BkPreviewImage = nullptr;
    QComboBox *BkColorCmbBx = nullptr;
    QLineEdit *PictEdit = nullptr;
    QPushButton *BrowsePictBtn = nullptr;
    QPushButton *ClearPictBtn = nullptr;
    QPushButton *PagePreviewBtn = nullptr;
    QPushButton *SaveBtn = nullptr;

    void UpdateWebPageForm();

private:
    void TakeFields();
    void PaintWebBackgroundPreview();

    TSaveAsWebForm &model_;
};
