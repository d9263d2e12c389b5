#pragma once
// Page 8 of the Control Board: the find panel, a docked view of the program's search
// settings that searches the active, the selected-together or all open documents and
// lists every hit with its context (TFindPanelModel). Its refresher (RefreshFindPage)
// follows the settings the dialog or a saved search changed and rebuilds the results.
#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TDoc;
class THyperBox;
class FindUi;
struct THyperBoxHLink;

class TFindPanel : public QWidget
{
public:
    explicit TFindPanel(QWidget *parent = nullptr);

    QComboBox *ScopeCmbBx;
    QToolButton *OptionsBtn;
    QLabel *FindLbl;
    QComboBox *FindCmbBx;
    QToolButton *FindSymbolBtn;
    QToolButton *MoreLessBtn;
    QCheckBox *FindFmtChkBx;
    QWidget *FindFormatBar;
    QLabel *ReplaceLbl;
    QComboBox *ReplaceCmbBx;
    QToolButton *ReplaceSymbolBtn;
    QCheckBox *RplcFmtChkBx;
    QWidget *ReplaceFormatBar;
    QLabel *ResultsLbl;
    THyperBox *ResultsBox;
    QPushButton *SelectAllBtn;
    QPushButton *ReplaceAllBtn;

    // What the program lends the panel: its "FINDPANEL" menu, the interface that
    // searches report through, the document windows and the interface refresh.
    std::function<void(const QPoint &at)> OnOptionsMenu;
    std::function<FindUi &()> SearchUi;
    std::function<void(TDoc &)> ActivateDocument;
    std::function<void()> FocusDocument;
    std::function<void()> RequestUpdate;
    // The documents paint the hits only while the panel shows: they repaint as it comes and
    // goes.
    std::function<void()> ResultMarksShownChanged;

    void Refresh(TDoc &doc);
    void FocusFindBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateControls();
    void Connect();
    void FollowSettings();
    void FillScopes();
    void ShowResults(TDoc &doc);
    // Takes the first result line of the document now shown; true when it was another one.
    bool FollowShownDocument(TDoc &doc);
    void LinkClicked(const THyperBoxHLink &link);
    void PreviewHotLink();
    void EndPreview(TDoc &clicked);
    TDoc *DocumentAt(int32_t index) const;
    QString HitHint(int32_t documentIndex, int32_t hitIndex) const;

    bool events_ = true;
    bool sizeChanged_ = true;
    int32_t ownTop_ = 0;
    // The results box scrolls this copy of the shown document's first line, never the
    // document's own: a closed document would leave the box pointing at freed memory.
    int32_t documentTop_ = 0;
    // Compared only, never followed: the document may be closed since.
    const TDoc *shownDocument_ = nullptr;
    int32_t shownSerial_ = 0;
};

void RefreshFindPage(TFindPanel &page, TDoc &doc);
// The program's panel, null before the page was first shown.
TFindPanel *FindPanel();
