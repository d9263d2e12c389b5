#pragma once
// The Style dialog: the document's styles as a tree by base style or as a list, with New,
// Modify, Delete and re-basing by dragging one style onto another. The rules live in
// StyleListModel; this view shows them.
#include "dialogs/styles/StyleListModel.h"
#include "forms/TFormEx.h"

#include <set>

class QLabel;
class QPushButton;
class QRadioButton;
class StyleDropTree;

class TEditStyleListForm : public TFormEx
{
public:
    explicit TEditStyleListForm(TDoc &doc, QWidget *owner = nullptr);
    ~TEditStyleListForm() override;

    StyleListModel &Model() { return model_; }
    // Whether the dialog closed with Apply (or a double click) rather than OK.
    bool Applied() const { return applied_; }

    StyleDropTree *TreeVw;
    QRadioButton *TreeBtn, *ListBtn;
    QLabel *DescriptionLbl;
    QPushButton *EditBtn, *DelStyleBtn, *ApplyBtn, *ImportBtn;

    void Rebuild();
    void DropStyle(int32_t dragged, int32_t target);

private:
    void ViewBtnClick();
    void NewBtnClick();
    void EditBtnClick();
    void DelStyleBtnClick();
    void ImportBtnClick();
    void CurrentChanged();
    void Close(bool apply);

    StyleListModel model_;
    std::set<WideString> expanded_;
    bool applied_ = false;
    bool rebuilding_ = false;
};

// The edited style list to apply as one operation, or nil on Cancel (the document's lists
// are then as they were).
std::unique_ptr<TFormatStyleListInfo> ShowStyleListDialog(TDoc &doc);
