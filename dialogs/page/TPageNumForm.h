#pragma once
// The Insert Page Numbers dialog: where the number goes (header or footer), its
// alignment and whether the first page shows it, with a sketch of the active document's
// page and the number's place. "&Format..." runs the page numbering format command; once
// that changed the document, Cancel reads "Close".
#include "document/TPageSetup.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "forms/TFormEx.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TPageNumForm : public TFormEx
{
public:
    // format runs the page numbering format command and says whether it changed the document.
    TPageNumForm(const TPageNumberChoice &choice, const TPageSetup &setup,
                 std::function<bool()> format, QWidget *owner = nullptr);

    QComboBox *PositionBox, *AlignmentBox;
    QCheckBox *FirstPageChkBx;
    QLabel *PreviewImg;
    QPushButton *FormatBtn, *CancelBtn;

    TPageNumberChoice Choice() const;
    void FormatBtnClick();

private:
    void UpdatePreview();

    TPageSetup setup_;
    std::function<bool()> format_;
};

// Edits the choice in place; whether OK was chosen.
bool ShowInsertPageNumbersDialog(TPageNumberChoice &choice, const TPageSetup &setup,
                                 const std::function<bool()> &format);
