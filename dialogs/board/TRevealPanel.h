#pragma once
// The Reveal formatting page of the Control Board: the scope list above the report (or,
// while two fragments are compared, the caption of the comparison), and the report in a
// hyper box whose links the page's model carries out.
#include "dialogs/board/RevealPanelModel.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class THyperBox;
struct THyperBoxHLink;
class TDoc;

class TRevealPanel : public QWidget
{
public:
    explicit TRevealPanel(QWidget *parent = nullptr);

    TRevealPanelModel Model;
    std::function<void()> FocusDocument;
    std::function<void()> RequestUpdate;
    // Shows a refusal to the user.
    std::function<void(const QString &)> ShowMessage;

    // The page's refresher: the scope list, the comparison caption and the report.
    void Refresh(TDoc &doc);

    QLabel *CaptionLbl;
    QComboBox *ScopeCmbBx;
    QLabel *CompareLbl;
    THyperBox *ReportBox;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ArrangeControls();
    void LayOutReport();
    void LinkClicked(const THyperBoxHLink &link);
    void HotLinkChanged();
    void AfterAction();

    TDoc *doc_ = nullptr; // the document last refreshed
};
