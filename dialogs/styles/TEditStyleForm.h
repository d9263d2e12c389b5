#pragma once
// The style editor ("New Style", "Edit Style"): the name, base and next-paragraph styles,
// hot key and formats of one style. The rules live in StyleEditModel; this view shows them.
#include "dialogs/styles/StyleEditModel.h"
#include "forms/TFormEx.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TDoc;
class THotKeyEdit;

class TEditStyleForm : public TFormEx
{
public:
    TEditStyleForm(TDoc &doc, const TStyleList &list, int32_t index, TStyle &style, bool isNew,
                   QWidget *owner = nullptr);

    StyleEditModel &Model() { return model_; }

    QLineEdit *NameEdt;
    QComboBox *BaseCmbBx, *NextCmbBx;
    THotKeyEdit *HotKeyEdt = nullptr;
    QLabel *DescriptionLbl;

private:
    void FillStyleBox(QComboBox *box, const std::vector<TStyleChoice> &choices, int32_t value);
    void FontBtnClick();
    void ParagraphBtnClick();
    void TabsBtnClick();
    void BordersBtnClick();
    void ListBtnClick();
    void UpdateDescription();
    void OKClick();

    TDoc &doc_;
    const TStyleList &list_;
    StyleEditModel model_;
};

// Edits style, a copy of list[index] (or of a new style appended to it). Cancel also puts
// back the document's list definitions that the List button changed. Whether OK was chosen.
bool ShowEditStyleDialog(TDoc &doc, const TStyleList &list, int32_t index, TStyle &style,
                         bool isNew);
