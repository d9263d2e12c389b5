#pragma once
// The "Printer" group both print dialogs show: the printer box, its state, type, place and
// comment, and "Print to fi&le", named by their ids in the dialog templates.
#include "platform/StringTypes.h"
#include "platform/printing/Printers.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

struct PrinterGroup
{
    QComboBox *PrinterBox = nullptr;     // 1139
    QLabel *StatusLbl = nullptr;         // 1099
    QLabel *TypeLbl = nullptr;           // 1098
    QLabel *WhereLbl = nullptr;          // 1101
    QLabel *CommentLbl = nullptr;        // 1100
    QCheckBox *PrintToFileChk = nullptr; // 1040

    // The group with the printers listed.
    QGroupBox *Build(const std::vector<AnsiString> &printers);
    void ShowDetails(const platform::PrinterDetails &details);
};
