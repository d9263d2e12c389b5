#pragma once
// The "Save As eBook" form on screen, with its page margins dialog: the controls of
// TEbookForm, each handler passing straight to the model.
#include "forms/TFormEx.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TEbookForm;

class TEbookFormView : public TFormEx
{
public:
    TEbookFormView(TEbookForm &model, QWidget *owner);

    QLineEdit *TitleEdt = nullptr;
    QLineEdit *AuthorEdt = nullptr;
    QLineEdit *SubjectEdt = nullptr;
    QLineEdit *DescEdt = nullptr;
    QLineEdit *PubEdt = nullptr;
    QLineEdit *IdEdt = nullptr;
    QLineEdit *CoverageEdt = nullptr;
    QLineEdit *RightsEdt = nullptr;
    QLineEdit *PriceEdt = nullptr;
    QLineEdit *DateEdt = nullptr;
    QPlainTextEdit *CustomDataMemo = nullptr;
    QComboBox *CoverCmbBx = nullptr;
    QCheckBox *MargChkBx = nullptr;
    QPushButton *MargSetupBtn = nullptr;
    QComboBox *FntCmbBx = nullptr;
    QPushButton *EmbedExBtn = nullptr;
    QCheckBox *NoteContNumChkBx = nullptr;
    QCheckBox *EncloseNoteRefChkBx = nullptr;
    QCheckBox *ManLstChkBx = nullptr;
    QCheckBox *Limit300ChkBx = nullptr;
    QPushButton *PreviewBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    // Every option control read into the options; enabled and visible states set.
    void ControlChange();
    // The fields into the model and its checks; a failure is shown and focuses its control.
    bool TakeAndValidate();

private:
    void FillCovers();
    void CoverChosen(int index);
    void EditEmbedExceptions();

    TEbookForm &model_;
};

// The page margins dialog on the eBook margin settings; true on OK.
bool ShowEbookPageMarginsDialog(QWidget *owner);
