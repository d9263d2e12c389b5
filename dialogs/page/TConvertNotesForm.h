#pragma once
// The Convert Notes dialog: all footnotes to endnotes, all endnotes to footnotes, or both
// swapped, as one operation.
#include "forms/TFormEx.h"

#include <array>

class QRadioButton;
class TDoc;

class TConvertNotesForm : public TFormEx
{
public:
    explicit TConvertNotesForm(TDoc &doc, QWidget *owner = nullptr);

    std::array<QRadioButton *, 3> ChoiceBtns{};
    // 0 footnotes to endnotes, 1 endnotes to footnotes, 2 swap; -1 none.
    int Chosen() const;
};

// Whether OK was chosen; the conversion is performed here.
bool ShowConvertNotesDialog(TDoc &doc);
