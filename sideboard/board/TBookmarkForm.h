#pragma once
// The bookmark chooser the hyperlink dialog opens: the document's bookmarks by name or by
// location, a name typed or picked, accepted only when it is one of them.
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"

#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;
class TDoc;

// The message that refuses a name typed into the chooser; empty when it is a bookmark.
WideString CheckChosenBookmark(const WideString &name, const std::vector<WideString> &names);

class TBookmarkForm : public TStdDlgForm
{
public:
    explicit TBookmarkForm(TDoc &doc, QWidget *owner = nullptr);

    QLineEdit *NameEdt;
    QListWidget *NameLstBx;
    QRadioButton *NBtn;
    QRadioButton *LBtn;

    WideString ChosenName() const { return chosen_; }
    void ButtonClick(QObject *sender, int32_t index) override;

private:
    void FillList(const WideString &keep);
    void NameTyped();
    void SortChanged(bool byName);

    TDoc &doc_;
    std::vector<WideString> names_;
    WideString chosen_;
};

// True on OK with the chosen name.
bool ChooseBookmarkDialog(TDoc &doc, WideString &name);
