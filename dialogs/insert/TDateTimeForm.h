#pragma once
// The Date & Time dialog (a language, one of its date or time formats, the default
// formats, the case formatting and whether the date updates itself) and the Edit
// Date/Time Format dialog (one format picture with a live preview). The rules live in
// DateTimeModel; these views show them.
#include "dialogs/insert/DateTimeModel.h"
#include "forms/TFormEx.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TDateTimeForm : public TFormEx
{
public:
    TDateTimeForm(const TDateTimeFormatInfo &settings, int32_t userLanguage, int32_t language,
                  QWidget *owner = nullptr);

    DateTimeModel &Model() { return model_; }

    QComboBox *LanguageBox;
    QTreeWidget *FormatList;
    QPushButton *DefaultDateBtn, *DefaultTimeBtn, *EditBtn, *RestoreBtn;
    QComboBox *CaseBox;
    QCheckBox *UpdateChkBx;

    void EditBtnClick();
    void RestoreBtnClick();
    void OKClick();

private:
    void FillFormats();
    void UpdateControls();

    DateTimeModel model_;
    bool updating_ = false;
};

class TEditDateFmtForm : public TFormEx
{
public:
    TEditDateFmtForm(const WideString &format, bool isTime, int32_t language,
                     QWidget *owner = nullptr);

    QLineEdit *FormatEdt;
    QLabel *PreviewLbl;

    void OKClick();

private:
    void UpdatePreview();

    int32_t language_;
};

// On OK stores the edited formats, the case formatting and "&Update automatically" in the
// program's settings and gives the chosen language (in-out: the language to preselect).
bool ShowDateTimeDialog(int32_t &language);
// Edits one format picture; whether OK was chosen.
bool EditDateTimeFormat(WideString &format, bool isTime, int32_t language);
