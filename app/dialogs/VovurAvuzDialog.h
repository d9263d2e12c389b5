#pragma once
// Tools > Vovur Avuz...: the completion list of the selection's language in the string-list
// editor, with the completion options below the list.
#include "proofing/completion/VovurAvuzOptionsModel.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QSpinBox;
class TDoc;
class TSpellchecker;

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

// What the dialog asks of the spelling commands: the checker of the selection's language
// (none, after saying why, when it has none), whether the as-you-type check is on and
// switching it on, and dropping the note that the check had switched completion off.
struct VovurAvuzSpelling
{
    std::function<TSpellchecker *(TDoc &)> checkerFor;
    std::function<bool()> checkingAsYouType;
    std::function<void()> switchCheckingOn;
    std::function<void()> forgetCompletionOffNote;
};

void VovurAvuzDialog(TDoc &doc, const VovurAvuzSpelling &spelling);
