#pragma once
// The Sections page of the Control Board: the list of the document's sections above the
// report of the chosen one, whose links the page's model carries out.
#include "dialogs/board/SectionPanelModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class THyperBox;
struct THyperBoxHLink;

class TSectionPanel : public QWidget
{
public:
    explicit TSectionPanel(QWidget *parent = nullptr);

    TSectionPanelModel Model;
    std::function<void()> RequestUpdate;

    // The page's refresher: the section list, the chosen section and its report.
    void Refresh(TDoc &doc);

    QLabel *SectionsLbl;
    QListWidget *SectionLstBx;
    QLabel *PropertiesLbl;
    THyperBox *ReportBox;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void ArrangeControls();
    void LayOutReport();
    void LinkClicked(const THyperBoxHLink &link);
    void ChooseSection(int32_t index);
    void AfterAction();

    TDoc *doc_ = nullptr;
    int32_t current_ = -1;
};
