#pragma once
// The Hyperlink dialog: inserts a hyperlink over the selection or edits the one there
// (the text to display, a screen tip and the target: a file, a bookmark of this or
// another document, or an address), checks the target and applies the result itself.
// The checks and the code live in HyperlinkModel; targets are stored, never opened here.
#include "dialogs/insert/HyperlinkModel.h"
#include "document/TTextPos.h"
#include "forms/TFormEx.h"
#include "foundation/HandleTable.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDoc;

class THyperlinkForm : public TFormEx
{
public:
    // editCommand: the edit-hyperlink command, which edits the link the selection holds.
    THyperlinkForm(TDoc &doc, bool editCommand, QWidget *owner = nullptr);

    QLineEdit *TextEdt, *TipEdt, *TargetEdt;
    QPushButton *FileBtn, *BookmarkBtn, *OtherDocBtn, *DeactivateBtn, *OKBtn;
    QCheckBox *RelativeChkBx;

    bool Editing() const { return field_ != kNoHandle; }
    bool TextEditable() const { return textEditable_; }
    // Runs the checks and applies the result; false when the dialog stays open.
    bool OKClick();
    void CancelClick();

private:
    void ChooseFile();
    bool ChooseBookmarkHere();
    void ChooseBookmarkElsewhere();
    WideString Relative(const WideString &path) const;

    TDoc &doc_;
    ObjectHandle field_ = kNoHandle;
    bool selectedWord_ = false; // the dialog selected the word at the caret itself
    bool textEditable_ = true;
    TTextPos wordEnd_{};
};

// Runs the dialog modally; it applies its result itself.
void ShowHyperlinkDialog(TDoc &doc, bool editCommand);
