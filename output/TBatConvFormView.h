#pragma once
// The "Batch Conversion" form on screen: the type boxes, the two folders and the
// destination format of a TBatchRequest; OK runs the batch's input check and keeps the
// form open on its message.
#include "forms/TFormEx.h"
#include "output/BatchConversion.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TBatConvFormView : public TFormEx
{
public:
    TBatConvFormView(TBatchRequest &request, std::vector<WideString> &files, QWidget *owner);

    std::array<QCheckBox *, 6> TypeChkBxs{}; // RTFChkBx ... TXTChkBx
    QLineEdit *SrcPathEdt = nullptr;
    QCheckBox *SubFoldChkBx = nullptr;
    QComboBox *DestFmtCmbBx = nullptr;
    QLineEdit *DestPathEdt = nullptr;

    // The controls into the request, then the check; false (message shown) keeps it open.
    bool TakeAndValidate();

private:
    TBatchRequest &request_;
    std::vector<WideString> &files_;
};

// The whole command: the form, then the batch with a status text per document and a
// closing status text; the request persists for the program's run.
void BatchConversionCommand(QWidget *owner, const std::function<void(const WideString &)> &status);
