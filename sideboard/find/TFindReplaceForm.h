#pragma once
// The floating Find/Replace dialog: a view of TFindReplaceModel with the control names of
// its form description. Searches run on the document the program hands in through
// FindTargets; the dialog itself reports nothing.
#include "forms/TFloatingNonModalForm.h"
#include "platform/ServiceSlot.h"
#include "sideboard/find/FindUi.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class QWidget;
class TDoc;

// What the dialog needs from the program: the document searched and the format commands
// of its two format bars (their dialogs come with the program's command set). Optional:
// the null object has no document and runs nothing.
class FindTargets
{
public:
    virtual ~FindTargets() = default;
    virtual TDoc *ActiveDocument() = 0;
    // Runs a command id of a format bar or "Symbols && Characters..."; false when the
    // program does not carry it yet.
    virtual bool RunFormatCommand(int32_t id) = 0;
    virtual void FocusDocument() {}
    // The symbol chooser at the code; the chosen character, or 0 when cancelled.
    virtual uint32_t ChooseCharacter(uint32_t) { return 0; }
};
ServiceSlot<FindTargets> &FindTargetsSlot();

class TFindReplaceForm : public TFloatingNonModalForm, public FindUi
{
public:
    explicit TFindReplaceForm(QWidget *owner);
    ~TFindReplaceForm() override;

    // The page: 0 Find, 1 Replace.
    void ShowFindReplaceDialog(int32_t page);
    void UpdateLayout(bool resize);
    void UpdateScopeCaption();
    // The boxes take the program's search texts (changed by the find panel or a saved
    // search).
    void ShowSettings();
    // Commands 3645-3648.
    void RunFindAction(int32_t action);
    // Commands 3670-3672: the box is inverted after a layout.
    void InvertOption(uint8_t bit);
    void ClearHistories();

    // FindUi.
    bool AskToContinue(const AnsiString &question, int32_t dontShowEntry) override;
    void Tell(const AnsiString &message) override;
    void ShowWithFocus(bool replaceBox) override;
    void SearchStarted() override;
    void SearchEnded() override;
    void Pump() override;
    bool Cancelled() const override { return cancelled_; }
    void FoundText() override;

    QComboBox *FindCmbBx = nullptr;
    QComboBox *ReplaceCmbBx = nullptr;
    QCheckBox *WholeWordsChkBx = nullptr;
    QCheckBox *MatchChkBx = nullptr;
    QCheckBox *WildcardChkBx = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class EscFilter;

    void CreateControls();
    void ControlChange(QObject *sender);
    void ReadControls();
    void FillHistories();
    void RunSearch(int32_t action);
    void TextEdited(QComboBox *box);

    QTabBar *PageControl = nullptr;
    QWidget *Panel = nullptr;
    QLabel *FindLbl = nullptr;
    QLabel *ReplaceLbl = nullptr;
    QCheckBox *FindFmtChkBx = nullptr;
    QCheckBox *RplcFmtChkBx = nullptr;
    QPushButton *FindNextBtn = nullptr;
    QPushButton *FindAllBtn = nullptr;
    QPushButton *RplcBtn = nullptr;
    QPushButton *RplcAllBtn = nullptr;
    QPushButton *MoreLessBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
    QFrame *OptPanel = nullptr;
    QLabel *DirectionLbl = nullptr;
    QComboBox *DirectionCmbBx = nullptr;
    QLabel *SearchScopeLbl = nullptr;
    QLabel *SearchScopeLbl2 = nullptr;
    QRadioButton *SelRadBtn = nullptr;
    QRadioButton *WholeDocRadBtn = nullptr;
    QToolButton *FindSymbolBtn = nullptr;
    QToolButton *ReplaceSymbolBtn = nullptr;
    QWidget *FindFormatBar = nullptr;
    QWidget *ReplaceFormatBar = nullptr;
    bool ready_ = false;
    bool shownOnce_ = false;
    bool cancelled_ = false;
    EscFilter *escFilter_ = nullptr;
};

// The program's one dialog, made on first use under owner.
TFindReplaceForm &GetFindReplaceForm(QWidget *owner = nullptr);
bool FindReplaceFormExists();
