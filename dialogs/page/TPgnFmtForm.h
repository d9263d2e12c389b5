#pragma once
// The Page Numbering Format dialog: the number style of a section's page numbers (one of
// five) and whether they continue from the previous section or start at a number.
#include "document/TNumberFormat.h"
#include "forms/TFormEx.h"
#include "platform/StringTypes.h"

#include <cstdint>

class QComboBox;
class QRadioButton;
class QSpinBox;

constexpr int32_t kPageNumberStyleCount = 5; // decimal, roman and letters, upper and lower
constexpr int32_t kContinuePageNumbers = -1;
constexpr int32_t kMaxPageNumberStart = 32766;

struct TPageNumbering
{
    TNumberFormat Style = nfDecimal;
    int32_t Start = kContinuePageNumbers;
};

// The numbers 1 to 7 in the style, joined by ", " and followed by ", ...".
WideString PageNumberStyleSample(TNumberFormat style);

class TPgnFmtForm : public TFormEx
{
public:
    explicit TPgnFmtForm(const TPageNumbering &numbering, QWidget *owner = nullptr);

    QComboBox *FormatBox;
    QRadioButton *ContinueBtn, *StartAtBtn;
    QSpinBox *StartEdt;

    TPageNumbering Numbering() const;

private:
    bool updating_ = false;
};

// Edits the record; whether OK was chosen and the style or the start changed.
bool ShowPageNumberFormatDialog(TPageNumbering &numbering);
