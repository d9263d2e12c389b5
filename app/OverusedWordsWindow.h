#pragma once
// The Overused Words window (TOverusedWordsForm): a floating tool window that stays on top
// and works on the active document. Its " Repetitions " page finds the next or previous
// pair of related words within the minimum distance and selects both as a two-range
// selection; "Always Ignore" puts the found pair on the language's ignored pairs. Its
// "Overlong Sentences" page selects the next or previous sentence of at least the set
// number of words.
#include "forms/TFloatingNonModalForm.h"
#include "proofing/RepetitionSearch.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TOverusedWordsForm : public TFloatingNonModalForm
{
public:
    explicit TOverusedWordsForm(QWidget *owner = nullptr);

    QTabWidget *Pages;
    QSpinBox *MinDistanceEdt;
    QCheckBox *InflectedChkBx;
    QCheckBox *HomophonesChkBx;
    QPushButton *PrevBtn;
    QPushButton *NextBtn;
    QPushButton *IgnoreBtn;
    QPushButton *CloseBtn;
    QSpinBox *SentSizeEdt;
    QPushButton *OverlongPrevBtn;
    QPushButton *OverlongNextBtn;

private:
    void Search(bool forward);
    void SearchOverlong(bool forward);
    QWidget *OverlongPage();
    void AlwaysIgnore();
    void StoreOptions();

    std::optional<TRepetition> found_;
    int32_t foundLanguage_ = 0;
    WideString foundWords_[2];
};

// Creates the window once and shows it.
TOverusedWordsForm &ShowOverusedWordsWindow();
