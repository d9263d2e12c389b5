#pragma once
// Tools > Vovur Avuz...: the completion list of the selection's language in the string-list
// editor, with the completion options below the list.
#include "proofing/VovurAvuzOptionsModel.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;
class TDoc;

// The options page the editor gets below its list, a view over the model.
class TVovurAvuzOptionsPage : public QWidget
{
public:
    // askSpellcheck: asks whether to switch the as-you-type check on.
    TVovurAvuzOptionsPage(VovurAvuzOptionsModel &model, std::function<bool()> askSpellcheck,
                          QWidget *parent = nullptr);

    QCheckBox *EnableChkBx;
    QCheckBox *CollectChkBx;
    QCheckBox *ExcludeChkBx;
    QSpinBox *LongerBySpin;

private:
    void ShowState();

    VovurAvuzOptionsModel &model_;
};

void VovurAvuzDialog(TDoc &doc);
