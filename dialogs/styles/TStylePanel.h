#pragma once
// Page 4 of the Control Board: the active document's styles as a list of previews (each
// name drawn in its style's format) or as a tree by base style. A double click applies the
// chosen style to the selection; dropping one style on another in the tree re-bases it.
// The chosen style and the list's top row are kept in each document.
#include "platform/StringTypes.h"

#include <QWidget>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class StyleDropTree;
class TDoc;

class TStylePanel : public QWidget
{
public:
    explicit TStylePanel(QWidget *parent = nullptr);

    // Shows the document's styles, choosing the one the document remembers, else the
    // caret paragraph's.
    void Refresh(TDoc &doc);
    TDoc *Document() const;
    // The chosen style's index in the document's list, -1 for none.
    int32_t ChosenStyle() const;
    bool TreeShown() const;

    std::function<void(int32_t)> ExecuteCommand;

    QLabel *CaptionLbl;
    QRadioButton *TreeBtn, *ListBtn;
    QListWidget *ListVw;
    StyleDropTree *TreeVw;
    QCheckBox *PopupChk;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the views show of each style: name, base and hot key.
    using Signature = std::vector<std::tuple<WideString, int32_t, uint32_t>>;

    void Fill(TDoc &doc);
    void ShowChoice(TDoc &doc);
    void ViewBtnClick();
    void Choose(int32_t style);
    void UpdateHints();
    void LayOut();

    int32_t docSerial_ = 0;
    Signature shown_;
    std::set<WideString> expanded_;
    bool filling_ = false;
};

// The refresher of the page.
void RefreshStylesPage(TStylePanel &panel, TDoc &doc);
