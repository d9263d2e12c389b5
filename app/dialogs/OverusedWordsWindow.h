#pragma once
// The Overused Words window (TOverusedWordsForm): a floating tool window that stays on top
// and works on the active document. Its " Repetitions " page finds the next or previous
// pair of related words within the minimum distance and selects both as a two-range
// selection; "Always Ignore" puts the found pair on the language's ignored pairs, and
// the language's word lists are edited from there. Its
// " Frequencies " page lists the words and phrases of the document by frequency and
// selects the occurrences of an item. Its "Overlong Sentences" page selects the next or previous
// sentence of at least the set number of words.
#include "forms/TFloatingNonModalForm.h"
#include "proofing/overused/FrequencyList.h"
#include "proofing/overused/OverusedWordLists.h"
#include "proofing/overused/RepetitionSearch.h"

class QCheckBox;
class TDoc;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;

// The window's pages in their order.
enum class OverusedWordsPage
{
    Repetitions,
    Frequencies,
    OverlongSentences
};

class TOverusedWordsForm : public TFloatingNonModalForm
{
public:
    explicit TOverusedWordsForm(QWidget *owner = nullptr);

    // Showing the Frequencies page counts the active document's words.
    void ShowPage(OverusedWordsPage page);

    QTabWidget *Pages;
    QSpinBox *MinDistanceEdt;
    QCheckBox *InflectedChkBx;
    QCheckBox *HomophonesChkBx;
    QPushButton *PrevBtn;
    QPushButton *NextBtn;
    QPushButton *IgnoreBtn;
    // The language's word lists, each edited in the string-list editor.
    QPushButton *IgnoredPairsBtn;
    QPushButton *InflectedCustomBtn;
    QPushButton *HomophonesCustomBtn;
    QPushButton *UnwantedBtn;
    QPushButton *CloseBtn;
    QSpinBox *SentSizeEdt;
    QPushButton *OverlongPrevBtn;
    QPushButton *OverlongNextBtn;
    // The Frequencies page: the six toggles, the list (or the aborted panel) and the
    // occurrence buttons.
    QToolButton *SortAlphaBtn;
    QToolButton *SortCountBtn;
    QToolButton *UnwantedFirstBtn;
    QToolButton *GroupBtn;
    QToolButton *NumeralsBtn;
    QToolButton *PhrasesBtn;
    QStackedWidget *FreqPanels;
    QListWidget *FreqLstBx;
    QPushButton *ResumeBtn;
    QPushButton *PrevOccurrenceBtn;
    QPushButton *NextOccurrenceBtn;
    QPushButton *AllOccurrencesBtn;
    QPushButton *AddUnwantedBtn;
    QPushButton *RemoveUnwantedBtn;

    // Lists the active document's words again while the Frequencies page shows.
    void RefreshFrequencies();
    const std::vector<TFrequencyItem> &FrequencyItems() const { return frequencyItems_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void Search(bool forward);
    void SearchOverlong(bool forward);
    QWidget *OverlongPage();
    QWidget *FrequenciesPage();
    QWidget *FrequencyToggles();
    void ConnectFrequencyPage();
    void SetFrequencyFlags(int32_t bits, bool on);
    // The toggles as the options' bits are.
    void ShowFrequencyFlags();
    void FillFrequencyList(const WideString &previous);
    const TFrequencyItem *HighlightedItem() const;
    void SelectOccurrence(bool forward);
    void SelectAllOccurrences();
    void SendFrequenciesToClipboard();
    // The highlighted item's words join or leave the unwanted words of the language, and
    // every open document's count follows.
    void ChangeUnwanted(bool unwanted);
    void AlwaysIgnore();
    // Edits the list of the active document's language.
    void EditWordList(OverusedWordList list);
    void StoreOptions();

    std::optional<TRepetition> found_;
    int32_t foundLanguage_ = 0;
    WideString foundWords_[2];
    std::vector<TFrequencyItem> frequencyItems_;
};

// Selects the ranges as one selection, the caret at the end of the last, and shows them.
void SelectRanges(TDoc &doc, const std::vector<TTextRange> &ranges);

// Creates the window once and shows it.
TOverusedWordsForm &ShowOverusedWordsWindow();
